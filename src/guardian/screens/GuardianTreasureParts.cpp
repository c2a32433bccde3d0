/*
 * Lays out the shared frame from the top of the visible area downwards and hands back, in Frame,
 * the nodes a screen needs later together with the y at which its own content may begin. The
 * pointers in Frame are borrowed: the layer owns the nodes as their parent. Popups go through
 * push, which turns a popup into a named scene; pushLearnt chains makeMessage, makeNoticeBody and
 * push. The class keeps no state between calls.
 */
#include "guardian/screens/GuardianTreasureParts.h"

#include "guardian/screens/GuardianTreasureRewardListScene.h"
#include "shop/screens/MenuWebPageScene.h"

#include "core/Str.h"
#include "data/Define.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/PopupBaseScene.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <utility>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
// addFrame looks for this name before it adds a mask, so a layer that already has one is not
// darkened twice.
constexpr const char* kMaskName = "define_scene_mask";

// A null scene is dropped here, so a button whose target cannot be built leaves the player where
// they are.
void pushOver(MyScene* scene)
{
    if (scene)
        engine::Director::getInstance()->pushScene(scene);
}

// A 140 × 30 blue button with an icon and a caption, its top middle at the point.
engine::Node* makeHeadButton(
    const std::string& caption, engine::Node* icon, const std::string& name, std::function<MyScene*()> target)
{
    // The target is called on the tap, not while the button is built, so the scene behind it is
    // created only when it is wanted.
    engine::Scale9Sprite* button = Layout::makeBlueBtn2(engine::Size(140, 30));
    button->setName(name);
    button->setAnchorPoint(engine::Vec2(0.5f, 1));
    const engine::Size size = button->getContentSize();
    if (icon) {
        icon->setScale(0.7f);
        icon->setPosition(20, size.height / 2);
        button->addChild(icon);
    }
    if (engine::Label* label = engine::Label::createWithTTF(caption, kFont, 14)) {
        label->setTextColor(engine::Color4B(255, 255, 255, 255));
        label->enableOutline(engine::Color4B(0, 40, 110, 255), 1);
        // An anchor of 0.7 instead of 0.5 sets the text a fifth of its height lower than plain
        // centring; the 10 points added to x make room for the icon on the left.
        label->setAnchorPoint(engine::Vec2(0.5f, 0.7f));
        label->setPosition(size.width / 2 + 10, size.height / 2);
        button->addChild(label);
    }
    TouchNode::addTouchNode(
        button, [target = std::move(target)](engine::Ref*) { pushOver(target()); }, nullptr, nullptr, nullptr, nullptr,
        nullptr, TouchSe::Select);
    return button;
}

} // namespace

