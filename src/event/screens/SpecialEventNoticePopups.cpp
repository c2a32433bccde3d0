/*
 * Builds two one-button notices on a shared base. Each scene function allocates its popup and runs
 * initNotice, which makes the frame and the text and stores the leave action; a tap on the button
 * reaches callbackClose, which runs that action.
 */
#include "event/screens/SpecialEventNoticePopups.h"

#include "event/screens/SpecialEventScreens.h"
#include "quest/screens/QuestPushScene.h"

#include "ui/PopupBase.h"

#include "engine/Director.h"
#include "engine/Label.h"

namespace {

template <typename Popup> MyScene* wrapped(Popup* popup, bool initialised)
{
    return QuestPushScene::wrap(engine::autoreleaseIfInitialised(popup, initialised));
}

} // namespace

bool SpecialEventNoticePopupBase::initNotice(
    const engine::Size& size, bool sized, const std::string& text, float lift, std::function<void()> leave)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // Stored rather than bound to the button, because callbackClose reads it at the tap.
    m_leave = std::move(leave);
    const PopupBase::Callback close = [this](engine::Ref* button) { callbackClose(button); };
    PopupBase* frame = sized ? PopupBase::createPopupSizeSpecification(size, "確認", "閉じる", close, "", nullptr, "", nullptr)
                             : PopupBase::create(size, "確認", "閉じる", close, "", nullptr, "", nullptr);
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    if (engine::Label* label = addCentredText(frame->getBase(), text, kTextSize))
        label->setPositionY(label->getPositionY() + lift);
    return true;
}

void SpecialEventNoticePopupBase::callbackClose(engine::Ref*)
{
    if (m_leave)
        m_leave();
}

MyScene* SpecialEventTradePeriodPopup::scene()
{
    auto* popup = new SpecialEventTradePeriodPopup();
    return wrapped(popup, popup->initNotice({ 300, 180 }, false, kText, 0, [] { SpecialEventScreens::returnToLobby(); }));
}

MyScene* SpecialEventQuestEndPopup::scene()
{
    auto* popup = new SpecialEventQuestEndPopup();
    return wrapped(popup, popup->initNotice({ 300, 200 }, true, kText, 8, [] {
        // The opener is looked up at the tap, not when the popup is built, so a list installed in
        // between is used. An opener that returns no scene is treated like a missing one.
        const auto& helpList = SpecialEventScreens::getOpeners().helpList;
        engine::Scene* list = helpList ? helpList() : nullptr;
        if (!list) {
            SpecialEventScreens::returnToLobby();
            return;
        }
        engine::Director::getInstance()->replaceRootScene(list);
    }));
}
