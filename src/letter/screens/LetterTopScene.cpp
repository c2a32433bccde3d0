/*
 * Shows the letter menu and runs the letter tutorial over it. init puts up the frame and starts a
 * download and a music fetch; the menu itself is built in transitionAfter, once the download has
 * finished. A button's tag both picks the scene it opens and lets the tutorial find it, so the
 * buttons must exist before startTutorial runs. That happens at the end of transitionAfter, or
 * after the tutorial's text has been fetched. m_afterSend then chooses between the opening
 * sections and the closing one.
 */
#include "letter/screens/LetterTopScene.h"

#include "letter/data/LetterAdvScript.h"
#include "letter/data/UserLetterInbox.h"
#include "letter/requests/LetterDownloadConnect.h"
#include "letter/screens/LetterHaveStationeryListScene.h"
#include "letter/screens/LetterMakeDestinationSelectScene.h"
#include "letter/screens/LetterInboxScenes.h"
#include "letter/screens/LetterSendHistoryScenes.h"
#include "letter/screens/LetterScreenParts.h"

#include "core/Connect.h"
#include "data/Define.h"
#include "data/ResourceSimple.h"
#include "tutorial/data/TutorialTextModel.h"
#include "tutorial/tours/TutorialEachTextDownload.h"
#include "ui/BarPointedArrow.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/KeyBoardBase.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/NamedColor.h"
#include "ui/SceneTable.h"
#include "ui/TouchNode.h"
#include "ui/TouchSe.h"
#include "ui/WaitConnect.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <climits>

namespace {

constexpr float kFrameWidth = 260;
constexpr float kFrameHeight = 50;
// One above the menu buttons, which makeButton adds at 0.
constexpr int kHelpLayerZ = 1;

} // namespace

MyScene* LetterTopScene::scene(bool afterSend)
{
    return LetterScreenParts::sceneOf(create(afterSend), "LetterTopScene");
}

LetterTopScene* LetterTopScene::create(bool afterSend)
{
    auto* layer = new LetterTopScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(afterSend));
}

// Passes the transition a function that builds the lobby, not a lobby already built.
void LetterTopScene::returnScene()
{
    MyTransition::fadeReplace([] { return SceneTable::create(SceneTable::Screen::Lobby); });
}

// Gives 0 for no badge and caps the rest: -1 gives 0, 5 gives 5, 120 gives 99. The sign is tested
// before the cast, since -1 as unsigned would be huge and come out as 99.
std::uint32_t LetterTopScene::badgeCount(std::int32_t unread)
{
    return unread <= 0 ? 0 : std::min<std::uint32_t>(static_cast<std::uint32_t>(unread), 99);
}

bool LetterTopScene::init(bool afterSend)
{
    if (!engine::Layer::init())
        return false;
    // Kept for startTutorial, which runs long after init has returned.
    m_afterSend = afterSend;
    LetterScreenParts::addFrame(this, kBackground, "手紙", [] { returnScene(); });

    LetterDownloadConnect* download = LetterDownloadConnect::create();
    if (download) {
        addChild(download);
        // The handlers are set before connect, so no result can arrive without one. Success builds
        // the menu; an error leaves for the lobby.
        download->setEndRemoveFlg(true);
        download->setOnFinishedUpdate([this] { transitionAfter(); });
        download->setOnErr([] { LetterScreenParts::backToLobby(); });
        download->connect();
    }
    // Lets a player past the tutorial go back while the download runs. A player still in it gets
    // no key handler here and has to wait for the one in transitionAfter. The name is what
    // transitionAfter removes it by.
    if (LetterScreenParts::tutorialDone()) {
        KeyBoardBase* keys = KeyBoardBase::create(99);
        keys->setName(kLockName);
        keys->setCallBackAndroidBackKey([] {
            TouchSePlayer::playSe(kReturnSound);
            returnScene();
        });
        addChild(keys);
    }
    fetchMusic();
    return true;
}

// Puts a wait node above everything else on the layer while the default music loads. Without a
// wait node nothing is fetched.
void LetterTopScene::fetchMusic()
{
    WaitConnect* wait = WaitConnect::create();
    if (!wait)
        return;
    addChild(wait, INT_MAX);
    m_musicWait = wait;
    const std::string path = LetterAdvScript::kDefaultBGMPath;
    // Passed for both of the load's callbacks, so either outcome takes the wait node down.
    // Clearing the pointer makes a second call do nothing.
    auto done = [this] {
        if (m_musicWait) {
            m_musicWait->removeFromParent();
            m_musicWait = nullptr;
        }
    };
    ResourceSimple::getInstance()->loadSetAsync(this, Connect::getBaseUrl(Connect::kDomainApi) + path, path, done, done);
}

