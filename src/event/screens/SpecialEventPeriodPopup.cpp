/*
 * Builds the notice that the event is over: scene allocates the popup, init fills a small frame
 * with the text, and the button runs callbackClose, which leaves for the lobby.
 */
#include "event/screens/SpecialEventPeriodPopup.h"

#include "event/screens/SpecialEventScreens.h"
#include "quest/screens/QuestPushScene.h"

#include "ui/PopupBase.h"


MyScene* SpecialEventPeriodPopup::scene()
{
    auto* popup = new SpecialEventPeriodPopup();
    return QuestPushScene::wrap(engine::autoreleaseIfInitialised(popup, popup->init()));
}

bool SpecialEventPeriodPopup::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    PopupBase* frame
        = PopupBase::createTitlePopupOpenMini("確認", "閉じる", [this](engine::Ref* button) { callbackClose(button); });
    // Without a frame init fails, and scene passes that result to autoreleaseIfInitialised.
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    addCentredText(frame->getBase(), "イベントは終了しました", kTextSize);
    return true;
}

void SpecialEventPeriodPopup::callbackClose(engine::Ref*)
{
    SpecialEventScreens::returnToLobby();
}
