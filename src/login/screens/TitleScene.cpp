/*
 * Shows the title and leads from it to the login, the support menu or the end of the game. init()
 * builds the layer without accepting taps; onEnterTransitionDidFinish() then pushes a pending
 * notice and starts the animation, whose ready callback enables touch. A tap goes through
 * onTouchEnded() to startLogin(), which fades to a login scene made by SceneTable. The support
 * menu and the quit question are pushed instead, so the title stays below them and is shown again
 * when they close.
 */
#include "login/screens/TitleScene.h"

#include "core/Debug.h"
#include "core/ObjCMyStd.h"
#include "core/Push.h"
#include "core/SoundManager.h"
#include "core/Str.h"
#include "data/ResourceManager.h"
#include "data/UserData.h"
#include "login/screens/ServerNoticeScene.h"
#include "login/screens/TitleAnim.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/PopupBase.h"
#include "ui/PopupBaseScene.h"
#include "ui/SceneTable.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "settings/Settings.h"

#include <utility>

namespace {

// Built on first use, so it can be set whatever the order in which static objects are initialised.
// It stays empty until setTutorialEnd() is called, and scene() checks for that.
std::function<void()>& tutorialEnd()
{
    static std::function<void()> end;
    return end;
}

} // namespace

void TitleScene::setTutorialEnd(std::function<void()> end) { tutorialEnd() = std::move(end); }

MyScene* TitleScene::scene(bool maintenanceFlg, bool banFlg)
{
    // A tutorial run that came back here (an error, a refusal) is over: its
    // key lock would otherwise disable the title's keys, and a tap starts a
    // new login anyway.
    if (tutorialEnd())
        tutorialEnd()();
    MyScene* scene = MyScene::createWithDefaultBgmTitle();
    scene->setName(kLayerName);
    // If the layer cannot be made, the scene is still returned, without content or a back key
    // action.
    if (TitleScene* layer = create(maintenanceFlg, banFlg)) {
        scene->addChild(layer);
        scene->setCallBackAndroidBackKey([layer] { layer->popupEnd(); });
    }
    return scene;
}

TitleScene* TitleScene::create(bool maintenanceFlg, bool banFlg)
{
    auto* layer = new TitleScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(maintenanceFlg, banFlg));
}

// An id of 0 means no avatar yet and shows as "ID : ---".
std::string TitleScene::idText(std::uint32_t avatarId)
{
    return "ID : " + (avatarId == 0 ? std::string("---") : Str::addLenStr(std::to_string(avatarId), 3, " "));
}

engine::Label* TitleScene::addInfoLabel(const std::string& text, float size, float x, float y, bool alignRight)
{
    engine::Label* label = engine::Label::createWithTTF(text, kFont, size);
    // The anchor makes x the text's left edge, or its right edge with alignRight; y is the middle
    // of the line in both cases.
    label->setAnchorPoint(engine::Vec2(alignRight ? 1.0f : 0.0f, 0.5f));
    label->enableOutline(engine::Color4B(0, 0, 0, 255), 1);
    label->setPosition(x, y);
    addChild(label);
    return label;
}

bool TitleScene::init(bool maintenanceFlg, bool banFlg)
{
    if (!Layer::init())
        return false;
    setName(kLayerName);
    // onEnterTransitionDidFinish() clears m_mainteFlg or m_banFlg when it handles the notice; the
    // two m_builtFor members are not touched there and still tell how the layer was built.
    m_mainteFlg = m_builtForMaintenance = maintenanceFlg;
    m_banFlg = m_builtForBan = banFlg;
    m_startedFlg = false;

    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();

    m_titleAnim = TitleAnim::create();
    // The title works without its animation: the pointer stays null and touch is enabled directly
    // on entering.
    if (m_titleAnim) {
        m_titleAnim->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
        addChild(m_titleAnim);
    }

    m_menuButton = Layout::createSpriteOrEmpty(kMenuImage);
    const engine::Size menu = m_menuButton->getContentSize();
    // Positions are centres, so half the button's size plus a margin keeps it inside the top right
    // corner: a width of 60 on a visible width of 320 gives x = 320 - 30 - 5 = 285.
    m_menuButton->setPosition(visible.width - menu.width / 2 - 5, visible.height - menu.height / 2 - 2);
    m_menuButton->setName("title_support_menu");
    addChild(m_menuButton);
    TouchNode* menuTouch = TouchNode::addTouchNode(
        m_menuButton, [this](engine::Ref*) { supportMenuCallback(); }, nullptr, nullptr, nullptr, nullptr, nullptr,
        TouchSe::Select);
    // Without this, a tap on the button would also reach the layer below, which starts the login.
    menuTouch->setSwallowTouch(true);
    menuTouch->setEffectiveRangeNode(this);

    engine::Label* id = addInfoLabel(idText(UserData::getInstance()->getAvatarId()), 10, 5, 0, false);
    id->setName(kIdLabelName);
    // The height is known only once the label exists, hence the y of 0 before. With a visible
    // height of 480 and a text height of 12, the id lies at 480 - 6 - 5 = 469 and the version at
    // 457.
    id->setPositionY(visible.height - id->getContentSize().height / 2 - 5);
    engine::Label* version
        = addInfoLabel("Ver : " + ObjCMyStd::getAppViewVersion(), 10, 5, 0, false);
    version->setName(kVersionLabelName);
    // A line under the id: half a line would lay the two texts' letters over each other.
    version->setPositionY(id->getPositionY() - id->getContentSize().height);

    if (Debug::getInstance()->getDebugUserFlg()) {
        addInfoLabel("IDFA : " + Push::readIDFA(), 8, visible.width, 0, true);
        addInfoLabel("環境 : 本番 " + settings::Settings::get(settings::Setting::ApiHost), 10, 5,
            version->getPositionY() - version->getContentSize().height, false);
    }

    ResourceManager::getInstance()->removeImageCache();
    ResourceManager::getInstance()->clearDownloadData();
    return true;
}

