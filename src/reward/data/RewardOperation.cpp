/*
 * Builds a reward's thumbnail in stages: a picture chosen by category, then a count label, then at
 * most one badge, then a touch node for equipment and guardians. A tap goes through openDetail to
 * one process-wide callback, installed with setDetailOpener, so this code needs no knowledge of
 * the detail view. Category and rarity numbers are fetched from DefineUtil on each call. The
 * treasure functions turn a rarity into a grade and the grade into a pair of picture paths.
 */
#include "reward/data/RewardOperation.h"

#include "core/AnswerFieldRegistry.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "ui/Layout.h"
#include "ui/NamedColor.h"
#include "ui/NewIcon.h"
#include "ui/Thum.h"
#include "ui/TouchNode.h"

#include "anim/AnimNode.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

#include <cstdio>
#include <string>

namespace {

// A child z-order: siblings with a lower one are drawn first, so a badge or an amount ends up on
// top of them.
constexpr int kBadgeZ = 300;

// Function-local static, so the holder exists from its first use, whatever the order in which
// other statics are initialised. It is returned by reference because setDetailOpener assigns
// through it.
RewardOperation::DetailOpener& detailOpener()
{
    static RewardOperation::DetailOpener opener;
    return opener;
}

// The category numbers are members of a record fetched at run time, so they are compared one by
// one and the first match wins. A category that matches none of them falls through to
// getRewardThum at the end.
engine::Node* categoryPicture(const RewardModel& reward, bool equipOptionFlg)
{
    // Category 0 is no reward at all, whatever the constants read.
    if (reward.reward_id == 0)
        return nullptr;
    const Define d = DefineUtil::getDefine();
    if (reward.reward_id == d.DEF_REWARD_KIND_EQUIPMENT)
        return Thum::makeEquipThum(reward.reward_img_id, reward.reward_kind, reward.reward_attr_id,
            reward.reward_rare_id, reward.reward_weapon_kind, reward.reward_lv, equipOptionFlg ? 1 : 0);
    if (reward.reward_id == d.DEF_REWARD_KIND_GUARDIAN)
        return Thum::makeGuardianThumBase(reward.reward_img_id, reward.reward_tribe_id, reward.reward_attr_id,
            reward.reward_rare_id, reward.reward_lv, false, 0);
    if (reward.reward_id == d.DEF_REWARD_KIND_ITEM)
        return Thum::makeItemThum(reward.reward_img_id, reward.reward_itemframe_id);
    if (reward.reward_id == d.DEF_REWARD_KIND_CHAT_STAMP)
        return Thum::makeChatStampImage(reward.reward_img_id);
    // Money, stones and friend coins: the image id names the coin's frame.
    return Thum::getRewardThum(reward.reward_id, reward.reward_u_id, static_cast<std::uint8_t>(reward.reward_img_id));
}

engine::Label* countLabel(const std::string& text)
{
    engine::Label* label = Layout::createDefaultLabel(text, 12);
    label->setTextColor(NamedColor::WHITE_4B);
    label->enableOutline(NamedColor::DEEPYELLOW_4B, 1);
    return label;
}

// Gold of 0 still shows "0" and gold of 1 shows "1", while an item count of 1 shows nothing and 5
// shows "×5".
void addCount(engine::Node* thumb, const RewardModel& reward)
{
    const Define d = DefineUtil::getDefine();
    const float width = thumb->getContentSize().width;
    // Gold and friend coins always show their amount; the rest only a count above one.
    if (reward.reward_id == d.DEF_REWARD_KIND_GAME_MONEY || reward.reward_id == d.DEF_REWARD_KIND_FRIEND_POINT) {
        engine::Label* amount = countLabel(std::to_string(reward.reward_num));
        amount->setPosition(width / 2, 10);
        thumb->addChild(amount, kBadgeZ);
    } else if (reward.reward_num > 1) {
        engine::Label* count = countLabel("×" + std::to_string(reward.reward_num));
        // Anchored at its right edge, the label grows leftwards as digits are added and keeps 2
        // units from the thumbnail's right side.
        count->setAnchorPoint({ 1, 0.5f });
        count->setPosition(width - 2, 10);
        thumb->addChild(count);
    }
}

// The present badge takes precedence: a reward with both flags set shows only that one. If its
// sprite can't be created there is no badge, and NEW does not step in.
void addBadge(engine::Node* thumb, const RewardModel& reward)
{
    const float width = thumb->getContentSize().width;
    if (reward.reward_present_flg != 0) {
        if (engine::Sprite* present = engine::Sprite::create("Parts/Thum/PresentIcon.png")) {
            present->setScale(0.8f);
            present->setPosition(width - 9, 4);
            thumb->addChild(present, kBadgeZ);
        }
    } else if (reward.reward_new_flg) {
        if (NewIcon* badge = NewIcon::create(1.8f, NewIcon::OpenAndLoop)) {
            // Scale and anchor go to the inner animation node, while the badge itself is only
            // positioned. Without an inner node it is added as created.
            if (engine::Node* inner = badge->getAnimNode()) {
                inner->setScale(0.5f);
                inner->setAnchorPoint({ 1, 0 });
            }
            badge->setPosition(width, 0);
            thumb->addChild(badge, kBadgeZ);
        }
    }
}

} // namespace

