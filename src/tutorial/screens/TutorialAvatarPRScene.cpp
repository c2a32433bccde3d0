/*
 * Builds a popup scene in two steps: the layer is allocated without throwing and initialised, then
 * wrapped together with its init result, and init frames the picture with a single button whose
 * tap goes through popOnce.
 */
#include "tutorial/screens/TutorialAvatarPRScene.h"

#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"

#include "engine/Sprite.h"

#include <new>

MyScene* TutorialAvatarPRScene::scene()
{
    auto* layer = new (std::nothrow) TutorialAvatarPRScene();
    return layer ? namedSceneOver(layer, layer->init(), kName) : nullptr;
}

bool TutorialAvatarPRScene::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    engine::Sprite* picture = Layout::createSpriteOrEmpty(kPicture);
    PopupBase* frame = PopupBase::createWithNode(
        picture, "まだ見ぬ装備たち", "", nullptr, "", nullptr, "閉じる", [this](engine::Ref* sender) { popOnce(sender); });
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    return true;
}
