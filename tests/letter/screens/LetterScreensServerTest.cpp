// The letter screens against the stand-in server: the letter top's download,
// music, unread badge and back key, the letter tutorial's first sections and its end,
// the addressee tabs over the server's friends, guilds and pairs (each
// player his own account), the stationery and its check, the tour's finger
// on the check popups, the exchange choice's locks, frame and unlock-rank
// notice and the editor's discard.

#include "letter/screens/LetterScreenTestEnv.h"

#include "letter/data/UserLetterInbox.h"
#include "letter/requests/LetterDownloadConnect.h"
#include "letter/requests/LetterSendConnect.h"
#include "letter/screens/LetterHaveStationeryListScene.h"
#include "letter/screens/LetterLimitationPopup.h"
#include "letter/screens/LetterMakeDestinationSelectScene.h"
#include "letter/screens/LetterMakeEditPopups.h"
#include "letter/screens/LetterMakeEditTopScene.h"
#include "letter/screens/LetterMakeStationalySelectScene.h"
#include "letter/screens/LetterMakeTradeSelectScene.h"
#include "letter/screens/LetterTopScene.h"

#include "avatar/NpcMessageWindow.h"
#include "friend/data/UserFriend.h"
#include "friend/requests/FriendDownloadConnect.h"
#include "guild/data/GuildMainData.h"
#include "guild/data/UserGuild.h"
#include "partner/data/PartnerMainData.h"
#include "partner/data/UserPartner.h"
#include "reward/data/GlobalItem.h"
#include "reward/data/UserItem.h"
#include "tutorial/data/TutorialTextModel.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/data/UserUnlockSystem.h"
#include "tutorial/tours/TutorialEachUpdate.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/Layout.h"
#include "ui/PopupBase.h"
#include "ui/PopupBaseScene.h"
#include "ui/PopupError.h"
#include "ui/PopViewScene.h"
#include "ui/SceneTable.h"
#include "ui/TouchSe.h"

#include "engine/Label.h"
#include "engine/View.h"

#include <algorithm>
#include <filesystem>
#include <functional>

using namespace profiletest;
using namespace battle_requests_test;

namespace {

// This flag value is written into tutorial_each_flg by finishTutorial and asked back through
// getEachFlgFromFile, so both sides have to use the same number.
constexpr std::int64_t kLetterTour = 1024;

// Every test starts with the tour done and the guild and partner features open. A test that needs
// another state calls finishTutorial or openFeatures before it shows a screen. Much of the data
// lives in singletons that outlast a test, which is why TearDown drops them one by one.
class LetterScreensServerTest : public lettertest::LetterScreenTestEnv {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so every step in between runs
        // within its lifetime.
        LetterScreenTestEnv::SetUp();
        // Letters and friendships made by one test would otherwise stay on the server and upset
        // the counts another test expects, such as one unread letter or no friends.
        control("POST", "reset", R"({"state":true})");
        SceneTable::setBuilder(SceneTable::Screen::Lobby, [] { return static_cast<engine::Scene*>(standIn("LobbyScene")); });
        finishTutorial(true);
        openFeatures(1, 1);
    }
    void TearDown() override
    {
        // The screens go before the singletons they read. Popping comes first, and the frames give
        // the director time to carry it out before the running scene is looked up.
        engine::Director::getInstance()->popToRootScene();
        frames(2);
        // The root scene cannot be popped, so its layers are taken off it instead and none is left
        // in the scene when the data below is deleted.
        if (engine::Scene* running = engine::Director::getInstance()->getRunningScene())
            running->removeAllChildren();
        SceneTable::setBuilder(SceneTable::Screen::Lobby, nullptr);
        TutorialTextManager::delInstance();
        UserUnlockSystem::delInstance();
        UserItem::delInstance();
        GlobalItem::delInstance();
        UserFriend::delInstance();
        UserGuild::delInstance();
        GuildMainData::delInstance();
        UserPartner::delInstance();
        PartnerMainData::delInstance();
        // The user data is emptied rather than deleted; this also clears the birthday the
        // first-visit test stores.
        UserData::getInstance()->setData(VariantMap {});
        LetterScreenTestEnv::TearDown();
    }

