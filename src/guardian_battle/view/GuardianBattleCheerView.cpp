/*
 * Shows a cheer phase from the events of GuardianBattleCheer. The stamp event rebuilds the arrow
 * and the time label inside the layout's arrow frame and fades the panel in. Time events then
 * rewrite the label, and the own player's success fades the arrow and turns the label yellow. The
 * end event and a scheduled fallback both lead to listenEndCheer, which takes the panel's
 * visibility as the mark of an open phase.
 */
#include "guardian_battle/view/GuardianBattleCheerView.h"

#include "guardian_battle/engine/GuardianBattleCheer.h"
#include "guardian_battle/engine/GuardianBattleEvent.h"

#include "core/MyListener.h"
#include "core/ServerResponse.h"
#include "core/SoundManager.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"

#include <cstdio>
#include <string>

namespace {

// Turns milliseconds into seconds with two decimals, so 1234 gives 1.23. Zero gives an empty text,
// which blanks the label instead of showing 0.00.
std::string secondsText(std::int32_t milliseconds)
{
    if (milliseconds == 0)
        return std::string();
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(milliseconds) / 1000);
    return text;
}

} // namespace

GuardianBattleCheerView* GuardianBattleCheerView::create(GuardianBattleCheer* cheer, std::int8_t ownEntryId, std::int8_t ownGroupId)
{
    auto* view = new GuardianBattleCheerView();
    if (view->init(cheer, ownEntryId, ownGroupId)) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

bool GuardianBattleCheerView::init(GuardianBattleCheer* cheer, std::int8_t ownEntryId, std::int8_t ownGroupId)
{
    if (!Node::init() || !MyEmitter::init() || !cheer)
        return false;
    m_panel = engine::layout::createNode(kLayout);
    // The arrow frame is checked here so that listenSetStamp can use it without a null check.
    if (!m_panel || !arrowFrame())
        return false;
    m_cheer = cheer;
    m_ownEntryId = ownEntryId;
    m_ownGroupId = ownGroupId;
    m_panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_panel->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    m_panel->setCascadeOpacityEnabled(true);
    m_panel->setVisible(false);
    addChild(m_panel);

    namespace ev = GuardianBattleEvent;
    MyListener* listener = MyListener::create(cheer);
    listener->setCallBack(ev::kSetStamp, std::function<void(VariantMap)>([this](VariantMap payload) {
        listenSetStamp(ServerResponse::getIVal(payload, "dig", 0));
    }));
    listener->setCallBack(ev::kProcessTime, std::function<void(VariantMap)>([this](VariantMap payload) {
        listenProcessTime(ServerResponse::getIVal(payload, "timeRecode", 0));
    }));
    listener->setCallBack(ev::kInputSuccess, std::function<void(VariantMap)>([this](VariantMap payload) {
        listenSuccessInput(ServerResponse::getIVal(payload, "entryId", 0), ServerResponse::getIVal(payload, "timeRecode", 0));
    }));
    listener->setCallBack(ev::kEndCheerTime, std::function<void()>([this] { listenEndCheer(); }));
    addChild(listener);
    return true;
}

// Looks in two steps, the panel tag first and the frame tag below it; either one missing gives
// null.
engine::Node* GuardianBattleCheerView::arrowFrame() const
{
    engine::Node* panel = m_panel ? engine::layout::findNodeByTag(m_panel, kPanelTag) : nullptr;
    return panel ? engine::layout::findNodeByTag(panel, kArrowFrameTag) : nullptr;
}

engine::Sprite* GuardianBattleCheerView::getArrow() const
{
    engine::Node* frame = arrowFrame();
    return frame ? dynamic_cast<engine::Sprite*>(frame->getChildByTag(kArrowTag)) : nullptr;
}

void GuardianBattleCheerView::listenSetStamp(std::int32_t dig)
{
    engine::Node* frame = arrowFrame();
    // The arrow is found by its tag and the label by its pointer. Both of the last phase must go
    // before new ones are added, or they would pile up in the frame.
    frame->removeChildByTag(kArrowTag);
    if (m_timeLabel) {
        m_timeLabel->removeFromParent();
        m_timeLabel = nullptr;
    }
    const engine::Size size = frame->getContentSize();
    m_timeLabel = engine::Label::createWithTTF("0.00", "FOT-RodinPro-B.otf", 14);
    m_timeLabel->setTextColor(engine::Color4B(255, 255, 255, 255));
    m_timeLabel->setPosition(size.width / 2, 8);
    frame->addChild(m_timeLabel);
    engine::Sprite* arrow = engine::Sprite::create(kArrowImage);
    if (!arrow)
        arrow = engine::Sprite::create();
    arrow->setPosition(size.width / 2, size.height / 2 + 20);
    // The image is turned half a circle from the target direction and brought into 0 to 359: dig
    // 90 gives 270, and dig 270 gives 450 % 360 = 90.
    arrow->setRotation(static_cast<float>(((dig + 180) % 360 + 360) % 360));
    arrow->setScale(0.8f);
    frame->addChild(arrow, 0, kArrowTag);

    // Stops a closing fade still running from the last phase; its Hide step would otherwise make
    // the new panel vanish.
    m_panel->stopAllActions();
    m_panel->setVisible(true);
    m_panel->setOpacity(0);
    m_panel->runAction(engine::FadeIn::create(0.8f));
    scheduleOnce([this](float) { listenEndCheer(); }, static_cast<float>(m_cheer->getOutputTimeInit() + 1), kFallbackKey);
}

void GuardianBattleCheerView::listenProcessTime(std::int32_t milliseconds)
{
    if (m_timeLabel)
        m_timeLabel->setString(secondsText(milliseconds));
}

void GuardianBattleCheerView::listenSuccessInput(std::int32_t entryId, std::int32_t milliseconds)
{
    SoundManager::getInstance()->playSe(kSuccessSound);
    // The sound plays for anyone's success, but the arrow and the label belong to the own player
    // alone.
    if (entryId != m_ownEntryId)
        return;
    if (engine::Sprite* arrow = getArrow())
        arrow->runAction(engine::FadeOut::create(0.3f));
    if (m_timeLabel) {
        m_timeLabel->setTextColor(engine::Color4B(255, 255, 0, 255));
        m_timeLabel->setString(secondsText(milliseconds));
    }
}

void GuardianBattleCheerView::listenEndCheer()
{
    // The end event and the fallback can both arrive for one phase; once the panel is hidden, the
    // later call does nothing.
    if (!m_panel->isVisible())
        return;
    m_panel->stopAllActions();
    m_panel->runAction(engine::Sequence::create(engine::FadeOut::create(0.5f), engine::Hide::create()));
}
