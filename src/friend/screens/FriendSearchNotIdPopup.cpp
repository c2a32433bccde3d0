/*
 * Builds a one-button notice over the running screen and, when it is closed, unwinds the scene
 * stack to its root. Both factories run the same init: scene() gives a result ready for pushing,
 * create() the bare popup.
 */
#include "friend/screens/FriendSearchNotIdPopup.h"

#include "ui/MyScene.h"
#include "ui/PopupBase.h"

#include "engine/Director.h"
#include "engine/RenderTexture.h"

MyScene* FriendSearchNotIdPopup::scene()
{
    auto* layer = new FriendSearchNotIdPopup();
    // init's result goes along with the pointer, so a failed build is dealt with in
    // namedSceneOver.
    return namedSceneOver(layer, layer->init(), "FriendSearchNotIdPopup");
}

FriendSearchNotIdPopup* FriendSearchNotIdPopup::create()
{
    auto* popup = new FriendSearchNotIdPopup();
    return engine::autoreleaseIfInitialised(popup, popup->init());
}

bool FriendSearchNotIdPopup::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    PopupBase* frame = PopupBase::createTitlePopupOpenMini(
        "確認", "閉じる", [this](engine::Ref* sender) { callbackClose(sender); });
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    addCentredText(frame->getBase(), kText, 12);
    return true;
}

void FriendSearchNotIdPopup::callbackClose(engine::Ref*)
{
    engine::Director::getInstance()->popToRootScene();
}
