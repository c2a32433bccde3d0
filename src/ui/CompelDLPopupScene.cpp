/*
 * Builds a scene that shows a one-button popup in front of a still picture of the current screen.
 * scene renders the picture first, then creates the popup layer, whose init stacks the message and
 * the button and wraps them in a frame centred on the visible area. A tap on the button runs
 * dlCallback, which passes the login scene's factory to the transition.
 */
#include "ui/CompelDLPopupScene.h"

#include "ui/FlexibleLayer.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/PopupBase.h"
#include "ui/RenderSceneBase.h"
#include "ui/SceneTable.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RenderTexture.h"
#include "engine/Scale9Sprite.h"

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";

} // namespace

MyScene* CompelDLPopupScene::scene(engine::Node* layer, bool noSnapshot)
{
    engine::RenderTexture* snapshot = nullptr;
    // A null layer or one with a zero side is never rendered; the popup then comes up without a
    // picture behind it.
    if (!noSnapshot && layer && layer->getContentSize().width > 0 && layer->getContentSize().height > 0)
        snapshot = RenderSceneBase::getSceneRender(layer);
    MyScene* scene = MyScene::create();
    CompelDLPopupScene* popup = CompelDLPopupScene::create();
    if (!scene || !popup)
        return nullptr;
    // init has already added the frame at z 0, so the negative z is what puts the picture behind
    // it although it is added later.
    if (snapshot)
        popup->addChild(snapshot, -1);
    scene->addChild(popup);
    return scene;
}

bool CompelDLPopupScene::init()
{
    if (!Layer::init())
        return false;
    FlexibleLayerData data;
    data.top = 10;
    FlexibleLayer* stack = FlexibleLayer::create(data);
    if (!stack)
        return false;

    engine::Label* message
        = engine::Label::createWithTTF(kMessage, kFont, 12, engine::Size::ZERO, engine::TextHAlignment::Center);
    message->setLineHeight(message->getLineHeight() * 0.6f);
    stack->nodePush(message, FlexibleLayerChildData { FlexibleLayerChildData::kVerticalCenter, 0, 10, 20, 0 });

    engine::Scale9Sprite* button = Layout::makeThickSquareBlue(engine::Size(180, 36));
    if (!button)
        return false;
    button->setName(kButtonName);
    engine::Label* label = engine::Label::createWithTTF(kButtonText, kFont, 14);
    label->enableOutline(engine::Color4B(0, 0, 0, 255), 1);
    // Read back from the button rather than taken from the size asked for. At 180 x 36 the text
    // sits at (90, 14), 4 below the middle.
    const engine::Size size = button->getContentSize();
    label->setPosition(size.width / 2, size.height / 2 - 4);
    button->addChild(label);
    TouchNode::addTouchNode(
        button, [this](engine::Ref*) { dlCallback(); }, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    stack->nodePush(button, FlexibleLayerChildData { FlexibleLayerChildData::kVerticalCenter, 0, 0, 10, 0 });

    PopupBase* frame = PopupBase::createWithNode(stack, kTitle, "", nullptr, "", nullptr, "", nullptr);
    if (!frame)
        return false;
    engine::Director* director = engine::Director::getInstance();
    // The origin must be added because the visible area need not start at 0: origin (0, 40) and
    // size 320 x 480 give (160, 280).
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    frame->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    addChild(frame);
    return true;
}

void CompelDLPopupScene::dlCallback()
{
    MyTransition::openAndCloseReplace(SceneTable::createLogin, false);
}
