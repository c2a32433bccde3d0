#include "reward/data/RewardOperation.h"

#include "data/Define.h"
#include "ui/Layout.h"
#include "ui/Thum.h"

#include "engine/Label.h"

#include <string>

RewardModel RewardOperation::getRewardModel(const VariantMap& map)
{
    RewardModel reward;
    reward.init(map);
    return reward;
}

engine::Node* RewardOperation::getRewardThum(const RewardModel& reward, bool countFlg, bool /*detailFlg*/)
{
    // Category 0 is no reward at all, whatever the constants read.
    if (reward.reward_id == 0)
        return nullptr;
    const Define define = DefineUtil::getDefine();
    engine::Node* thumb = nullptr;
    // The category is the record's "reward_id"; "reward_kind" is the kind within it.
    if (reward.reward_id == define.DEF_REWARD_KIND_EQUIPMENT)
        thumb = Thum::makeEquipThum(
            reward.reward_img_id, reward.reward_kind, reward.reward_attr_id, reward.reward_rare_id, false, 0);
    else if (reward.reward_id == define.DEF_REWARD_KIND_GUARDIAN)
        thumb = Thum::makeGuardianThumBase(reward.reward_img_id, reward.reward_tribe_id, reward.reward_attr_id,
            reward.reward_rare_id, reward.reward_lv, false, 0);
    else if (reward.reward_id == define.DEF_REWARD_KIND_ITEM)
        thumb = Thum::makeItemThum(reward.reward_u_id, reward.reward_itemframe_id);
    else if (reward.reward_id == define.DEF_REWARD_KIND_CHAT_STAMP)
        thumb = Thum::makeChatStampImage(reward.reward_u_id);
    else
        thumb = Thum::getRewardThum(reward.reward_id, reward.reward_u_id, reward.reward_itemframe_id);
    if (!thumb || !countFlg || reward.reward_num <= 1)
        return thumb;
    engine::Label* count = Layout::createDefaultLabel("×" + std::to_string(reward.reward_num), 12);
    count->enableOutline(engine::Color4B::BLACK, 1);
    count->setAnchorPoint(engine::Vec2(1, 0));
    count->setPosition(thumb->getContentSize().width - 2, 2);
    thumb->addChild(count, 1);
    return thumb;
}

std::pair<std::string, std::string> RewardOperation::getTreasurePartsSpritePath(std::uint8_t rarity)
{
    switch (getTreasureId(rarity)) {
    case 1:
        return { "Parts/General/TreasureOverNormalRarity.png", "Parts/General/TreasureUnderNormalRarity.png" };
    case 2:
        return { "Parts/General/TreasureOverMiddleRarity.png", "Parts/General/TreasureUnderMiddleRarity.png" };
    default:
        return { "Parts/General/TreasureOverHighRarity.png", "Parts/General/TreasureUnderHighRarity.png" };
    }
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
