/*
 * Builds the notice that asks the player to update, with a button that opens the store. The frame
 * is created with empty captions and null callbacks for its own buttons, so the button added in
 * init is the only action offered. Pressing it leaves the scene as it is, so the notice is still
 * there when the player comes back and can be pressed again.
 */
#include "login/screens/ServerNoticeVersionUpScene.h"

#include "core/ObjCMyStd.h"
#include "data/Define.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";

engine::Label* noticeText(const std::string& text)
{
    engine::Label* label = engine::Label::createWithTTF(text, kFont, 12);
    label->setAlignment(engine::TextHAlignment::Center);
    // Tightens the two-line texts to 0.6 of the font's own line height.
    label->setLineHeight(label->getLineHeight() * 0.6f);
    return label;
}

} // namespace

MyScene* ServerNoticeVersionUpScene::scene()
{
    MyScene* scene = MyScene::createWithDefaultBgmInherit();
    scene->setName(kLayerName);
    // If the layer cannot be built, the scene is still returned, named but empty.
    if (ServerNoticeVersionUpScene* layer = create())
        scene->addChild(layer);
    return scene;
}

ServerNoticeVersionUpScene* ServerNoticeVersionUpScene::create()
{
    auto* layer = new ServerNoticeVersionUpScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

bool ServerNoticeVersionUpScene::init()
{
    if (!Layer::init())
        return false;
    setName(kLayerName);
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();

    PopupBase* frame = PopupBase::createPopupSizeSpecification(
        engine::Size(300, 250), "確認", "", nullptr, "", nullptr, "", nullptr);
    if (!frame)
        return false;
    // The visible area need not start at 0, so its origin is added: an origin y of 20 and a height
    // of 480 give a centre of 260.
    frame->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    addChild(frame);
    engine::Node* base = frame->getBase() ? frame->getBase() : frame;
    const engine::Size size = base->getContentSize();

    engine::Label* first = noticeText("新しいバージョンが\nリリースされています");
    // The heights here count down from the top of the base: at 250 high, the texts sit at 165 and
    // 115 and the button at 60.
    first->setPosition(size.width / 2, size.height - 85);
    base->addChild(first);
    engine::Label* second = noticeText("※この画面が何度も表示される場合は\n端末の再起動をお試しください");
    second->setTextColor(NamedColor::YELLOW_4B);
    second->setPosition(size.width / 2, size.height - 135);
    base->addChild(second);

    engine::Node* button = Layout::makeThickSquareBlue(engine::Size(180, 36));
    button->setName(kButtonName);
    button->setPosition(size.width / 2, size.height - 190);
    base->addChild(button);
    engine::Label* caption = engine::Label::createWithTTF("アップデートする", kFont, 14);
    caption->enableOutline(engine::Color4B(0, 0, 0, 255), 1);
    // Half of the button's 180 by 36, moved down by 5; these numbers must change together with the
    // button's size.
    caption->setPosition(90, 18 - 5);
    button->addChild(caption);
    TouchNode* touch = TouchNode::addTouchNode(
        button, [this](engine::Ref*) { verUpCallback(); }, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    touch->setEffectiveRangeNode(this);
    return true;
}

void ServerNoticeVersionUpScene::verUpCallback()
{
    // The stand-in runs the Android build, whose store is Google Play.
    ObjCMyStd::openURL(DefineUtil::getDefine().DEF_URL_GOOGLE_PLAY);
}
