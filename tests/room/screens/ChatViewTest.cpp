// The chat view's own logic with its sockets closed: the tabs are connected
// one after another as each load ends, the log (or block notice) shows once
// all have loaded, new messages and the room's balloons, tab switching, the
// pickers in their balloon, stretching, the friend bar and the tutorial's
// talks. The stand-in server's side is in ChatViewServerTest.

#include "room/screens/ChatScreenTestEnv.h"

#include "avatar/AvatarThumCache.h"
#include "core/SocketManager.h"
#include "room/screens/ChatView.h"
#include "room/screens/RoomCommon.h"
#include "tutorial/data/TutorialTextModel.h"
#include "ui/BalloonDetailLayer.h"
#include "ui/BarPointedArrow.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/ModalLayer.h"

#include "engine/Sprite.h"

#include <gtest/gtest.h>

namespace {

using namespace chatscreen;
using Place = ChatUtil::ChatPlace;

// Feeds the view by hand what its sockets would report: loadAll() or single onLoadEnd() calls end
// the loads, and onSetNewMessage() delivers lines. makeView() puts every view on the scene with
// automatic connection off, so nothing connects unless a test asks for it. The shown log comes
// from the shared ChatLog and from delivered lines, which is why tests fill ChatLog before they
// load the view. The tutorial tests tap through a talk line by line, so their tap counts depend on
// the texts set beforehand.
struct Balloons final : ChatBalloonListener {
    std::vector<std::string> heard;
    void onChatMessage(std::uint32_t avatarId, const std::string& text) override
    {
        heard.push_back(std::to_string(avatarId) + " " + text);
    }
    // Writes the picture's id, not the stamp's own, so a stamp reads "3003 stamp 103".
    void onChatStamp(std::uint32_t avatarId, std::uint32_t imgId, bool) override
    {
        heard.push_back(std::to_string(avatarId) + " stamp " + std::to_string(imgId));
    }
};

// Builds a plain text line; fields not set here keep the entry's defaults, so a test turns it into
// a stamp by filling in the stamp fields.
ChatLogData message(std::uint32_t uid, const std::string& text, std::uint32_t avatarId = 3003)
{
    ChatLogData entry;
    entry.u_id = uid;
    entry.avatar_id = avatarId;
    entry.message = text;
    return entry;
}

class ChatViewTest : public ChatScreenTestEnv {
protected:
    // The scene holds the view after this, so the returned pointer is good for as long as the view
    // stays there; a test that takes it out and uses it again needs its own reference.
    ChatView* makeView(Place place)
    {
        ChatView* view = ChatView::create(place, scene, engine::Vec2::ZERO, ChatBase::kLogBgHeight);
        EXPECT_TRUE(view);
        // Must come before addChild(), since entering the scene is what would start an automatic
        // connection.
        view->setAutoConnect(false);
        view->setPosition(160, 0);
        scene->addChild(view);
        return view;
    }

    // A tap on the tutorial's overlay, away from the talk's own buttons.
    void tapOverlay()
    {
        tap({ 160, 300 });
        step(3);
    }

    // Asks whether the socket object exists, not whether it is connected: the tests' realtime
    // address has nothing to connect to.
    static bool opened(SocketNameSpace nameSpace) { return SocketManager::getInstance()->isExistsSocket(nameSpace); }

