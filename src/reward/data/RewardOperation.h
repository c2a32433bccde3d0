#pragma once

// The operations that build and show rewards. So far: a reward record from
// an answer map, the one way every parser builds its rewards.

#include "reward/data/RewardModel.h"

class RewardOperation final {
public:
    static RewardModel getRewardModel(const VariantMap& map);

private:
    RewardOperation() = delete;
};
