/*
 * Listens to the cheer for the start and end of a phase and, in between, feeds the player's
 * matching flicks back to it. The stamp event stores the target angle and schedules the opening.
 * Once open, a touch loads the try counter, each flick spends one try, and a flick inside the
 * window goes to inputStamp. The input success event or the end of the phase closes the button
 * again.
 */
#include "guardian_battle/view/GuardianBattleCheerInputLayer.h"

#include "guardian_battle/engine/GuardianBattleCheer.h"
#include "guardian_battle/engine/GuardianBattleEvent.h"

#include "core/MyListener.h"
#include "core/ServerResponse.h"
#include "ui/TouchNode.h"

GuardianBattleCheerInputLayer* GuardianBattleCheerInputLayer::create(GuardianBattleCheer* cheer, std::int8_t ownEntryId)
{
    auto* layer = new GuardianBattleCheerInputLayer();
    if (layer->init(cheer, ownEntryId)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool GuardianBattleCheerInputLayer::init(GuardianBattleCheer* cheer, std::int8_t ownEntryId)
{
    if (!Layer::init() || !MyEmitter::init() || !cheer)
        return false;
    m_cheer = cheer;
    m_ownEntryId = ownEntryId;
    // The button covers the whole layer and starts disabled, so no flick counts until openFlicks
    // enables it.
    m_button = TouchNode::create(getContentSize(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::None);
    m_button->setScaleFlg(false, 0, 0);
    m_button->setAnchorPoint(engine::Vec2(0, 0));
    m_button->setPosition(0, 0);
    m_button->setSwallowTouch(false);
    m_button->setEnabled(false);
    addChild(m_button);

    namespace ev = GuardianBattleEvent;
    MyListener* listener = MyListener::create(cheer);
    listener->setCallBack(ev::kSetStamp, std::function<void(VariantMap)>([this](VariantMap payload) {
        listenSetStamp(ServerResponse::getIVal(payload, "dig", 0));
    }));
    listener->setCallBack(ev::kInputSuccess, std::function<void()>([this] { closeFlicks(); }));
    listener->setCallBack(ev::kEndCheerTime, std::function<void()>([this] { closeFlicks(); }));
    addChild(listener);
    return true;
}

// Mirrors the reported direction, so 90 becomes 630 % 360 = 270 and 0 stays 0. The second modulo
// keeps the result within 0 to 359 for directions above 720 too.
std::int32_t GuardianBattleCheerInputLayer::flickAngle(std::int32_t direction) { return ((720 - direction) % 360 + 360) % 360; }

bool GuardianBattleCheerInputLayer::inWindow(std::int32_t angle, std::int32_t target)
{
    const std::int32_t lo = (target + 360 - kWindow) % 360;
    const std::int32_t hi = (target + 360 + kWindow) % 360;
    // With target 90 the window is 80 to 100, a plain range. With target 5 it is 355 to 15, so lo
    // exceeds hi and an angle passes on either side of zero.
    return lo <= hi ? (lo <= angle && angle <= hi) : (angle <= hi || angle >= lo);
}

void GuardianBattleCheerInputLayer::listenSetStamp(std::int32_t dig)
{
    m_targetAngle = (dig % 360 + 360) % 360;
    scheduleOnce([this](float) { openFlicks(); }, kOpenDelay, kEnableKey);
}

void GuardianBattleCheerInputLayer::openFlicks()
{
    m_button->setEnabled(true);
    m_button->setTouchBeganCallback([this](engine::Ref*) { m_flicksLeft = kTriesPerTouch; });
    m_button->setTouchEndedCallback([this](engine::Ref*) { m_flicksLeft = 0; });
    m_button->setCancelCallback([this](engine::Ref*) { m_flicksLeft = 0; });
    m_button->flickCallback = [this](engine::Ref*, std::int16_t direction) { onFlick(direction); };
}

void GuardianBattleCheerInputLayer::closeFlicks()
{
    m_flicksLeft = 0;
    m_button->setEnabled(false);
    m_button->setTouchBeganCallback([](engine::Ref*) { });
    m_button->setTouchEndedCallback([](engine::Ref*) { });
    m_button->setCancelCallback([](engine::Ref*) { });
    m_button->flickCallback = [](engine::Ref*, std::int16_t) { };
}

void GuardianBattleCheerInputLayer::onFlick(std::int16_t direction)
{
    if (m_flicksLeft <= 0)
        return;
    // A miss costs a try as well, since the count drops before the angle is tested.
    --m_flicksLeft;
    const std::int32_t angle = flickAngle(direction);
    if (inWindow(angle, m_targetAngle))
        m_cheer->inputStamp(m_ownEntryId, angle);
}