    // Passing false writes an empty map rather than a zero flag, so the stored data holds no
    // tutorial flags at all. Screens must be shown after this call to start in the chosen state.
    static void finishTutorial(bool done)
    {
        UserTutorialData::writeData(done ? VariantMap { { "tutorial_each_flg", kLetterTour } } : VariantMap {});
    }
    // A state of 1 opens a feature and 0 locks it. The unlock levels are fixed at 10 and 20, and
    // the test of the locked exchanges reads them back as "Rank10" and "Rank20".
    static void openFeatures(int guild, int partner)
    {
        UserUnlockSystem::getInstance()->setData(VariantMap { { "guild_state", guild }, { "partner_state", partner },
            { "guild_unlock_lv", 10 }, { "partner_unlock_lv", 20 } });
    }
    // Shows the letter top and waits until it is built, so it suits only tests whose download
    // succeeds. Tests that fail or delay the download call show directly.
    static LetterTopScene* showTop(bool afterSend = false)
    {
        LetterTopScene* top = show<LetterTopScene>(LetterTopScene::scene(afterSend));
        // The layer is looked up anew on each check instead of being kept, since it can change
        // while frames run. EXPECT is used because a fatal assertion cannot stand in a function
        // that returns a value; callers therefore assert on the result.
        EXPECT_TRUE(waitFor([] { return screen<LetterTopScene>() && screen<LetterTopScene>()->isBuilt(); }));
        return screen<LetterTopScene>() ? screen<LetterTopScene>() : top;
    }
    // Opens the addressee screen and waits for section 3, the point from which the tests read its
    // rows and tabs. The result can be null when the screen never appears, so callers assert on it
    // before use.
    static LetterMakeDestinationSelectScene* showAddressees()
    {
        show<LetterMakeDestinationSelectScene>(LetterMakeDestinationSelectScene::scene());
        EXPECT_TRUE(waitFor([] {
            auto* layer = screen<LetterMakeDestinationSelectScene>();
            return layer && layer->getSection() == 3;
        }));
        return screen<LetterMakeDestinationSelectScene>();
    }
    // The director's view, made on first use, for touches and keys.
    static engine::View* screenView()
    {
        // The view is kept by the director and used again by later calls, so its design size is
        // set only once.
        if (!engine::Director::getInstance()->getView()) {
            engine::View* view = engine::View::create("test");
            view->setDesignResolutionSize(320, 568, engine::ResolutionPolicy::FixedHeight);
            engine::Director::getInstance()->setView(view);
        }
        return engine::Director::getInstance()->getView();
    }
    // Reads the count line from the label tagged 1 in the detail node. The node is checked before
    // the lookup and the cast result before the read, so a missing panel or a child of another
    // type is not dereferenced.
    static std::string counter(LetterMakeDestinationSelectScene* layer)
    {
        auto* label = layer->getDetail() ? dynamic_cast<engine::Label*>(layer->getDetail()->getChildByTag(1)) : nullptr;
        return label ? label->getString() : "";
    }
};

TEST_F(LetterScreensServerTest, theInboxBadgeShowsTheUnreadCountUpTo99)
{
    // The count is held to the range 0 to 99: 5 stays 5, -3 becomes 0 and 150 becomes 99. The
    // input is signed and the result unsigned, so a negative count has to be raised to 0 before it
    // is converted.
    const std::pair<std::int32_t, std::uint32_t> cases[] = { { -3, 0 }, { 0, 0 }, { 5, 5 }, { 99, 99 }, { 150, 99 } };
    for (const auto& [unread, shown] : cases)
        EXPECT_EQ(LetterTopScene::badgeCount(unread), shown) << unread;
}

// One client plays both sides in turn: 2002 sends the letter, then 2001 opens the top and finds it
// unread. The second half leaves and returns to show that the music file is kept between visits.
TEST_F(LetterScreensServerTest, theTopDownloadsTheLettersFetchesTheMusicAndBadgesALetterFromAnotherPlayer)
{
    // The account is switched before the letter is built and sent, so that the server sees it
    // coming from someone other than the reader.
    as(1002, 2002);
    LetterSendConnect* letter = LetterSendConnect::create();
    letter->setItemId(41);
    letter->setTitle("春");
    letter->setContent("<root></root>");
    // These two ids have to match the account signed in below, or the letter would not be in that
    // player's inbox.
    letter->setRecieveOwnId(1001);
    letter->setRecieveAvatarId(2001);
    letter->setCheckContent("こんにちは");
    ASSERT_TRUE(run(letter));

    as(1001, 2001);
    LetterTopScene* top = showTop();
    ASSERT_TRUE(top);
    ASSERT_EQ(sent(LetterDownloadConnect::kPath).size(), 1u);
    // The music has its own wait, as the screen can be built while the file is still on its way.
    ASSERT_TRUE(waitFor([&] { return !top->isFetchingMusic(); }));
    EXPECT_TRUE(std::filesystem::exists(
        settings::Settings::get(settings::Setting::WritableDir) + "sound/bgm/128790570.ogg"));
    EXPECT_EQ(UserLetterInbox::getLetterInboxUnreadCnt(), 1);
    // The buttons are asserted first because the badge checks below go straight through the
    // returned pointers.
    for (const int tag : { LetterTopScene::Write, LetterTopScene::Inbox, LetterTopScene::SentHistory,
             LetterTopScene::OwnedStationery })
        ASSERT_TRUE(top->getButton(tag)) << tag;
    EXPECT_TRUE(top->getButton(LetterTopScene::Inbox)->getChildByTag(LetterTopScene::kBadgeTag));
    EXPECT_FALSE(top->getButton(LetterTopScene::Write)->getChildByTag(LetterTopScene::kBadgeTag));
    EXPECT_EQ(top->getSection(), LetterTopScene::NoSection) << "no tour once it is done";
    EXPECT_FALSE(top->getChildByName(LetterTutorialBase::kLockName))
        << "once built, a page pushed over the top keeps its back key";

    // Going out to the lobby ends this visit, so the top shown further down is a new one that has
    // to decide about the music again.
    LetterTopScene::returnScene();
    ASSERT_TRUE(waitFor([] { return runningName() == "LobbyScene"; }));

    // The music on the device is not fetched again.
    const std::size_t fetches = httpLog("sound/bgm/128790570.ogg").size();
    // At least one fetch must be on record; otherwise the equality at the end could hold with zero
    // on both sides and prove nothing about the kept file.
    EXPECT_GE(fetches, 1u);
    LetterTopScene* again = showTop();
    ASSERT_TRUE(again);
    ASSERT_TRUE(waitFor([&] { return !again->isFetchingMusic(); }));
    EXPECT_EQ(httpLog("sound/bgm/128790570.ogg").size(), fetches);
}

