/*
 * Builds a reward's detail page from a private copy of its record. init completes that copy's
 * texts from the item master, and makeDetailFoot and makeChar later read only the copy for the
 * reward's data. Only the item kind touches the item master and the player's holdings; other kinds
 * show just what the record carries.
 */
#include "reward/screens/RewardItemDetailPart.h"

#include "reward/data/GlobalItem.h"
#include "reward/data/RewardOperation.h"
#include "reward/data/UserItem.h"

#include "data/Define.h"
#include "ui/Layout.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
const engine::Color3B kDeepBrown(74, 39, 16);
constexpr float kMargin = 15;

engine::Label* footLabel(const std::string& value, float size)
{
    engine::Label* label = engine::Label::createWithTTF(value, kFont, size);
    if (label)
        label->setColor(kDeepBrown);
    return label;
}

} // namespace

RewardItemDetailPart* RewardItemDetailPart::create(std::uint32_t detailId, const RewardModel& reward)
{
    auto* page = new RewardItemDetailPart();
    return engine::autoreleaseIfInitialised(page, page->init(detailId, reward));
}

bool RewardItemDetailPart::init(std::uint32_t detailId, const RewardModel& reward)
{
    if (!ItemDetailPart::init(detailId))
        return false;
    setType(Reward);
    // A copy, so the texts filled in below do not reach the caller's record.
    m_reward = reward;
    if (m_reward.reward_id == DefineUtil::getDefine().DEF_REWARD_KIND_ITEM) {
        // The id is looked up as an item only for the item kind. If the master has no entry, the
        // texts stay as they came, and a text the reward brought itself wins over the master's.
        if (const ItemData* master = GlobalItem::getInstance()->getBaseData(m_reward.reward_u_id)) {
            if (m_reward.reward_name.empty())
                m_reward.reward_name = master->name;
            if (m_reward.reward_detail.empty())
                m_reward.reward_detail = master->detail;
        }
    }
    return true;
}

// This page has no head, so both flags are ignored.
engine::Node* RewardItemDetailPart::makeDetailHead(bool, bool) { return nullptr; }

engine::Node* RewardItemDetailPart::makeDetailFoot(bool, bool)
{
    const engine::Size size(engine::Director::getInstance()->getVisibleSize().width, kFootHeight);
    engine::Node* frame = Layout::makeEquipDetailPopup(size);
    // A plain node stands in when the popup frame cannot be made, so the texts still have a
    // parent.
    if (!frame)
        frame = engine::Node::create();
    frame->setContentSize(size);
    frame->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    if (engine::Label* name = footLabel(m_reward.reward_name, 16)) {
        name->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
        name->setPosition(kMargin, size.height - kMargin);
        name->setName(kNameName);
        frame->addChild(name, 1);
    }
    if (engine::Label* text = footLabel(m_reward.reward_detail, 12)) {
        // A margin is kept on both sides: a visible width of 320 leaves 290 for the text, which
        // wraps there.
        text->setWidth(size.width - 2 * kMargin);
        text->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
        // With a foot 210 high the name's top lies at 195 and the description's at 165.
        text->setPosition(kMargin, size.height - kMargin - 30);
        text->setName(kTextName);
        frame->addChild(text, 1);
    }
    if (m_reward.reward_id == DefineUtil::getDefine().DEF_REWARD_KIND_ITEM) {
        // Read whenever the foot is built, so a rebuilt foot shows the current number.
        const std::int32_t held = UserItem::getInstance()->getData(m_reward.reward_u_id).num;
        if (engine::Label* count = footLabel("所持数 ×" + std::to_string(held), 13)) {
            count->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_RIGHT);
            count->setPosition(size.width - kMargin, kMargin);
            count->setName(kCountName);
            frame->addChild(count, 1);
        }
    }
    return frame;
}

engine::Node* RewardItemDetailPart::makeChar()
{
    engine::Node* thumb = RewardOperation::getRewardThum(m_reward, true, false);
    // Multiplies the scale the thumbnail came with instead of replacing it: 0.5 becomes 1.
    if (thumb)
        thumb->setScale(thumb->getScale() * kFigureScale);
    // A category without a picture still gives a figure: nothing to wait for.
    return thumb ? thumb : engine::Node::create();
}