// Null until transitionAfter has made the buttons.
engine::Node* LetterTopScene::getButton(int tag) const { return getChildByTag(tag); }

// y is the middle of the button, measured up from the bottom of the visible area.
engine::Node* LetterTopScene::makeButton(int tag, float y, const char* icon, const char* label, const char* caption)
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size(kFrameWidth, kFrameHeight);
    engine::Scale9Sprite* frame = Layout::makeSelectYellowFrame(size);
    frame->setPosition(origin.x + visible.width / 2, origin.y + y);
    engine::Sprite* picture = Layout::createSpriteOrEmpty(icon);
    // A third of the icon's width sets both the icon's x and the label's shift. A 90 wide icon
    // gives 30: its middle is at 30, so 15 of it hangs out on the left, and the label's middle
    // moves from 130 to 160.
    const float third = picture->getContentSize().width / 3;
    picture->setPosition(third, size.height / 2);
    frame->addChild(picture);
    engine::Label* text = engine::Label::createWithTTF(label, LetterScreenParts::kFont, 20);
    text->enableOutline(NamedColor::DEEPYELLOW_4B, 1);
    text->setPosition(size.width / 2 + third, size.height / 2 - 10);
    frame->addChild(text);
    engine::Sprite* captionPicture = Layout::createSpriteOrEmpty(caption);
    // Centred on the frame's top edge above the label, so half of it stands out.
    captionPicture->setPosition(text->getPositionX(), size.height);
    frame->addChild(captionPicture);
    // The target scene is created on the tap, not with the button. The tag is captured by value
    // because the handler outlives this call.
    if (TouchNode* touch = TouchNode::addTouchNode(
            frame,
            [tag](engine::Ref*) {
                MyScene* target = nullptr;
                switch (tag) {
                case Write:
                    target = LetterMakeDestinationSelectScene::scene();
                    break;
                case Inbox:
                    target = LetterInboxConnectScene::scene();
                    break;
                case SentHistory:
                    target = LetterSendHistoryListScene::scene();
                    break;
                // OwnedStationery lands here, and so would a new tag that has no case of its own.
                default:
                    target = LetterHaveStationeryListScene::scene();
                    break;
                }
                LetterScreenParts::replaceRoot(target);
            },
            nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select))
        touch->setScaleFlg(true, 0, 1.1f);
    // This tag is the one getButton looks up.
    addChild(frame, 0, tag);
    return frame;
}

// Help is pushed where the menu buttons replace the root, so this screen stays underneath and is
// there again when help closes.
void LetterTopScene::addHelpButton()
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size(260, 30);
    engine::Scale9Sprite* button = Layout::makeBlueBtn2(size);
    button->setPosition(origin.x + visible.width / 2, origin.y + 130);
    engine::Label* text = engine::Label::createWithTTF("手紙とは？", LetterScreenParts::kFont, 12);
    text->setTextColor(NamedColor::WHITE_4B);
    text->enableOutline(NamedColor::DEEPBLUE_4B, 1);
    text->setAnchorPoint({ 0, 0.5f });
    text->setPosition(size.width * 0.43f, size.height / 2 - 4);
    button->addChild(text);
    engine::Sprite* icon = Layout::createSpriteOrEmpty("Parts/General/HelpIcon.png");
    // Adding half the width keeps the icon's left edge at 20 whatever its size.
    icon->setPosition(20 + icon->getContentSize().width / 2, size.height / 2);
    button->addChild(icon);
    if (TouchNode* touch = TouchNode::addTouchNode(
            button,
            [](engine::Ref*) {
                if (engine::Scene* help = SceneTable::create(SceneTable::Screen::LetterHelp))
                    engine::Director::getInstance()->pushScene(help);
            },
            nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select))
        touch->setScaleFlg(true, 0, 1.1f);
    addChild(button, kHelpLayerZ, kHelpTag);
}