    // Ends every tab's load in order, as the protocol reports them.
    static void loadAll(ChatView* view, Place place)
    {
        for (std::uint8_t kind : ChatHeader::getTag(place))
            view->onLoadEnd(kind);
    }
};

TEST_F(ChatViewTest, TheTabsConnectOneAfterAnotherAndTheLogShowsWhenTheLastHasLoaded)
{
    // Stored before the view exists, so it is history that should appear when loading ends, not a
    // new message.
    ChatLog::getInstance()->addChatLog(kLobby, 0, message(1, "hello"));
    ChatView* view = makeView(Place::Lobby);
    view->setReconnection();
    EXPECT_TRUE(opened(SocketNameSpace::ChatLobby));
    EXPECT_FALSE(opened(SocketNameSpace::ChatInvite)) << "the next tab waits for the first load";
    view->onLoadStart(kLobby);
    EXPECT_TRUE(view->getLogBg()->getChildByTag(ChatView::kLoadingTag)->isVisible());
    view->onLoadEnd(kLobby);
    EXPECT_TRUE(opened(SocketNameSpace::ChatInvite));
    EXPECT_FALSE(view->isLoaded());
    EXPECT_TRUE(view->getShownLog().empty());
    EXPECT_TRUE(view->getChildByTag(ChatView::kFooterLockTag)) << "locked while loading";
    // Each end lets the next tab go on, and the last of the four completes the load.
    for (std::uint8_t kind : { kInvite, kGuild, kPartner, kFriend })
        view->onLoadEnd(kind);
    EXPECT_TRUE(view->isLoaded());
    ASSERT_EQ(view->getShownLog().size(), 1u);
    EXPECT_EQ(view->getShownLog()[0].message, "hello");
    EXPECT_FALSE(view->getLogBg()->getChildByTag(ChatView::kLoadingTag)->isVisible());
    // The lock and the loading sign must both go once the log is shown, or the player could read
    // but not write.
    EXPECT_FALSE(view->getChildByTag(ChatView::kFooterLockTag));
    EXPECT_FALSE(view->getHeader()->getTabModal()->isEnable());
}

// The avatar pictures drawn for the log are the view's: closing it forgets
// them, so a look changed meanwhile is drawn anew by the next view.
TEST_F(ChatViewTest, ClosingTheViewForgetsTheAvatarPicturesItsLogDrew)
{
    ChatView* view = makeView(Place::Lobby);
    // Puts a picture in by hand, because no log line draws one here; the cache is shared, so the
    // size check makes sure it starts with this single entry.
    AvatarThumCache::getInstance()->setThumCache(3003, "", engine::Sprite::create(), false);
    ASSERT_EQ(AvatarThumCache::getInstance()->getThumCacheSize(), 1u);
    view->removeFromParent();
    step();
    // Passes when the cache is gone or when it is empty. The instance check comes first so that
    // the test does not ask for the cache when there is none.
    EXPECT_FALSE(AvatarThumCache::hasInstance() && AvatarThumCache::getInstance()->getThumCacheSize() != 0);
}

TEST_F(ChatViewTest, ABlockedKindShowsTheBlockNoticeWithTheFooterLocked)
{
    // The block is recorded under the lobby's kind with room 0, before the view loads, since the
    // end of loading decides between log and notice.
    ChatUtil::writeBlockFlg({ { std::to_string(kLobby), VariantMap { { "0", VariantMap { { "room_id", 0 } } } } } });
    ChatView* view = makeView(Place::Lobby);
    view->setReconnection();
    loadAll(view, Place::Lobby);
    EXPECT_EQ(view->getShownLog().size(), ChatLog::readChatBlockLog(kLobby, false).size());
    // Two empty logs would also have equal sizes, so the notice must have lines of its own.
    EXPECT_FALSE(view->getShownLog().empty());
    // In an unblocked chat the lock disappears after the last load; here it has to stay, while the
    // tabs are free so that the player can move to another chat.
    EXPECT_TRUE(view->getChildByTag(ChatView::kFooterLockTag));
    EXPECT_FALSE(view->getHeader()->getTabModal()->isEnable());
}

TEST_F(ChatViewTest, MessagesOfTheCurrentKindJoinTheLogOnlyOnceEveryTabHasLoaded)
{
    ChatView* view = makeView(Place::Lobby);
    Balloons balloons;
    view->setChatBalloonListener(&balloons);
    view->setReconnection();
    // Arrives before any load has ended: the balloons get it at once, but the shown log does not.
    // It is not in ChatLog either, so it does not turn up when loading completes.
    view->onSetNewMessage(message(5, "early"), kLobby);
    EXPECT_TRUE(view->getShownLog().empty());
    loadAll(view, Place::Lobby);
    view->onSetNewMessage(message(6, "now"), kLobby);
    // The lobby is the open chat, so a guild line reaches neither the shown log nor the balloons.
    view->onSetNewMessage(message(7, "guild"), kGuild);
    ASSERT_EQ(view->getShownLog().size(), 1u);
    EXPECT_EQ(view->getShownLog()[0].message, "now");
    EXPECT_EQ(balloons.heard, (std::vector<std::string> { "3003 early", "3003 now" }))
        << "the lobby shows balloons for lobby messages only";
}

// No tab is loaded in this test, so it also shows that balloons do not wait for the logs.
TEST_F(ChatViewTest, PlacesOtherThanTheRoomsHandEveryKindToTheBalloons)
{
    setParents({ 0, 0, { 4004 }, 4004 });
    ChatView* view = makeView(Place::Friend);
    Balloons balloons;
    view->setChatBalloonListener(&balloons);
    ChatLogData stamp = message(8, "");
    // Stamp 3 with picture 103: the two numbers differ so that the expected text shows which one
    // is passed on.
    stamp.stamp_id = 3;
    stamp.stamp_img_id = 103;
    view->onSetNewMessage(stamp, kGuild);
    view->onSetNewMessage(message(9, "hi"), kLobby);
    EXPECT_EQ(balloons.heard, (std::vector<std::string> { "3003 stamp 103", "3003 hi" }));
}

TEST_F(ChatViewTest, TappingTheSelectedTabOnlyScrollsAndAnotherTabShowsItsLog)
{
    // The first number is the guild's id; without it the guild tab would have no chat to show.
    setParents({ 7, 0, {}, 0 });
    ChatLog::getInstance()->addChatLog(kLobby, 0, message(1, "lobby"));
    ChatLog::getInstance()->addChatLog(kGuild, 0, message(2, "guild"));
    ChatView* view = makeView(Place::Lobby);
    view->setReconnection();
    loadAll(view, Place::Lobby);
    // Slipped into the store without telling the view. A reload of the lobby would now show two
    // lines, so a size of one proves that tapping the open tab does not reload.
    ChatLog::getInstance()->addChatLog(kLobby, 0, message(3, "later"));
    ChatHeader* header = view->getHeader();
    header->callbackSelect(header->getTab(kLobby));
    EXPECT_EQ(view->getShownLog().size(), 1u) << "no reload";
    view->setAutoConnect(true);
    header->callbackSelect(header->getTab(kGuild));
    ASSERT_EQ(view->getShownLog().size(), 1u);
    EXPECT_EQ(view->getShownLog()[0].message, "guild");
}

TEST_F(ChatViewTest, WithAutomaticConnectionOffEnteringAndLeavingConnectNothing)
{
    // The test holds its own reference because removeFromParent() below gives up the scene's,
    // which could otherwise destroy the view before it is added again.
    const engine::RefPtr<ChatView> view = makeView(Place::Lobby);
    // The same thirty steps as below, where they are enough for the delayed connection; here they
    // show that the delay was never started.
    step(30);
    EXPECT_FALSE(opened(SocketNameSpace::ChatLobby));
    view->setAutoConnect(true);
    // Leaving and entering again is needed because the flag takes effect on entering, and the
    // first entry happened with it off.
    view->removeFromParent();
    scene->addChild(view.get());
    step(30);
    EXPECT_TRUE(opened(SocketNameSpace::ChatLobby)) << "0.25 s after entering";
}

TEST_F(ChatViewTest, TheFriendTabWithoutAFriendShowsTheBarWithoutAButtonAndJoinsNoOne)
{
    setParents({ 0, 0, {}, 0 });
    // The friend tab is requested outright, but with no friend in the parents the header starts on
    // the lobby.
    EXPECT_EQ(ChatHeader::create(Place::Friend, kFriend)->getChatKind(), kLobby) << "the tab falls back";
    ChatView* view = makeView(Place::Lobby);
    EXPECT_EQ(view->onGetChatParentId(kFriend), 0u);
    // Guild 7, partner 8 and friend 4004 are all different, so an id returned for the wrong kind
    // cannot pass.
    setParents({ 7, 8, { 4004 }, 4004 });
    EXPECT_EQ(view->onGetChatParentId(kFriend), 4004u);
    EXPECT_EQ(view->onGetChatParentId(kGuild), 7u);
    EXPECT_EQ(view->onGetChatParentId(kPartner), 8u);
    EXPECT_EQ(view->onGetChatParentId(kLobby), 0u);
    view->setReconnection();
    loadAll(view, Place::Lobby);
    view->setAutoConnect(true);
    view->getHeader()->callbackSelect(view->getHeader()->getTab(kFriend));
    engine::Node* bar = view->getHeader()->getChildByTag(ChatView::kFriendBarTag);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->getChildrenCount(), 1u) << "the To: button";
    // The bar takes its height from the log, and returning to the lobby must give all of it back.
    EXPECT_FLOAT_EQ(view->getLogLayer()->getContentSize().height, ChatBase::kLogBgHeight - ChatView::kFriendBarHeight);
    view->getHeader()->callbackSelect(view->getHeader()->getTab(kLobby));
    EXPECT_FALSE(view->getHeader()->getChildByTag(ChatView::kFriendBarTag));
    EXPECT_FLOAT_EQ(view->getLogLayer()->getContentSize().height, ChatBase::kLogBgHeight);
}