void TitleScene::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    // The title is entered again when a scene pushed over it closes; the flag keeps the notice and
    // the animation from starting a second time.
    if (m_startedFlg)
        return;
    m_startedFlg = true;
    engine::Director* director = engine::Director::getInstance();
    // Maintenance goes before a ban: with both flags set only the maintenance notice is pushed, as
    // m_startedFlg stops a later entry from getting here.
    if (m_mainteFlg) {
        m_mainteFlg = false;
        if (MyScene* notice = ServerNoticeMainteScene::scene())
            director->pushScene(notice);
    } else if (m_banFlg) {
        m_banFlg = false;
        if (MyScene* notice = ServerNoticeBanScene::scene())
            director->pushScene(notice);
    }
    // Taps are accepted once the logo's delay of 0.75 seconds has passed, or at once when there is
    // no animation to wait for.
    if (m_titleAnim)
        m_titleAnim->playStart([this] { enableTouch(this, this, false); });
    else
        enableTouch(this, this, false);
}

// Claims the touch; a listener that returns false here gets no onTouchEnded() for it.
bool TitleScene::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void TitleScene::onTouchEnded(engine::Touch* touch, engine::Event* event)
{
    if (!isTouch(touch, event))
        return;
    startLogin();
}

void TitleScene::startLogin()
{
    // A second tap during the fade would build a second login screen.
    if (m_loginFlg || !SceneTable::hasBuilder(SceneTable::Screen::Login))
        return;
    // Set only after the builder check, so a tap made while no login screen is registered leaves
    // the title usable.
    m_loginFlg = true;
    disableTouch();
    SoundManager::getInstance()->playSe(kTapSe);
    // The login scene is built inside the callable, after the image cache is emptied, so the
    // pictures it loads are not dropped again by that call.
    MyTransition::fadeReplace([] {
        ResourceManager::getInstance()->removeImageCache();
        return SceneTable::create(SceneTable::Screen::Login);
    });
}

void TitleScene::supportMenuCallback()
{
    // The screen comes from SceneTable by its key, so the title needs no header of the support
    // menu; without a scene the tap has no effect.
    if (engine::Scene* menu = SceneTable::create(SceneTable::Screen::SupportMenu))
        engine::Director::getInstance()->pushScene(menu);
}

void TitleScene::popupEnd()
{
    engine::Label* text = engine::Label::createWithTTF("ゲームを終了しますか？", kFont, 12);
    const engine::Size size = text->getContentSize();
    auto* body = engine::Node::create();
    // The body is 50 higher than the text, which sits in its middle: a text height of 14 gives a
    // body of 64 and a y of 32.
    body->setContentSize(engine::Size(size.width, size.height + 50));
    text->setPosition(size.width / 2, (size.height + 50) / 2);
    body->addChild(text);
    // The question is a scene of its own, so "いいえ" only has to pop it to bring the title back as
    // it was.
    PopupBase* frame = PopupBase::createWithNode(
        body, "確認", "はい", [](engine::Ref*) { engine::Director::getInstance()->end(); }, "いいえ",
        [](engine::Ref*) { engine::Director::getInstance()->popScene(); }, "", nullptr);
    if (MyScene* popup = PopupBaseScene::scene(frame, nullptr))
        engine::Director::getInstance()->pushScene(popup);
}
