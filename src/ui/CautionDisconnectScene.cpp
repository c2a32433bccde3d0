/*
 * Puts a one-button notice over a picture of the running screen and, on the button, gives up the
 * whole scene stack for a new title. The scene functions take the picture and have create build
 * the popup through init. The button leads to callbackSelect, which releases the music streams
 * before it replaces the root scene.
 */
#include "ui/CautionDisconnectScene.h"

#include "core/qiv/AudioEngine.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/ui/Widget.h"

CautionDisconnectScene* CautionDisconnectScene::create(const std::string& message)
{
    auto* popup = new CautionDisconnectScene();
    return engine::autoreleaseIfInitialised(popup, popup->init(message));
}

MyScene* CautionDisconnectScene::scene()
{
    return scene(kDefaultMessage);
}

MyScene* CautionDisconnectScene::scene(const std::string& message)
{
    // Taken in a statement of its own, so the picture surely comes before the popup; as arguments
    // of one call, the two could be evaluated in either order.
    engine::RenderTexture* snapshot = getNowSceneRender();
    return sceneOver(create(message), snapshot, kSceneTag);
}

bool CautionDisconnectScene::init(const std::string& message)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    PopupBase* frame = PopupBase::createTitlePopupOpenVeryMini(
        "確認", "はい", [this](engine::Ref* sender) { callbackSelect(sender); });
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());

    // A frame without a base leaves the message out, yet init still succeeds and the button works.
    if (engine::Node* base = frame->getBase()) {
        const engine::Size size = base->getContentSize();
        engine::Label* text = engine::Label::createWithTTF(message, "FOT-RodinPro-B.otf", 12);
        text->setPosition(size.width / 2, size.height * 0.55f);
        base->addChild(text);
    }
    return true;
}

void CautionDisconnectScene::callbackSelect(engine::Ref* sender)
{
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (button)
        button->setEnabled(false);
    if (qiv::AudioEngine::hasInstance())
        qiv::AudioEngine::getInstance()->releaseAllMusicStreams();
    // Every pushed scene goes with the screen under the notice: the title
    // starts a fresh stack.
    if (engine::Scene* title = SceneTable::create(SceneTable::Screen::Title))
        engine::Director::getInstance()->replaceRootScene(title);
    // When the table yields no title, the notice stays up and its button can be tapped again.
    if (button)
        button->setEnabled(true);
}
