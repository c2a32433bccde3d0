#include "reward/screens/RewardDetailPart.h"

#include "reward/screens/ItemDetailLoadPart.h"

ItemDetailLoadPart* RewardDetailPart::create(std::uint32_t detailId, const RewardModel& reward)
{
    return ItemDetailLoadPart::create(detailId, static_cast<std::uint8_t>(reward.reward_id),
        static_cast<std::uint32_t>(reward.reward_u_id), static_cast<std::uint16_t>(reward.reward_lv));
}
