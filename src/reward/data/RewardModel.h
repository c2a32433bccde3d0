#pragma once

// One reward of any category (equipment, guardian, gold, stones, friend
// coins, chat stamp, item) as answers and stored maps describe it: long keys
// ("reward_id", ...) or one-character compact keys ("1" to "f"), the compact
// ones winning when both are there. Copied by value wherever rewards travel.
//
// Threads: any thread (plain record).

#include "core/Variant.h"

#include "engine/Ref.h"

#include <cstdint>
#include <string>

class RewardModel : public engine::Ref {
public:
    RewardModel() = default;
    RewardModel(const RewardModel&) = default;
    RewardModel(RewardModel&&) noexcept = default;
    RewardModel& operator=(const RewardModel&) = default;
    RewardModel& operator=(RewardModel&&) noexcept = default;
    ~RewardModel() override = default;

    // Never fails: a missing key reads 0 or empty, 8-bit fields keep their low 8 bits.
    bool init(const VariantMap& map);
    // The compact form, with "reward_user_u_id" and "reward_lv" under their long keys too.
    VariantMap getValueMap() const;

    bool operator==(const RewardModel& other) const;

    std::uint8_t reward_id = 0;
    std::uint8_t reward_kind = 0;
    std::uint32_t reward_u_id = 0;
    std::uint32_t reward_user_u_id = 0;
    std::uint32_t reward_img_id = 0;
    std::uint32_t reward_num = 0;
    std::uint8_t reward_rare_id = 0;
    std::uint8_t reward_attr_id = 0;
    std::uint8_t reward_weapon_kind = 0;
    std::uint8_t reward_tribe_id = 0;
    std::string reward_name;
    std::uint32_t reward_lv = 0;
    bool reward_new_flg = false;
    std::uint8_t reward_present_flg = 0;
    std::string reward_detail;
    std::uint8_t reward_itemframe_id = 0;
};
