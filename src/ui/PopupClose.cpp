/*
 * Builds a notice with a message and one close button, and wraps it in a scene for the caller to
 * push. Both scene builders take the picture first, then make the layer and hand the two to
 * sceneOver. init brings up the base without a popup node and then supplies the frame itself.
 */
#include "ui/PopupClose.h"

#include "ui/MyScene.h"
#include "ui/PopupBase.h"

#include "engine/Director.h"
#include "engine/Label.h"

PopupClose* PopupClose::create(const std::string& message)
{
    auto* popup = new PopupClose();
    return engine::autoreleaseIfInitialised(popup, popup->init(message));
}

MyScene* PopupClose::scene(const std::string& message)
{
    engine::RenderTexture* snapshot = getNowSceneRender();
    return sceneOver(create(message), snapshot, kSceneTag);
}

MyScene* PopupClose::scene(engine::Node* layer, const std::string& message)
{
    engine::RenderTexture* snapshot = getSceneRender(layer);
    return sceneOver(create(message), snapshot, kSceneTag);
}

bool PopupClose::init(const std::string& message)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    PopupBase* frame = PopupBase::createTitlePopupOpenMini(
        "確認", "閉じる", [this](engine::Ref* button) { callbackClose(button); });
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());

    // Without a base only the message is left out; the frame with its close button is already set,
    // so init still succeeds.
    if (engine::Node* base = frame->getBase()) {
        const engine::Size size = base->getContentSize();
        engine::Label* text = engine::Label::createWithTTF(
            message, "FOT-RodinPro-B.otf", 12, engine::Size::ZERO, engine::TextHAlignment::Center);
        text->setPosition(size.width / 2, size.height / 2);
        base->addChild(text);
    }
    return true;
}

void PopupClose::callbackClose(engine::Ref*)
{
    engine::Director::getInstance()->popScene();
}
