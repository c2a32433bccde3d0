/*
 * Shows a popup on the running scene while a touch on the target lasts, and lists in it one line
 * per known boost of the quest. init merely hooks callbacks onto the target; the popup is loaded
 * from its layout at each press. m_popup ties the two halves together: showBase sets it and
 * removeBase clears it.
 */
#include "quest/screens/QuestStartingWaitRandomBoostDetail.h"

#include "quest/data/BaseQuestData.h"

#include "data/Define.h"
#include "ui/ScrollViewLabel.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/layout/LayoutReader.h"

#include <climits>
#include <string>

namespace {

constexpr int kBaseTag = 1;
constexpr int kTextFrameTag = 2;

// The effect numbers come from Define at run time, which rules out a switch. An effect that
// matches none gives an empty string, and showBase leaves such a line out.
std::string lineOf(std::uint8_t effect)
{
    const Define define = DefineUtil::getDefine();
    if (effect == define.DEF_RANDOM_BOOST_EFFECT_EXP)
        return "・経験値2倍";
    if (effect == define.DEF_RANDOM_BOOST_EFFECT_DROP)
        return "・ドロップ率2倍";
    if (effect == define.DEF_RANDOM_BOOST_EFFECT_GOLD)
        return "・ゴールド2倍";
    if (effect == define.DEF_RANDOM_BOOST_EFFECT_GUILD_COIN)
        return "・ギルドコイン2倍";
    if (effect == define.DEF_RANDOM_BOOST_EFFECT_PARTNER_COIN)
        return "・パートナーコイン2倍";
    if (effect == define.DEF_RANDOM_BOOST_EFFECT_FRIEND_COIN)
        return "・フレンドコイン2倍";
    return {};
}

} // namespace

QuestStartingWaitRandomBoostDetail* QuestStartingWaitRandomBoostDetail::create(
    engine::Node* target, const QuestModel& quest)
{
    auto* detail = new QuestStartingWaitRandomBoostDetail();
    return engine::autoreleaseIfInitialised(detail, detail->init(target, quest));
}

bool QuestStartingWaitRandomBoostDetail::init(engine::Node* target, const QuestModel& quest)
{
    if (!engine::Node::init() || !target)
        return false;
    // Each callback holds the detail: the touch node on the target may
    // outlive the owner's reference to it.
    engine::RefPtr<QuestStartingWaitRandomBoostDetail> self(this);
    const TouchNode::Callback remove = [self](engine::Ref*) { self->removeBase(); };
    // The press callback carries its own copy of the quest, so the caller's object may be gone by
    // the time of the press. The last two callbacks share one removal, so either way the touch
    // ends the popup goes.
    TouchNode* touch = TouchNode::addTouchNode(
        target, nullptr, nullptr, nullptr, [self, quest](engine::Ref*) { self->showBase(quest); }, remove, remove,
        TouchSe::Select);
    if (!touch)
        return false;
    touch->setSwallowTouch(true);
    touch->setScaleFlg(false, 0, 0);
    return true;
}

void QuestStartingWaitRandomBoostDetail::showBase(const QuestModel& quest)
{
    // A second finger's press replaces the popup rather than leaving the first one behind.
    removeBase();
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The screen's layer: the scene's first child is its camera.
    if (!scene || scene->getChildrenCount() < 2)
        return;
    engine::Node* layer = scene->getChildren()[1];
    engine::Node* popup = engine::layout::createNode(kLayoutFile);
    if (!popup)
        return;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    popup->setAnchorPoint({ 0.5f, 1.0f });
    // With the anchor at the top centre, the popup hangs down from the middle of the visible
    // height.
    popup->setPosition({ visible.width * 0.5f, visible.height * 0.5f });
    layer->addChild(popup, INT_MAX);
    // Stored before the tagged nodes are looked up, so a popup whose layout lacks them is still
    // taken away by removeBase.
    m_popup = popup;

    engine::Node* base = popup->getChildByTag(kBaseTag);
    engine::Node* frame = base ? base->getChildByTag(kTextFrameTag) : nullptr;
    if (!frame)
        return;
    const engine::Size frameSize = frame->getContentSize();
    ScrollViewLabel* list = ScrollViewLabel::create(frameSize.width - 5, frameSize.height - 28);
    if (!list)
        return;
    for (std::uint8_t effect : BaseQuestData::getRandomBoostFlg(quest)) {
        const std::string line = lineOf(effect);
        if (!line.empty())
            list->addLabel(line);
    }
    list->reload();
    // The list stands 5 above the frame's bottom. In a frame 100 high it is created 72 high, which
    // leaves 23 free above it.
    list->setPosition({ frameSize.width * 0.5f, 5 + list->getContentSize().height * 0.5f });
    frame->addChild(list);
}

void QuestStartingWaitRandomBoostDetail::removeBase()
{
    if (!m_popup)
        return;
    // m_popup still holds a reference here, so the node survives its removal from the parent and
    // is let go on the next line.
    m_popup->removeFromParent();
    m_popup = nullptr;
}