// Runs when the download finishes. The buttons come first, because the badge and the tutorial both
// need them.
void LetterTopScene::transitionAfter()
{
    makeButton(Write, 440, "Parts/Letter/Top/IconNewMail.png", "手紙を送る", "Parts/Letter/Top/TextNewMailGreen.png");
    engine::Node* inbox
        = makeButton(Inbox, 365, "Parts/Letter/Top/IconInbox.png", "手紙を読む", "Parts/Letter/Top/TextInboxGreen.png");
    makeButton(SentHistory, 290, "Parts/Letter/Top/IconOutbox.png", "送信履歴", "Parts/Letter/Top/TextOutboxGreen.png");
    makeButton(OwnedStationery, 215, "Parts/Letter/Top/IconLetterSet.png", "所持便箋一覧",
        "Parts/Letter/Top/TextLetterSetGreen.png");
    // Read here and not in init, so that the count is taken after the download.
    const std::uint32_t unread = badgeCount(UserLetterInbox::getLetterInboxUnreadCnt());
    if (unread != 0)
        if (engine::Sprite* badge = Layout::makeEmphaisIcon(unread)) {
            const engine::Size frame = inbox->getContentSize();
            const engine::Size size = badge->getContentSize();
            // On the 260 by 50 frame a badge of 24 has its middle at 236, 38: its top is level
            // with the frame's top and its right edge is 12 inside.
            badge->setPosition(frame.width - size.width, frame.height - size.height / 2);
            inbox->addChild(badge, 1, kBadgeTag);
        }
    addHelpButton();
    // The download's handler would outrank the help page pushed over this
    // screen and take its back key; from here the screen's own one serves.
    if (LetterScreenParts::tutorialDone())
        removeChildByName(kLockName);
    KeyBoardBase* keys = KeyBoardBase::create(0);
    // A player past the tour hears the return sound, as on the download's key.
    const bool tourDoneAtEntry = LetterScreenParts::tutorialDone();
    // The value is fixed when the menu is built, so a player who ends the tutorial on this screen
    // keeps the silent back key until the screen is made anew.
    keys->setCallBackAndroidBackKey([tourDoneAtEntry] {
        if (tourDoneAtEntry)
            TouchSePlayer::playSe(kReturnSound);
        returnScene();
    });
    addChild(keys);
    // Set ahead of the early returns below, so it holds whether or not the tutorial follows.
    m_built = true;

    if (LetterScreenParts::tutorialDone())
        return;
    const std::uint64_t flag = LetterScreenParts::tutorialFlag();
    // With the text already there the tutorial starts at once; otherwise the success callback
    // starts it after the fetch.
    if (TutorialTextManager::getInstance()->isExistsEachText(flag)) {
        startTutorial();
        return;
    }
    TutorialEachTextDownload* texts = TutorialEachTextDownload::create();
    if (!texts)
        return;
    texts->setEndRemoveFlg(true);
    texts->setTutorialFlg(flag);
    texts->setOnSuccessCallback([this] { startTutorial(); });
    addChild(texts, INT_MAX);
    texts->connect();
}

void LetterTopScene::startTutorial()
{
    if (m_section != NoSection)
        return;
    tutorialInitiraize();
    if (m_afterSend)
        sectionClosing();
    else
        sectionOpening();
}

// The function handed to openSection leads on to sectionPointing.
void LetterTopScene::sectionOpening()
{
    m_section = Opening;
    openSection(1, [this] { sectionPointing(); });
}

// The last section for a player who has not sent a letter yet. The finger is put on the Write
// button, whose tap leaves this screen, so no further section is chained.
void LetterTopScene::sectionPointing()
{
    m_section = Pointing;
    NpcMessageWindow* talk = openSection(2, [this] { pointFinger(getButton(Write)); });
    if (talk)
        talk->setMsgFunc(1, [this] { pointArrow(getButton(Write), 180, -10, false); });
}

void LetterTopScene::sectionClosing()
{
    m_section = Closing;
    NpcMessageWindow* talk = openSection(13, [this] {
        m_section = Ended;
        if (m_overlay.arrow)
            m_overlay.arrow->setVisible(false);
        if (m_overlay.layer)
            m_overlay.layer->endFloatNodeAll();
        removeChildByName(kLockName);
        endTutorialConnect();
    });
    // Without a talk there are no messages to hang the arrows on.
    if (!talk)
        return;
    // The numbers 2, 5 and 7 tie each arrow to a message of section 13, so they must move with the
    // text if its messages are reordered.
    talk->setMsgFunc(2, [this] { pointArrow(getButton(Inbox), 0, 10, true); });
    talk->setMsgFunc(5, [this] { pointArrow(getButton(SentHistory), 0, 10, true); });
    talk->setMsgFunc(7, [this] { pointArrow(getButton(OwnedStationery), 0, 10, true); });
}
