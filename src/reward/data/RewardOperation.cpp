#include "reward/data/RewardOperation.h"

#include "data/Define.h"

RewardModel RewardOperation::getRewardModel(const VariantMap& map)
{
    RewardModel reward;
    reward.init(map);
    return reward;
}

std::uint8_t RewardOperation::getTreasureId(std::uint8_t rarity)
{
    const Define define = DefineUtil::getDefine();
    if (rarity == define.DEF_RARE_SR || rarity == define.DEF_RARE_UR)
        return 3;
    if (rarity == define.DEF_RARE_R)
        return 2;
    if (rarity == define.DEF_RARE_N)
        return 1;
    return 0;
}