// A refused download ends in an error popup, and closing that popup leads to the lobby.
TEST_F(LetterScreensServerTest, aFailedLetterDownloadLeavesForTheLobby)
{
    // The server answers the download with this code in place of the letters, which is what brings
    // up the popup.
    addFault(R"({"path":"letter/letter_download.php","fault":"answer","answer":{"code":4242}})");
    show<LetterTopScene>(LetterTopScene::scene(false));
    ASSERT_TRUE(waitFor([] { return running<PopupError>() != nullptr; }));
    running<PopupError>()->callbackNo(nullptr);
    ASSERT_TRUE(waitFor([] { return runningName() == "LobbyScene"; }));
    // A depth of 1 shows that the lobby took the place of the failed top and was not pushed over
    // it.
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
}

// Both rounds press the back key while the download is held up. The stored tour state is the only
// thing that differs between them.
TEST_F(LetterScreensServerTest, duringTheDownloadTheBackKeyLeavesOnlyOnceTheTourIsDone)
{
    for (const bool done : { false, true }) {
        SCOPED_TRACE(done ? "tour done" : "tour not taken");
        finishTutorial(done);
        // The delay of 60 seconds is far longer than the few frames that follow, so the screen is
        // still unbuilt when the key arrives. The fault counts for one request, so each round adds
        // its own.
        addFault(R"({"path":"letter/letter_download.php","fault":"delay","delay_ms":60000,"count":1})");
        show<LetterTopScene>(LetterTopScene::scene(false));
        frames(5);
        ASSERT_TRUE(screen<LetterTopScene>());
        ASSERT_FALSE(screen<LetterTopScene>()->isBuilt()) << "the download is still running";
        screenView()->handleKeyReleased(engine::KeyCode::Back);
        if (done) {
            EXPECT_TRUE(waitFor([] { return runningName() == "LobbyScene"; }));
        } else {
            // That nothing happens cannot be waited for, so the screen is given 60 frames in which
            // it could have left before its name is checked.
            frames(60);
            EXPECT_EQ(runningName(), "LetterTopScene") << "the back key does nothing before the tour";
        }
    }
}

// This is the built counterpart of the back key test above: here the key plays the return sound as
// well as leaving.
TEST_F(LetterScreensServerTest, onceBuiltTheBackKeyPlaysTheReturnSoundAndLeavesWhenTheTourIsDone)
{
    std::vector<std::string> sounds;
    TouchSePlayer::setOnPlaySe([&](const std::string& path) { sounds.push_back(path); });
    finishTutorial(true);
    LetterTopScene* top = showTop();
    ASSERT_TRUE(top && top->isBuilt());
    // Sounds played while the screen opened are dropped, so the list holds only what the key press
    // causes.
    sounds.clear();
    screenView()->handleKeyReleased(engine::KeyCode::Back);
    // No frame runs between the key and this check, so the sound has to be played within the key
    // handling itself and not with the change of scene.
    EXPECT_EQ(sounds, std::vector<std::string> { "Se/General/ButtonReturn.ogg" });
    EXPECT_TRUE(waitFor([] { return runningName() == "LobbyScene"; }));
    // The hook holds a reference to the local list and must be removed before that list goes out
    // of scope.
    TouchSePlayer::setOnPlaySe(nullptr);
}