RewardModel RewardOperation::getRewardModel(const VariantMap& map)
{
    RewardModel reward;
    reward.init(map);
    return reward;
}

// The count and the badge are placed by the picture's width, so the picture comes first, and a
// null one must end the call before either uses it.
engine::Node* RewardOperation::getRewardThum(const RewardModel& reward, bool equipOptionFlg, bool touchFlg)
{
    engine::Node* thumb = categoryPicture(reward, equipOptionFlg);
    if (!thumb)
        return nullptr;
    addCount(thumb, reward);
    addBadge(thumb, reward);
    const Define d = DefineUtil::getDefine();
    // The callback holds its own copy of the reward, because a tap comes after this call has
    // returned, when the caller's record may be gone.
    if (touchFlg && (reward.reward_id == d.DEF_REWARD_KIND_EQUIPMENT || reward.reward_id == d.DEF_REWARD_KIND_GUARDIAN))
        TouchNode::addTouchNode(
            thumb,
            [reward](engine::Ref*) {
                openDetail(reward.reward_id, reward.reward_u_id, static_cast<std::uint16_t>(reward.reward_lv));
            },
            nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    return thumb;
}

std::pair<std::string, std::string> RewardOperation::getTreasurePartsSpritePath(std::uint8_t rarity)
{
    switch (getTreasureId(rarity)) {
    case 1:
        return { "Parts/General/TreasureOverNormalRarity.png", "Parts/General/TreasureUnderNormalRarity.png" };
    case 2:
        return { "Parts/General/TreasureOverMiddleRarity.png", "Parts/General/TreasureUnderMiddleRarity.png" };
    // Takes grade 0 as well as 3, so a rarity that matches no constant still gets a pair of paths.
    default:
        return { "Parts/General/TreasureOverHighRarity.png", "Parts/General/TreasureUnderHighRarity.png" };
    }
}

// Compares with each constant, not by range, so a further rarity value yields 0 until a test is
// added for it.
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

// The avatar id is read when the answer is applied, not when its request was sent.
void RewardOperation::updateModelReward(const VariantMap& answer)
{
    AnswerFieldRegistry::write(
        AnswerFieldRegistry::kHoldingFields, answer, { UserData::getInstance()->getAvatarId(), 0 });
}

// Replaces any earlier opener; an empty function uninstalls it, and openDetail is back to logging.
void RewardOperation::setDetailOpener(DetailOpener opener)
{
    detailOpener() = std::move(opener);
}

// The opener is looked up at each tap, so one installed later also serves thumbnails already
// built.
void RewardOperation::openDetail(std::uint8_t rewardId, std::uint32_t uId, std::uint16_t level)
{
    if (detailOpener()) {
        detailOpener()(rewardId, uId, level);
        return;
    }
    static bool logged = false;
    if (!logged) {
        logged = true;
        std::fprintf(stderr, "[RewardOperation] no detail view is installed; the tap does nothing\n");
    }
}
