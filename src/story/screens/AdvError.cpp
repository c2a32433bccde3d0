/*
 * Puts a one-button error popup over a picture of the given layer and pops it when the button is
 * pressed.
 */
#include "story/screens/AdvError.h"

#include "ui/MyScene.h"
#include "ui/PopupBase.h"

#include "engine/RenderTexture.h"

MyScene* AdvError::scene(engine::Node* layer)
{
    auto* popup = new AdvError();
    AdvError* made = engine::autoreleaseIfInitialised(popup, popup->init());
    // A failed init gives a null popup and a null layer gives no snapshot; the scene is checked
    // before use.
    MyScene* scene = sceneOver(made, layer ? RenderSceneBase::getSceneRender(layer) : nullptr, kSceneTag);
    if (scene)
        scene->setName("AdvError");
    return scene;
}

bool AdvError::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    PopupBase* frame = PopupBase::createTitlePopupOpenVeryMini(
        "エラー", "戻る", [this](engine::Ref* sender) { selectCallback(sender); });
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    addCentredText(frame->getBase(), kText, kTextSize);
    return true;
}

void AdvError::selectCallback(engine::Ref* sender)
{
    popOnce(sender);
}