// Walks the tour from its opening talk to the finger on the write button, then ends it directly
// without playing the sections in between. The birthday decides what follows: a fresh top for the
// first case, the limitation popup for the second.
TEST_F(LetterScreensServerTest, aFirstVisitPointsAtWritingAndTheTutorialsEndLandsOnAFreshTop)
{
    struct Case {
        const char* birthday;
        bool limited;
    };
    for (const Case& item : { Case { "1990-01-01", false }, Case { "2020-01-01", true } }) {
        SCOPED_TRACE(item.birthday);
        UserData::getInstance()->setData(VariantMap { { "birthday", item.birthday } });
        finishTutorial(false);
        LetterTopScene* top = showTop();
        ASSERT_TRUE(top);
        ASSERT_TRUE(waitFor([&] { return top->getTalk() != nullptr; })) << "the tour waits for its texts";
        EXPECT_EQ(top->getSection(), LetterTopScene::Opening);
        EXPECT_TRUE(top->getChildByName(LetterTutorialBase::kLockName)) << "the back key does nothing";
        // Each turn advances the talk by one message until the finger shows. The limit of 20 turns
        // keeps a tour that never points from looping forever; the assertion after the loop then
        // fails.
        for (int i = 0; i < 20 && !(top->getOverlay().finger && top->getOverlay().finger->isVisible()); ++i) {
            // The talk window can already be gone while the finger is still on its way.
            if (top->getTalk())
                top->getTalk()->nextMsg();
            frames(2);
        }
        EXPECT_EQ(top->getSection(), LetterTopScene::Pointing);
        ASSERT_TRUE(top->getOverlay().finger && top->getOverlay().finger->isVisible());
        EXPECT_GE(top->getButton(LetterTopScene::Write)->getGlobalZOrder(), BubbleNodeLayer::kFloatZ)
            << "the write button is lifted";

        // The count is taken before the tour ends because the log still holds the report of the
        // earlier round. Only the difference of one belongs to this round.
        const std::size_t reports = httpLog(TutorialEachUpdate::kPath).size();
        top->endTutorialConnect();
        ASSERT_TRUE(waitFor([&] { return httpLog(TutorialEachUpdate::kPath).size() == reports + 1; }));
        ASSERT_TRUE(waitFor([&] {
            // The popup is a scene of its own and is looked up as the running one, while the fresh
            // top is recognised by being a different layer from the one that started the tour.
            return item.limited ? running<LetterLimitationPopup>() != nullptr
                                : screen<LetterTopScene>() && screen<LetterTopScene>() != top;
        }));
        EXPECT_TRUE(UserTutorialData::getEachFlgFromFile(kLetterTour));
        // The popup is pushed and leaves the top beneath it, giving depth 2; the fresh top
        // replaces the old one, giving depth 1.
        EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), item.limited ? 2u : 1u);
        // Removes the popup where there is one, so the next case starts from a single scene.
        engine::Director::getInstance()->popToRootScene();
        frames(2);
    }
}

// Follows the tour's path from the addressee list through the check popup to the stationery,
// trying the way back at each stop. Every refusal is checked by finding the same screen still
// there a few frames later.
TEST_F(LetterScreensServerTest, duringTheTourTheModelFriendAndHisSheetAreAllThereIsAndBackDoesNothing)
{
    as(1001, 2001);
    ASSERT_TRUE(run(LetterDownloadConnect::create())); // stores the model friend
    // Two sheets are defined, and 41 sorts before 42 (410 against 420). Finding 42 as the only row
    // therefore shows that it was picked for the model friend and not taken as the first in order.
    GlobalItem::getInstance()->setAllData(
        VariantMap { { "0",
                         VariantMap { { "item_id", 41 }, { "img_id", 41 }, { "sort_id", 410 }, { "name", "花の便箋" },
                             { "kind", 1 }, { "detail_kind", 4 } } },
            { "1",
                VariantMap { { "item_id", 42 }, { "img_id", 42 }, { "sort_id", 420 }, { "name", "星の便箋" },
                    { "kind", 1 }, { "detail_kind", 4 } } } });
    finishTutorial(false);
    LetterMakeDestinationSelectScene* layer = showAddressees();
    ASSERT_TRUE(layer);
    ASSERT_EQ(layer->rowsOf(LetterMakeDestinationSelectScene::Friends).size(), 1u);
    const LetterAddressee model = layer->rowsOf(LetterMakeDestinationSelectScene::Friends)[0];
    EXPECT_EQ(model.name, "リナ");
    // The model friend carries avatar id 0, unlike the server's players in the other tests.
    EXPECT_EQ(model.avatarId, 0u);
    EXPECT_EQ(model.lastLogin, "0日前");
    EXPECT_TRUE(layer->isTutorialRunning());
    EXPECT_TRUE(layer->getChildByName(LetterTutorialBase::kLockName));
    layer->callBackPopScene();
    frames(3);
    EXPECT_EQ(screen<LetterMakeDestinationSelectScene>(), layer) << "back does nothing during the tour";
    layer->choose(0);
    ASSERT_TRUE(waitFor([] { return running<LetterMakeDestinationSelectCheckPopup>() != nullptr; }));
    running<LetterMakeDestinationSelectCheckPopup>()->callbackNo(nullptr);
    frames(3);
    ASSERT_TRUE(running<LetterMakeDestinationSelectCheckPopup>()) << "no does nothing during the tour";
    running<LetterMakeDestinationSelectCheckPopup>()->callbackYes();
    ASSERT_TRUE(waitFor([] { return screen<LetterMakeStationalySelectScene>() != nullptr; }));
    auto* select = screen<LetterMakeStationalySelectScene>();
    ASSERT_EQ(select->getRows().size(), 1u) << "the model friend's sheet only";
    EXPECT_EQ(select->getRows()[0].item_id, 42u) << "the model friend's, not the first the player holds";
    EXPECT_EQ(select->getRows()[0].num, 1);
    select->callBackPopScene();
    frames(3);
    EXPECT_EQ(screen<LetterMakeStationalySelectScene>(), select) << "back does nothing during the tour";
}