TEST_F(ChatViewTest, APickerButtonOpensItsBalloonAndClosesItWhenTappedAgain)
{
    ChatView* view = makeView(Place::Lobby);
    // The button's position is passed along as the place the balloon belongs to; the second call
    // uses the same one, as a repeated tap would.
    view->doStamp(view->getFooter()->getStampNode()->getPosition());
    auto* balloon = dynamic_cast<BalloonDetailLayer*>(view->getChildByTag(ChatView::kDetailLayerTag));
    ASSERT_TRUE(balloon);
    EXPECT_TRUE(view->getChildByTag(ChatView::kCancelLayerTag));
    step(30);
    view->doStamp(view->getFooter()->getStampNode()->getPosition());
    EXPECT_FALSE(view->getChildByTag(ChatView::kDetailLayerTag));
    // The layer that catches taps outside the balloon must go with it, or it would stay behind and
    // take the next touch.
    EXPECT_FALSE(view->getChildByTag(ChatView::kCancelLayerTag));
    view->doFixWord(view->getFooter()->getFixWordNode()->getPosition());
    step(30);
    // A tap outside closes the balloon too, here checked on the phrase picker instead of the
    // stamps.
    view->onCancelTouch();
    EXPECT_FALSE(view->getChildByTag(ChatView::kDetailLayerTag));
}

