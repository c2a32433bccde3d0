/*
 * Puts a one-button notice over a given layer and leads both its button and its timer into
 * callbackReturn(). addNowScene() attaches the notice only after init() has succeeded, and init()
 * stores the callback before it sets up the button or the timer.
 */
#include "quest/screens/RoomConnectFailureScene.h"

#include "ui/PopupBase.h"

#include "engine/Label.h"
#include "engine/RefPtr.h"

#include <climits>

RoomConnectFailureScene* RoomConnectFailureScene::addNowScene(
    engine::Node* layer, const std::string& text, std::function<void()> callback)
{
    if (layer == nullptr)
        return nullptr;
    auto* popup = new RoomConnectFailureScene();
    if (!engine::autoreleaseIfInitialised(popup, popup->init(text, std::move(callback))))
        return nullptr;
    layer->addChild(popup, INT_MAX);
    return popup;
}

bool RoomConnectFailureScene::init(const std::string& text, std::function<void()> callback)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_callback = std::move(callback);
    PopupBase* frame = PopupBase::createTitlePopupOpenMini(
        " 確認 ", "戻る", [this](engine::Ref* button) { callbackReturn(button); });
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    if (engine::Node* base = frame->getBase()) {
        const engine::Size size = base->getContentSize();
        engine::Label* label = engine::Label::createWithTTF(
            text, "FOT-RodinPro-B.otf", kTextSize, engine::Size::ZERO, engine::TextHAlignment::Center);
        label->setLineHeight(kLineHeight);
        label->setPosition(size.width / 2, size.height / 2);
        base->addChild(label);
    }
    scheduleOnce([this](float) { callbackReturn(nullptr); }, kReturnSeconds, kReturnKey);
    return true;
}

void RoomConnectFailureScene::callbackReturn(engine::Ref*)
{
    if (m_done)
        return;
    // Set before the callback runs, so a call back into this method from there returns at once.
    m_done = true;
    unschedule(kReturnKey);
    // The callback may remove the layer and this notice with it; the extra reference keeps the
    // object valid for the removal below.
    const engine::RefPtr<RoomConnectFailureScene> keep(this);
    // Calling a local copy leaves the running function independent of the member.
    const std::function<void()> callback = m_callback;
    if (callback)
        callback();
    removeFromParentAndCleanup(true);
}
