#pragma once

// The base item of a power-up as it was before the request: the staging and
// the result compare it with the record the answer wrote.
//
// Threads: main thread only.

#include <cstdint>
#include <string>

class UserEquipment;

struct EquipPowerupBeforeBaseData {
    std::uint32_t uid { 0 };
    std::string skillName;
    std::uint16_t skillLv { 0 };
    std::string abilityName;
    std::string detail;
    std::uint16_t lv { 0 };
    std::uint16_t lvMax { 0 };
    std::int32_t atk { 0 };
    std::int32_t def { 0 };
    std::int32_t awakeningAtk { 0 };
    std::int32_t awakeningDef { 0 };
    std::int32_t awakeningHp { 0 };
    std::int32_t awakeningSp { 0 };
    std::uint32_t exp { 0 };

    // Every field from the item: the skill's and ability's names, the
    // detail (the skill's, else the ability's), levels, stats, awakening
    // values and experience. No item gives the empty snapshot.
    EquipPowerupBeforeBaseData& operator=(const UserEquipment* item);
};