TEST_F(ChatViewTest, AStretchMovesHeaderSubNodesAndLoadingTogetherAndZeroDoesNothing)
{
    ChatView* view = makeView(Place::Lobby);
    // Starts at height 0, so after the stretch its position is the distance moved, 40.
    engine::Node* sub = engine::Node::create();
    scene->addChild(sub);
    view->setSubNode(sub);
    // Brings up the loading sign, whose position is checked after the stretch.
    view->onLoadStart(kLobby);
    const float headerY = view->getHeader()->getPositionY();
    const float height = view->getContentSize().height;
    view->onMoveStretch(0);
    EXPECT_FLOAT_EQ(view->getContentSize().height, height);
    view->onMoveStretch(40);
    EXPECT_FLOAT_EQ(view->getHeader()->getPositionY(), headerY + 40);
    EXPECT_FLOAT_EQ(sub->getPositionY(), 40);
    EXPECT_FLOAT_EQ(view->getContentSize().height, height + 40);
    EXPECT_FLOAT_EQ(view->getLogBg()->getContentSize().height, ChatBase::kLogBgHeight + 40);
    // The sign stays in the middle of the panel, so it rises by half the stretch: 20 where the
    // header rises by 40.
    EXPECT_FLOAT_EQ(view->getLogBg()->getChildByTag(ChatView::kLoadingTag)->getPositionY(), (ChatBase::kLogBgHeight + 40) / 2);
    EXPECT_FLOAT_EQ(view->getLogLayer()->getContentSize().height, ChatBase::kLogBgHeight + 40);
}

// The chat tutorial's texts: text 1 talks over the official button (its
// second line points at it), text 3 over the tabs and the inputs.
void setChatTutorialTexts()
{
    // Stored under the tutorial's flag, 1 << 4 or 16, before a test starts the tutorial. Text 1
    // has three lines here, so its talk takes three taps; text 3 takes four.
    TutorialTextManager::getInstance()->setEachText(static_cast<std::uint64_t>(kChatTutorialFlag),
        VariantMap { { "1", VariantMap { { "1", "ようこそ" }, { "2", "ここが公式" }, { "3", "押してね" } } },
            { "3",
                VariantMap { { "1", "タブ" }, { "2", "定型文" }, { "3", "スタンプ" }, { "4", "入力" } } } });
}