// The overlay a check popup's tour adds over its frame, or none.
BubbleNodeLayer* tourOverlayOf(engine::Node* popup)
{
    // Only direct children are searched, and the first match is returned. The popup's own nodes
    // are skipped because the cast gives null for them.
    for (engine::Node* child : popup->getChildren())
        if (auto* overlay = dynamic_cast<BubbleNodeLayer*>(child))
            return overlay;
    return nullptr;
}

BarPointedFinger* fingerOf(engine::Node* overlay)
{
    for (engine::Node* child : overlay->getChildren())
        if (auto* finger = dynamic_cast<BarPointedFinger*>(child))
            return finger;
    return nullptr;
}

// Runs each check popup once during the tour and once after it. The second run is the control: it
// shows that the overlay and the raised button come from the tour and not from the popup.
TEST_F(LetterScreensServerTest, duringTheTourEachCheckPopupLiftsItsYesUnderTheFinger)
{
    struct Case {
        const char* name;
        // Holding the scene factories as functions lets both popups pass through the same checks,
        // though they share no common way of being opened.
        std::function<MyScene*(const SendLetterData&)> open;
    };
    const Case cases[] = {
        { "LetterMakeDestinationSelectCheckPopup",
            [](const SendLetterData& letter) { return LetterMakeDestinationSelectCheckPopup::scene(letter); } },
        { "LetterMakeStationalyCheckScene",
            [](const SendLetterData& letter) { return LetterMakeStationalyCheckScene::scene(letter); } },
    };
    SendLetterData letter;
    letter.recieveName = "リナ";
    letter.itemId = 41;
    letter.nowPage = 1;
    for (const Case& item : cases) {
        for (const bool tour : { true, false }) {
            SCOPED_TRACE(std::string(item.name) + (tour ? " in the tour" : " after it"));
            finishTutorial(!tour);
            show<engine::Node>(standIn("LetterBelow"));
            engine::Director::getInstance()->pushScene(item.open(letter));
            frames(30); // past the frame's scale-in and the finger's move
            ASSERT_EQ(runningName(), item.name);
            auto* layer = layerOf<PopupBaseScene>(engine::Director::getInstance()->getRunningScene());
            ASSERT_TRUE(layer);
            auto* frame = dynamic_cast<PopupBase*>(layer->getPopupNode());
            ASSERT_TRUE(frame && frame->getYesButton());
            engine::Node* yes = frame->getYesButton();
            BubbleNodeLayer* overlay = tourOverlayOf(layer);
            // After the tour there is no overlay to examine, so the round ends here; the checks
            // below would go through a null pointer.
            if (!tour) {
                EXPECT_FALSE(overlay) << "no dimming once the tour is done";
                EXPECT_LT(yes->getGlobalZOrder(), BubbleNodeLayer::kFloatZ);
                continue;
            }
            ASSERT_TRUE(overlay);
            EXPECT_TRUE(overlay->isVisible());
            EXPECT_GE(yes->getGlobalZOrder(), BubbleNodeLayer::kFloatZ) << "yes is lifted over the dimming";
            BarPointedFinger* finger = fingerOf(overlay);
            ASSERT_TRUE(finger);
            EXPECT_TRUE(finger->isVisible());
            // The finger's position is relative to its parent, while the button's centre is given
            // in world coordinates. Both have to be in the same space to be compared, and a
            // difference of one unit is allowed.
            const engine::Vec2 pointed = finger->getParent()->convertToWorldSpace(finger->getPosition());
            const engine::Vec2 centre = Layout::getGlobalPos(yes);
            EXPECT_NEAR(pointed.x, centre.x, 1) << "the finger is on yes";
            EXPECT_NEAR(pointed.y, centre.y, 1);
        }
    }
}

