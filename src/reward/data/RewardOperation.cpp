#include "reward/data/RewardOperation.h"

RewardModel RewardOperation::getRewardModel(const VariantMap& map)
{
    RewardModel reward;
    reward.init(map);
    return reward;
}
