#pragma once

// The operations that build and show rewards. So far: a reward record from
// an answer map, the one way every parser builds its rewards, and the
// treasure grade of a rarity.

#include "reward/data/RewardModel.h"

#include <cstdint>

class RewardOperation final {
public:
    static RewardModel getRewardModel(const VariantMap& map);
    // 1 normal (N), 2 middle (R), 3 high (SR and UR), 0 for any other rarity.
    static std::uint8_t getTreasureId(std::uint8_t rarity);

private:
    RewardOperation() = delete;
};