GuardianTreasureParts::Frame GuardianTreasureParts::addFrame(engine::Layer* layer, std::function<void()> back)
{
    Frame frame;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = layer->getContentSize();

    engine::Sprite* background = Layout::createSpriteOrEmpty("Bg/GuardianRoom.png");
    background->setPosition(size.width / 2, size.height / 2);
    layer->addChild(background);
    if (!layer->getChildByName(kMaskName)) {
        engine::LayerColor* mask
            = engine::LayerColor::create(engine::Color4B(0, 0, 0, 100), visible.width, visible.height);
        mask->setName(kMaskName);
        mask->setPosition(origin);
        layer->addChild(mask);
    }
    frame.header = HeaderEx::create("探検", std::move(back));
    // Without a header, contentTop stays at the top of the visible area and the blocks below move
    // up by themselves.
    frame.contentTop = origin.y + visible.height;
    if (frame.header) {
        const float height = frame.header->getContentSize().height;
        frame.header->setPosition(origin.x + visible.width / 2, origin.y + visible.height - height / 2);
        layer->addChild(frame.header, 2);
        frame.contentTop -= height;
    }
    frame.footer = Footer::create();
    if (frame.footer) {
        frame.footer->setPosition(origin.x + visible.width / 2, origin.y + frame.footer->getContentSize().height / 2);
        layer->addChild(frame.footer, 2);
    }
    engine::Scale9Sprite* tab = Layout::makeWindowTabThickSingleLineYellow(engine::Size(visible.width, 80));
    tab->setAnchorPoint(engine::Vec2(0.5f, 1));
    // The tab reaches 2 points under the header, which is drawn above it at z 2, so no gap shows
    // between the two.
    tab->setPosition(origin.x + visible.width / 2, frame.contentTop + 2);
    layer->addChild(tab);

    // The buttons keep the spacing of a 320-wide screen and are centred as a pair. At a visible
    // width of 360 the margin is 20, which puts their centres at 100 and 260 from the left edge.
    const float margin = (visible.width - 320) / 2;
    engine::Sprite* box = Layout::createSpriteOrEmpty("Parts/General/TreasureUnderHighRarity.png");
    engine::Sprite* lid = Layout::createSpriteOrEmpty("Parts/General/TreasureOverHighRarity.png");
    // The lid becomes a child of the box and so follows the scale and position that makeHeadButton
    // gives the whole icon.
    lid->setPosition(box->getContentSize().width / 2, box->getContentSize().height / 2);
    box->addChild(lid);
    engine::Node* rewards
        = makeHeadButton("報酬一覧", box, kRewardButtonName, [] { return GuardianTreasureRewardListScene::scene(); });
    engine::Node* help = makeHeadButton("探検とは？", Layout::createSpriteOrEmpty("Parts/Menu/IconHelp.png"),
        kHelpButtonName, [] { return MenuHelpScene::scene(DefineUtil::getDefine().DEF_HELP_ID_GUARDIAN_TREASURE); });
    const float buttonTop = frame.contentTop - 20;
    rewards->setPosition(origin.x + margin + 80, buttonTop);
    help->setPosition(origin.x + margin + 240, buttonTop);
    layer->addChild(rewards, 1);
    layer->addChild(help, 1);
    frame.rewardButton = rewards;
    // With the header's lower edge at 500 and a button 30 high, the buttons hang from 480 and the
    // next block may begin at 480 - 30 - 25 = 425.
    frame.contentTop = buttonTop - rewards->getContentSize().height - 25;
    return frame;
}

void GuardianTreasureParts::setText(engine::Node* root, std::initializer_list<int> tags, const std::string& text)
{
    if (auto* node = root ? engine::layout::childAs<engine::ui::Text>(root, tags) : nullptr)
        node->setString(text);
}

engine::Label* GuardianTreasureParts::makeMessage(const std::string& text, float fontSize)
{
    engine::Label* label = engine::Label::createWithTTF(text, kFont, fontSize);
    if (!label)
        return nullptr;
    label->setAlignment(engine::TextHAlignment::Center);
    label->setLineHeight(label->getLineHeight() * 0.6f);
    return label;
}

bool GuardianTreasureParts::push(PopupBase* popup, const std::string& name)
{
    // A null popup falls through to false, so callers can pass on what createWithNode gave them
    // without a test of their own.
    MyScene* scene = popup ? PopupBaseScene::scene(popup, nullptr) : nullptr;
    if (!scene)
        return false;
    scene->setName(name);
    engine::Director::getInstance()->pushScene(scene);
    return true;
}

engine::Node* GuardianTreasureParts::makeNoticeBody(engine::Label* label)
{
    auto* body = engine::Node::create();
    body->setContentSize(engine::Size(250, 20));
    if (!label)
        return body;
    const engine::Size size = label->getContentSize();
    // A label of 200 by 40 gives a body of 250 by 60; one 300 wide widens the body to 300. The
    // label sits in the middle, with 10 points above and below.
    body->setContentSize(engine::Size(std::max(250.0f, size.width), size.height + 20));
    label->setPosition(body->getContentSize().width / 2, body->getContentSize().height / 2);
    body->addChild(label);
    return body;
}

bool GuardianTreasureParts::pushLearnt(
    const std::string& skillName, const std::string& sceneName, std::function<void()> onClose)
{
    engine::Label* label = makeMessage("「" + skillName + "」を\n新しく覚えました");
    Str::bracketsConversion(label, "「", "」");
    PopupBase* popup = PopupBase::createWithNode(makeNoticeBody(label), "確認", "", nullptr, "", nullptr, "閉じる",
        [onClose = std::move(onClose)](engine::Ref*) {
            // An onClose that is given takes over the closing as well: the popup is not popped
            // here in that case, so the callback has to leave the scene itself.
            if (onClose)
                onClose();
            else
                engine::Director::getInstance()->popScene();
        });
    return push(popup, sceneName);
}