// Checks the three tabs from real server data, then follows a chosen partner into the letter and
// on to the stationery screen. The guild part uses another account, which belongs to a guild.
TEST_F(LetterScreensServerTest, theAddresseeTabsListTheServersFriendsGuildMembersAndPartner)
{
    // 2002 asks 3003 for friendship; 3003 consents: two accounts, one server.
    as(1002, 2002);
    post("friend/apply.php", VariantMap { { "friend_own_id_data", "1003" }, { "friend_avatar_id_data", "3003" } });
    as(1003, 3003);
    post("friend/consent.php", VariantMap { { "all_flg", "1" } });
    // The friends are downloaded only after the consent, and as 3003, so the row to expect is the
    // other side of the friendship, 2002.
    ASSERT_TRUE(run(FriendDownloadConnect::create()));

    LetterMakeDestinationSelectScene* layer = showAddressees();
    ASSERT_TRUE(layer);
    ASSERT_EQ(layer->rowsOf(LetterMakeDestinationSelectScene::Friends).size(), 1u);
    EXPECT_EQ(layer->rowsOf(LetterMakeDestinationSelectScene::Friends)[0].avatarId, 2002u);
    // Finding the text at position 0 means the line starts with it. The count of 1 is checked this
    // way while the limit after the slash is left open.
    EXPECT_EQ(counter(layer).rfind("フレンド数[1/", 0), 0u) << counter(layer);
    layer->callbackPartner();
    ASSERT_EQ(layer->getSelectTab(), LetterMakeDestinationSelectScene::Partner);
    ASSERT_EQ(layer->rowsOf(LetterMakeDestinationSelectScene::Partner).size(), 1u);
    EXPECT_EQ(layer->rowsOf(LetterMakeDestinationSelectScene::Partner)[0].avatarId, 2002u);
    EXPECT_EQ(counter(layer), "パートナー数[1/1]");

    layer->choose(0);
    ASSERT_TRUE(waitFor([] { return running<LetterMakeDestinationSelectCheckPopup>() != nullptr; }));
    // The letter is copied here because callbackYes leaves the popup, and the values are still
    // wanted apart from it.
    const SendLetterData letter = running<LetterMakeDestinationSelectCheckPopup>()->getLetter();
    EXPECT_EQ(letter.recieveOwnId, 1002u);
    EXPECT_EQ(letter.recieveAvatarId, 2002u);
    // A new letter starts on page 1 with no page stored yet, so an empty page map is a valid
    // state.
    EXPECT_EQ(letter.nowPage, 1);
    EXPECT_TRUE(letter.pages.empty());
    EXPECT_EQ(letter.sendAppearance.weapon, 0u);
    EXPECT_EQ(letter.recieveAppearance.weapon, 0u);
    running<LetterMakeDestinationSelectCheckPopup>()->callbackYes();
    ASSERT_TRUE(waitFor([] { return screen<LetterMakeStationalySelectScene>() != nullptr; }));
    EXPECT_EQ(screen<LetterMakeStationalySelectScene>()->getLetter().recieveAvatarId, 2002u);

    // A guild member sees the others of his guild, never himself.
    as(1101, 2101);
    layer = showAddressees();
    ASSERT_TRUE(layer);
    layer->callbackGuild();
    ASSERT_EQ(layer->getSelectTab(), LetterMakeDestinationSelectScene::Guild);
    ASSERT_EQ(layer->rowsOf(LetterMakeDestinationSelectScene::Guild).size(), 1u);
    EXPECT_EQ(layer->rowsOf(LetterMakeDestinationSelectScene::Guild)[0].avatarId, 2102u);
    // The player's own row is missing from the count too: one other member gives 1, not 2.
    EXPECT_EQ(counter(layer), "メンバー数[1/20]");
}

// A locked tab and an empty one behave differently: the first opens a popup and leaves the
// selection alone, the second is selected and shows its panel.
TEST_F(LetterScreensServerTest, aLockedTabShowsItsNoticeAndAnEmptyListItsShortcut)
{
    as(1001, 2001);
    // Guild is locked and partner open, so the two tabs tried below take the two different paths.
    openFeatures(0, 1);
    LetterMakeDestinationSelectScene* layer = showAddressees();
    ASSERT_TRUE(layer);
    EXPECT_TRUE(layer->getEmptyPanel()) << "no friends";
    layer->callbackGuild();
    ASSERT_TRUE(waitFor([] { return runningName() == "LetterMakeSystemNotUnlockPopup"; }));
    EXPECT_EQ(layer->getSelectTab(), LetterMakeDestinationSelectScene::Friends) << "the tab stays";
    EXPECT_EQ(LetterMakeSystemNotUnlockPopup::getText("ギルド"), "ギルド機能が開放されていません");
    // The notice is a scene pushed over the list; it is popped so that the list is running again
    // before the next tab is tried.
    engine::Director::getInstance()->popScene();
    frames(2);
    layer->callbackPartner();
    EXPECT_EQ(counter(layer), "パートナー数[0/1]");
    EXPECT_TRUE(layer->getEmptyPanel());
    layer->callBackPopScene();
    ASSERT_TRUE(waitFor([] { return screen<LetterTopScene>() != nullptr; }));
}