TEST_F(ChatViewTest, TheTutorialTalksOverTheOfficialButtonThenOverTheTabsAndInputsBeforeTheCaution)
{
    // SetUp() marks the tutorial as done, so this must be undone before the view is made: the
    // header's cover exists only while the tutorial is due.
    setTutorialDone(false);
    setChatTutorialTexts();
    int officialOpened = 0;
    // Stands in for the official list. It leaves the reference it is given untouched, meaning
    // nothing was picked, and returns null, so no scene is pushed and the tutorial goes on in the
    // same scene.
    ChatView::setOfficialScene([&](std::uint8_t&) {
        ++officialOpened;
        return static_cast<MyScene*>(nullptr);
    });
    ChatView* view = makeView(Place::Lobby);
    engine::Node* cover = view->getHeader()->getChildByTag(ChatHeader::kTutorialCoverTag);
    ASSERT_TRUE(cover);
    // The cover is tapped by its position on screen, so the view gets two frames to settle before
    // the centre is worked out.
    step(2);
    tap(centreOf(cover));
    step(2);
    EXPECT_TRUE(view->getNowTutorialFlg());
    EXPECT_FALSE(view->getHeader()->getChildByTag(ChatHeader::kTutorialCoverTag));
    EXPECT_FALSE(view->getFooter()->getChildByTag(ChatFooter::kTutorialCoverTag));
    EXPECT_EQ(view->getTutorialSection(), 0);
    BubbleNodeLayer* overlay = view->getTutorialOverlay();
    ASSERT_TRUE(overlay);
    // The overlay belongs to the scene and not to the view, so it can dim and catch taps outside
    // the view's own area.
    EXPECT_EQ(overlay->getParent(), scene);
    ASSERT_TRUE(view->getTutorialTalk());
    EXPECT_TRUE(overlay->getTouchLayer()) << "a tap anywhere only advances the talk";
    EXPECT_FALSE(view->getTutorialArrow()->isVisible());

    // The second line points at the official button.
    tapOverlay();
    EXPECT_TRUE(view->getTutorialArrow()->isVisible());
    // Two more taps: one to the third line, one past it, which ends the talk and moves to section
    // 1.
    tapOverlay();
    tapOverlay();
    EXPECT_EQ(view->getTutorialSection(), 1);
    EXPECT_FALSE(view->getTutorialArrow()->isVisible());
    EXPECT_TRUE(view->getTutorialFinger()->isVisible());
    // Now the player has to press the real button, so the layer that swallowed every tap must be
    // gone.
    EXPECT_FALSE(overlay->getTouchLayer());

    view->callbackBtn(ChatFooter::FooterBtn::Official, view->getFooter()->getOfficialNode());
    EXPECT_EQ(officialOpened, 1);
    EXPECT_FALSE(view->getTutorialFinger()->isVisible());
    step(3);
    // No official chat was picked: the talk over the tabs and inputs.
    EXPECT_EQ(view->getTutorialSection(), 2);
    ASSERT_TRUE(view->getTutorialTalk());
    EXPECT_EQ(overlay->getDimMode(), BubbleNodeLayer::DimMode::Clipping) << "the tabs are spotlit";
    EXPECT_TRUE(view->getTutorialArrow()->isVisible());
    tapOverlay();
    EXPECT_EQ(overlay->getDimMode(), BubbleNodeLayer::DimMode::Normal) << "the phrase button floats instead";
    tapOverlay();
    tapOverlay();
    EXPECT_EQ(overlay->getDimMode(), BubbleNodeLayer::DimMode::Clipping) << "the input is spotlit";
    tapOverlay();
    step(3);
    // The section may already have moved beyond 3 during the steps, so this is a lower bound.
    EXPECT_GE(view->getTutorialSection(), 3);
    EXPECT_FALSE(view->getTutorialArrow()->isVisible());
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), scene) << "the caution is pushed";
    // The hook is static and its lambda refers to a local counter, so it is cleared before the
    // test returns.
    ChatView::setOfficialScene(nullptr);
    TutorialTextManager::delInstance();
}

TEST_F(ChatViewTest, APickedOfficialChatSkipsTheSecondTalk)
{
    setTutorialDone(false);
    setChatTutorialTexts();
    ChatView::setOfficialScene([&](std::uint8_t& official) {
        // A non-zero value written through the reference reports a picked chat, the single
        // difference from the stub in the test above.
        official = 1;
        return static_cast<MyScene*>(nullptr);
    });
    ChatView* view = makeView(Place::Lobby);
    step(2);
    tap(centreOf(view->getHeader()->getChildByTag(ChatHeader::kTutorialCoverTag)));
    step(2);
    // One tap for each of text 1's three lines, ending in section 1.
    for (int line = 0; line < 3; ++line)
        tapOverlay();
    ASSERT_EQ(view->getTutorialSection(), 1);
    view->callbackBtn(ChatFooter::FooterBtn::Official, view->getFooter()->getOfficialNode());
    step(3);
    // After the button the tutorial passes over section 2, so no tap is needed before the caution
    // appears.
    EXPECT_GE(view->getTutorialSection(), 3);
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), scene) << "the caution is pushed";
    ChatView::setOfficialScene(nullptr);
    TutorialTextManager::delInstance();
}

} // namespace
