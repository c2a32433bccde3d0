#pragma once

// One entry of a gacha's contents list: the reward with its place in the
// gacha (rate texts, what is left in a box, the option letters).
//
// Threads: any thread (plain record).

#include "reward/data/RewardModel.h"

#include <cstdint>
#include <string>

class GachaRewardModel final : public RewardModel {
public:
    bool init(const VariantMap& map);

    // A big prize carries the letter "p" anywhere in its option text.
    bool getBigPrizeFlg() const;

    std::string ukey;
    std::string gacha_option;
    std::int32_t gacha_base_rate { 0 };
    std::string gacha_rate;
    std::int32_t gacha_rest_num { 0 };
    float gacha_change_add { 0 };
};