// Follows one sheet from the list through its check to the editor, then empties the player's items
// to see both stationery lists without rows.
TEST_F(LetterScreensServerTest, theStationeryListsOnlyStationeryByItsOrderAndItsCheckNeverGoesBelowZero)
{
    as(1001, 2001);
    ASSERT_TRUE(run(LetterDownloadConnect::create()));
    SendLetterData letter;
    letter.recieveAvatarId = 2002;
    letter.nowPage = 1;
    // The screen is opened with a letter already addressed, which skips the addressee step.
    auto* select = show<LetterMakeStationalySelectScene>(LetterMakeStationalySelectScene::scene(letter));
    ASSERT_TRUE(select);
    ASSERT_EQ(select->getRows().size(), 2u);
    EXPECT_EQ(select->getRows()[0].item_id, 41u);
    EXPECT_EQ(select->getRows()[1].item_id, 42u);
    EXPECT_FALSE(select->getEmptyPanel());
    select->choose(1);
    ASSERT_TRUE(waitFor([] { return running<LetterMakeStationalyCheckScene>() != nullptr; }));
    auto* check = running<LetterMakeStationalyCheckScene>();
    EXPECT_EQ(check->getOwned(), 1);
    EXPECT_EQ(check->getLetter().itemId, 42u);
    EXPECT_EQ(check->getLetter().bgId, 2u) << "the first background of the store's order";
    check->callbackYes();
    ASSERT_TRUE(waitFor([] { return screen<LetterMakeEditTopScene>() != nullptr; }));
    EXPECT_EQ(UserItem::getInstance()->getNum(42), 1) << "nothing is spent before the send";

    // One sheet is taken off and the result is held at zero: 3 gives "2", 1 gives "0", and both 0
    // and -4 stay at "0".
    const std::pair<std::int32_t, const char*> counts[] = { { 3, "2" }, { 1, "0" }, { 0, "0" }, { -4, "0" } };
    for (const auto& [owned, after] : counts)
        EXPECT_EQ(LetterMakeStationalyCheckScene::afterUseText(owned), after) << owned;

    // Dropping the item singleton takes away everything the player holds, so the screens shown
    // from here on find no stationery.
    UserItem::delInstance();
    auto* empty = show<LetterMakeStationalySelectScene>(LetterMakeStationalySelectScene::scene(letter));
    ASSERT_TRUE(empty && empty->getEmptyPanel());
    // Back drops the addressee: a fresh addressee screen on the friends tab.
    empty->callBackPopScene();
    ASSERT_TRUE(waitFor([] {
        auto* addressees = screen<LetterMakeDestinationSelectScene>();
        return addressees && addressees->getSection() == 3;
    }));
    EXPECT_EQ(screen<LetterMakeDestinationSelectScene>()->getSelectTab(), LetterMakeDestinationSelectScene::Friends);
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
    auto* owned = show<LetterHaveStationeryListScene>(LetterHaveStationeryListScene::scene());
    ASSERT_TRUE(owned && owned->getEmptyPanel());
    EXPECT_TRUE(owned->getRows().empty());
}

// The choice is tested as a plain function from a letter, an item and its backgrounds to a new
// letter, without any screen.
TEST_F(LetterScreensServerTest, thePickedStationeryKeepsABackgroundOrTakesTheFirst)
{
    UserItemData item;
    item.item_id = 41;
    // The image id differs from the item id on purpose of the check: were the two swapped in the
    // letter, 41 and 141 would show it.
    item.img_id = 141;
    struct Case {
        std::uint32_t bgId;
        std::vector<std::uint32_t> backgrounds;
        std::uint32_t expected;
    };
    // A background id of 0 means none is picked yet. Then the first in the list is taken, 7 from {
    // 7, 3 }, not the lowest. A picked 5 stays even though the list holds only 7, an empty list
    // leaves 0, and a first entry of 0 is taken as it is.
    const Case cases[] = { { 0, { 7, 3 }, 7 }, { 5, { 7 }, 5 }, { 0, {}, 0 }, { 0, { 0, 3 }, 0 } };
    for (const Case& item2 : cases) {
        SendLetterData letter;
        letter.bgId = item2.bgId;
        const SendLetterData chosen = LetterMakeStationalySelectScene::chooseStationery(letter, item, item2.backgrounds);
        EXPECT_EQ(chosen.bgId, item2.expected);
        EXPECT_EQ(chosen.itemId, 41u);
        EXPECT_EQ(chosen.stationeryImgId, 141u);
    }
}

TEST_F(LetterScreensServerTest, theExchangesOpenByTheFeaturesAndTheGuild)
{
    struct Case {
        int guildState;
        bool inGuild;
        int partnerState;
        bool guild;
        bool partner;
    };
    // The guild exchange needs both the feature and a guild: the second case lacks the guild, the
    // third the feature. The partner exchange follows its feature alone, and the friend exchange
    // is open in all three cases.
    const Case cases[] = { { 1, true, 1, true, true }, { 1, false, 1, false, true }, { 0, true, 0, false, false } };
    for (const Case& item : cases) {
        openFeatures(item.guildState, item.partnerState);
        UserGuild::getInstance()->setData(VariantMap { { "guild_id", item.inGuild ? 71 : 0 } });
        EXPECT_TRUE(LetterMakeTradeSelectScene::isUsable(LetterMakeTradeSelectScene::FriendExchange));
        EXPECT_EQ(LetterMakeTradeSelectScene::isUsable(LetterMakeTradeSelectScene::GuildExchange), item.guild);
        EXPECT_EQ(LetterMakeTradeSelectScene::isUsable(LetterMakeTradeSelectScene::PartnerExchange), item.partner);
    }
    // The state of the last case still holds here, so the guild and partner exchanges are locked;
    // their buttons must be present all the same.
    engine::Director::getInstance()->pushScene(LetterMakeTradeSelectScene::scene());
    frames(2);
    auto* choice = running<LetterMakeTradeSelectScene>();
    ASSERT_TRUE(choice && choice->getBase());
    // Each exchange stands within the frame, below its title.
    const engine::Size frame = choice->getBase()->getContentSize();
    for (const auto exchange : { LetterMakeTradeSelectScene::FriendExchange, LetterMakeTradeSelectScene::GuildExchange,
             LetterMakeTradeSelectScene::PartnerExchange }) {
        engine::Node* button = choice->getButton(exchange);
        ASSERT_TRUE(button) << int(exchange);
        // Half the height either side of the position gives the button's edges. The upper one has
        // to stay 30 below the frame's top, the lower one must not fall under its bottom.
        EXPECT_LE(button->getPositionY() + button->getContentSize().height / 2, frame.height - 30) << int(exchange);
        EXPECT_GE(button->getPositionY() - button->getContentSize().height / 2, 0) << int(exchange);
    }
}

// The labels' texts below the node, in tree order.
void textsBelow(engine::Node* node, std::vector<std::string>& out)
{
    if (auto* label = dynamic_cast<engine::Label*>(node))
        out.push_back(label->getString());
    for (engine::Node* child : node->getChildren())
        textsBelow(child, out);
}

// Presses each locked exchange and reads the notice before, during and after the touch. One touch
// ends normally and the other is cancelled, as both have to hide the notice again.
TEST_F(LetterScreensServerTest, aLockedExchangeShowsItsUnlockRankOnlyWhilePressed)
{
    // The notice gets its ranks through this hook, which is pointed at the levels openFeatures
    // stores. It is static and would outlast the test, so it is cleared at the end.
    PopViewScene::setUnlockRankSource([](std::uint8_t kind) { return UserUnlockSystem::getInstance()->getUnlockRank(kind); });
    openFeatures(0, 0);
    engine::View* view = screenView();
    show<engine::Node>(standIn("LetterBelow"));
    engine::Director::getInstance()->pushScene(LetterMakeTradeSelectScene::scene());
    frames(30); // past the frame's scale-in
    auto* choice = running<LetterMakeTradeSelectScene>();
    ASSERT_TRUE(choice && choice->getMiniFrame());
    struct Case {
        LetterMakeTradeSelectScene::Exchange exchange;
        const char* rank;
        bool cancelled;
    };
    const Case cases[] = { { LetterMakeTradeSelectScene::GuildExchange, "Rank10", false },
        { LetterMakeTradeSelectScene::PartnerExchange, "Rank20", true } };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.rank);
        engine::Node* button = choice->getButton(item.exchange);
        ASSERT_TRUE(button);
        // Touches arrive in screen coordinates while the button's centre is in world coordinates,
        // so the point is converted before it is used.
        const engine::Vec2 at = view->convertWorldToScreen(Layout::getGlobalPos(button));
        // The notice has to be hidden before each press; in the second round this also shows that
        // the first touch left nothing behind.
        EXPECT_EQ(choice->getMiniFrame()->getOpacity(), 0);
        // The same touch id is used to begin and to finish, so the view can match the two as one
        // finger.
        view->handleTouchBegan(3, at);
        frames(2);
        EXPECT_EQ(choice->getMiniFrame()->getOpacity(), 255) << "the notice shows while the finger is down";
        std::vector<std::string> texts;
        textsBelow(choice->getMiniFrame(), texts);
        EXPECT_NE(std::find(texts.begin(), texts.end(), item.rank), texts.end());
        if (item.cancelled)
            view->handleTouchCancelled(3, at);
        else
            view->handleTouchEnded(3, at);
        frames(3);
        EXPECT_EQ(choice->getMiniFrame()->getOpacity(), 0) << "and goes when it is lifted or cancelled";
        EXPECT_EQ(runningName(), "LetterMakeTradeSelectScene") << "a locked exchange opens nothing";
    }
    PopViewScene::setUnlockRankSource(nullptr);
}

TEST_F(LetterScreensServerTest, discardingEmptiesThePagesAndKeepsTheRest)
{
    SendLetterData letter;
    letter.title = "件名";
    letter.recieveAvatarId = 2002;
    letter.itemId = 41;
    letter.bgId = 2;
    // Pages are keyed by their number, counting from 1. Starting on page 2 makes the return to
    // page 1 visible in the result.
    letter.pages[1].text = "一";
    letter.pages[2].text = "二";
    letter.nowPage = 2;
    const SendLetterData discarded = LetterMakeDestructionPopup::discardPages(letter);
    EXPECT_TRUE(discarded.pages.empty());
    EXPECT_EQ(discarded.nowPage, 1);
    EXPECT_EQ(discarded.title, "件名");
    EXPECT_EQ(discarded.recieveAvatarId, 2002u);
    EXPECT_EQ(discarded.itemId, 41u);
    EXPECT_EQ(discarded.bgId, 2u);

    const std::pair<std::uint8_t, const char*> notices[] = { { 6, "手紙を送信しました" },
        { 8, "メッセージに使用できない文字が\n含まれています" }, { 0, "" } };
    // The code is a std::uint8_t, which a stream prints as a character; the cast makes a failure
    // message show the number.
    for (const auto& [code, text] : notices)
        EXPECT_EQ(LetterMakeChangeEndPopup::noticeFor(code).text, text) << int(code);
}

} // namespace
