// The co-op lesson's waiting room against the stand-in server: the quest
// entry's free join opens it (installed at start-up) with the player and the
// lesson's partner paired and ready, its waiting socket joined to the
// lesson's room; the guide's talk points at the pair icon and the start
// button, whose tap opens the lesson battle's download; a skip reports the
// lesson done and opens the stage map, whatever the report's outcome; and a
// second device searching rooms meanwhile never lands in the lesson's room.

#include "quest/QuestMatchingTestSupport.h"
#include "quest/QuestRoomDevices.h"
#include "quest/QuestRoomSockets.h"
#include "quest/QuestWaitingRoomFigures.h"

#include "tutorial/battle/TutorialBattleDownloadScene.h"
#include "tutorial/lessons/TutorialCoopLessonScreens.h"
#include "tutorial/lessons/coop/QuestTutorialEachStartingWaitScene.h"

#include "avatar/NpcMessageWindow.h"
#include "battle/engine/BattleRoom.h"
#include "battle/BattleStateDrop.h"
#include "battle/requests/BattleUtil.h"
#include "quest/requests/QuestMatchingSearchRoom.h"
#include "quest/requests/QuestMatchingSearchRoomScene.h"
#include "quest/requests/QuestMatchingTutorialDownload.h"
#include "quest/screens/QuestEntryScene.h"
#include "quest/data/QuestEntrySceneTable.h"
#include "quest/screens/QuestMatchingErrorPopup.h"
#include "quest/screens/QuestStageSelectScene.h"
#include "quest/screens/QuestStartWaitMenu.h"
#include "room/screens/RoomAvatar.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/tours/TutorialEachUpdate.h"
#include "ui/BarPointedArrow.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/PopupBase.h"
#include "ui/PopupBaseScene.h"
#include "ui/PopupError.h"

#include "engine/Director.h"
#include "engine/View.h"
#include "engine/ui/Button.h"

#include "support/TourPoints.h"

#include <gtest/gtest.h>

#include <string>

using namespace questtest;

namespace {

using support::centreOf;
using support::floated;
using support::pointOf;

// The same id is put into the define table in SetUp and expected back as each_id in the report, so
// the two cannot drift apart.
constexpr std::int64_t kCoopLesson = 4;
constexpr std::uint32_t kPartner = 9101;
// The room's name carries the player's own id. The tests match it exactly, both in the room and in
// the socket's joinRoom events.
const std::string kLessonRoom = "lesson" + std::to_string(kHost);

// Drives the lesson's room from the player's device, with the waiting sockets open beside it. Each
// test comes in through lessonRoom(), reads the guide through talk(), and judges the outcome by
// the running scene together with the server's log of posts and socket events.
class TutorialCoopLessonRoomServerTest : public QuestRoomDevicesFixture {
protected:
    void SetUp() override
    {
        QuestRoomDevicesFixture::SetUp();
        // The sockets need the server that the base SetUp provides, so they are opened after it.
        m_sockets.open(server(), "VelmoraCoopLessonTest/1.0");
        giveWaitingRoomFigures(kHost, "アオイ");
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_QUEST_KIND_MAIN", kMain },
            { "DEF_TUTORIAL_EACH_COOP_BATTLE", kCoopLesson }, { "DEF_CHAT_ROOM_KIND_NONE", 0 },
            { "DEF_CHAT_ROOM_KIND_BATTLE_WAIT", kBattleWaitChat } });
        // A flag of 0 marks no single lesson as done, so the coming free join meets a player who
        // still has this one ahead.
        ASSERT_TRUE(UserTutorialData::writeData({ { "tutorial_each_flg", 0 } }));
        // The battle's map is shared by the whole process, so it is emptied before the hook can
        // fill it.
        BattleUtil::getInstance()->setTutorialMap({});
        TutorialCoopLessonScreens::install();
        QuestStageSelectScene::install();
    }
    void TearDown() override
    {
        // These registrations are static and would open the lesson's screens in the next test too.
        // They are taken back before the scenes are unwound.
        QuestEntryScene::setLessonRoomScene(nullptr);
        SceneTable::setBuilder(SceneTable::Screen::QuestStageSelect, nullptr);
        QuestEntrySceneTable::setBuilder(QuestEntrySceneTable::Screen::StageSelect, nullptr);
        QuestEntrySceneTable::setBuilder(QuestEntrySceneTable::Screen::StageSelectSpecialEvent, nullptr);
        QuestMatchingTutorialDownload::setTutorialDataHandler(nullptr);
        // The teardown goes from the users to what they use: the pushed scenes leave first and get
        // a step to do so, then the other devices and the root's children go, and after that the
        // sockets close.
        engine::Director::getInstance()->popToRootScene();
        step();
        dropDevices();
        if (engine::Scene* running = runningScene())
            running->removeAllChildren();
        m_sockets.close();
        // The lesson room's download leaves the battle's quest in the battle
        // state; the next test of the process starts with none.
        battletest::dropBattleState();
        QuestRoomDevicesFixture::TearDown();
    }

    // The quest entry's free join, the lesson's room at the root.
    static QuestTutorialEachStartingWaitScene* lessonRoom(engine::Node* screen)
    {
        // With no entry there is nothing to join from, and the null goes back to the caller, whose
        // ASSERT_NE reports it.
        QuestEntryScene* entry = QuestEntryScene::addNowScene(screen, kMain);
        if (!entry)
            return nullptr;
        step(2);
        entry->transitionFree(nullptr);
        QuestTutorialEachStartingWaitScene* room = nullptr;
        // The room is looked up afresh on each pass and counts only at depth 1, when no pushed
        // scene lies over the root. isJoined() holds the wait until the join has gone through, not
        // merely until the node exists.
        waitFor([&] {
            step();
            room = depth() == 1 ? childOf<QuestTutorialEachStartingWaitScene>(runningScene()) : nullptr;
            return room && room->isJoined();
        });
        return room;
    }
    static NpcMessageWindow* talk(QuestTutorialEachStartingWaitScene* room)
    {
        // Null covers both a room without an overlay and an overlay without a window, so the call
        // can be polled before the talk has opened and after it has closed.
        return room->getOverlay() ? childOf<NpcMessageWindow>(room->getOverlay()) : nullptr;
    }
    static void tapAside()
    {
        support::touchAside();
        step(2);
    }
    static bool socketJoined(const std::string& roomName)
    {
        // Searches the events the server has received so far. It stays true once a join with that
        // name has arrived, so it can be polled with waitFor.
        for (const auto& [event, payload] : received("battleWait"))
            if (event == "joinRoom" && ServerResponse::getString(payload, "room_name", "") == roomName)
                return true;
        return false;
    }

private:
    QuestRoomSockets m_sockets;
};

TEST_F(TutorialCoopLessonRoomServerTest, TheFreeJoinOpensTheLessonRoomWhoseTalkLeadsToTheStartAndTheBattleDownload)
{
    QuestTutorialEachStartingWaitScene* room = lessonRoom(screen());
    ASSERT_NE(room, nullptr);
    BattleRoom* battleRoom = room->getRoom();
    EXPECT_EQ(battleRoom->getRoomName(), kLessonRoom);
    // The player is first and the partner second in the order, and both carry the same pair id, so
    // they form one pair rather than two players side by side.
    EXPECT_EQ(battleRoom->getOrderId(kHost), 1);
    EXPECT_EQ(battleRoom->getOrderId(kPartner), 2);
    EXPECT_EQ(battleRoom->getPairId(kHost), battleRoom->getPairId(kPartner));
    RoomAvatar* partner = room->findAvatar(kPartner);
    ASSERT_NE(partner, nullptr);
    EXPECT_TRUE(partner->getReadyFlg());
    EXPECT_TRUE(room->getMyAvatar()->getReadyFlg());
    EXPECT_LT(room->getMyAvatar()->getPositionX(), partner->getPositionX()) << "the player left, the partner right";
    auto* scene = dynamic_cast<MyScene*>(runningScene());
    ASSERT_NE(scene, nullptr);
    // The key lock is checked on the scene itself, since the room is only a child of it.
    EXPECT_TRUE(scene->isKeyLocked());
    // The room's waiting socket joins the lesson's room, as a real room's does.
    ASSERT_TRUE(waitFor([] { return socketJoined(kLessonRoom); }));

    ASSERT_TRUE(waitFor([&] { return talk(room) != nullptr; }));
    NpcMessageWindow* window = talk(room);
    engine::Node* start = room->getMenu()->getPushBattleStart();
    // The icon hangs below the avatar's plate, so it is found in two steps. A missing plate gives
    // a null icon, which the assertion below catches together with a missing start button.
    engine::Node* plate = room->getMyAvatar()->getChildByTag(RoomCommon::kPlateTag);
    engine::Node* icon = plate ? plate->getChildByTag(RoomCommon::kTeamIconTag) : nullptr;
    ASSERT_TRUE(start && icon);
    // Under the talk the start button takes no tap.
    press(start);
    step(5);
    // The same room object must still be there after five steps. A comparison by type alone would
    // also accept a room that had been reopened.
    EXPECT_EQ(childOf<QuestTutorialEachStartingWaitScene>(runningScene()), room);
    EXPECT_FALSE(room->hasLeft());
    // Taps on until the window's index reaches 2, where the talk points at the pair icon. Counting
    // by index rather than by taps allows for a tap that only completes a text.
    while (window->getIndex() < 2u)
        tapAside();
    EXPECT_TRUE(floated(icon));
    EXPECT_TRUE(room->getArrow()->isVisible());
    // One more tap moves the highlight: the icon sinks back and the start button is lifted in its
    // place.
    tapAside();
    EXPECT_FALSE(floated(icon));
    EXPECT_TRUE(floated(start));
    // The arrow gets thirty steps to reach its new target before its place is compared, within
    // half a unit.
    step(30);
    EXPECT_NEAR(pointOf(room->getArrow()).x, centreOf(start).x, 0.5f);
    // The talk counts as over when the window is gone or has been taken from its parent.
    while (talk(room) && talk(room)->getParent())
        tapAside();
    step(30);
    // With the talk closed the arrow gives way to the finger, which points at the same button.
    EXPECT_FALSE(room->getArrow()->isVisible());
    EXPECT_TRUE(room->getFinger()->isVisible());
    EXPECT_NEAR(pointOf(room->getFinger()).x, centreOf(start).x, 0.5f);

    press(start);
    // The second press comes while the first is already opening the download. The root must still
    // end up as the download scene.
    press(start);
    ASSERT_TRUE(rootIs(TutorialBattleDownloadScene::kSceneName));
    ASSERT_TRUE(waitFor([] { return !httpLog(TutorialBattleDownloadScene::kPath).empty(); }));
    EXPECT_EQ(ServerResponse::getString(postedParams(TutorialBattleDownloadScene::kPath), "tutorial_kind", ""), "1");
    // An empty log here separates this way out from the skip, which does report the lesson.
    EXPECT_TRUE(httpLog(TutorialEachUpdate::kPath).empty()) << "a played lesson is reported after its battle";
}

TEST_F(TutorialCoopLessonRoomServerTest, ASkipReportsTheLessonAndOpensTheStageMapWhateverTheReportsOutcome)
{
    // Both rounds make the same journey. They differ only in the scripted fault and in the error
    // popup that has to be declined.
    for (const bool fails : { false, true }) {
        SCOPED_TRACE(fails ? "failed report" : "report");
        // Each round expects exactly one report in the log, so the first round's posts must not be
        // counted in the second.
        ASSERT_TRUE(control("POST", "reset").count("ok"));
        ASSERT_TRUE(UserTutorialData::writeData({ { "tutorial_each_flg", 0 } }));
        // The first round ends on the stage map, so the second needs a new root from which to
        // enter.
        engine::Director::getInstance()->replaceRootScene(MyScene::create());
        step(2);
        QuestTutorialEachStartingWaitScene* room = lessonRoom(runningScene());
        ASSERT_NE(room, nullptr);
        ASSERT_TRUE(waitFor([&] { return talk(room) != nullptr; }));
        step(20);
        // The fault is set once the room is open and names the report's path, so entering the room
        // is not affected and only the report gets code 902.
        if (fails)
            addFault(R"({"path":"tutorial/tutorial_each_update_common.php","fault":"answer","answer":{"code":902}})");
        press(talk(room)->getSkipButton());
        // The skip does not act at once. It first opens a question, and its yes button sends the
        // report.
        ASSERT_TRUE(waitFor([] { return runningScene() && runningScene()->getChildByTag(PopupBaseScene::kSceneTag); }));
        step(20);
        auto* question = dynamic_cast<PopupBaseScene*>(runningScene()->getChildByTag(PopupBaseScene::kSceneTag));
        ASSERT_NE(question, nullptr);
        press(dynamic_cast<PopupBase*>(question->getPopupNode())->getYesButton());
        if (fails) {
            ASSERT_TRUE(waitFor([] { return topPopup<PopupError>() != nullptr; }));
            step(20);
            // The no button declines the retry, so the report is not sent again and the count
            // below stays at one.
            press(dynamic_cast<PopupBase*>(topPopup<PopupError>()->getPopupNode())->getNoButton());
        }
        ASSERT_TRUE(waitFor([] { return depth() == 1 && childOf<QuestStageSelectScene>(runningScene()); }));
        EXPECT_EQ(httpLog(TutorialEachUpdate::kPath).size(), 1u);
        EXPECT_EQ(ServerResponse::getIVal(postedParams(TutorialEachUpdate::kPath), "each_id", 0), kCoopLesson);
        // A skipped lesson must not load its battle, so the download's path has no request.
        EXPECT_TRUE(httpLog(TutorialBattleDownloadScene::kPath).empty());
    }
}

TEST_F(TutorialCoopLessonRoomServerTest, ASecondDeviceSearchingRoomsMeanwhileNeverLandsInTheLessonRoom)
{
    QuestTutorialEachStartingWaitScene* room = lessonRoom(screen());
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(waitFor([] { return socketJoined(kLessonRoom); }));

    // The second device runs with its own director. The first callback switches to the guest's
    // avatar and the second back to the host's, so the two players' data do not mix.
    support::ClientDirector& other = device([] { asAvatar(kGuest); }, [] { asAvatar(kHost); });
    // A free search, and one by the lesson room's name.
    other.run([] { engine::Director::getInstance()->pushScene(QuestMatchingSearchRoomScene::sceneFreeJoin(kMain)); });
    // The first search has to end in its error popup before the next one starts.
    ASSERT_TRUE(waitFor([&] { return childOf<QuestMatchingErrorPopup>(other.director()->getRunningScene()); }));
    other.run([] {
        // Going back to the root removes the first popup. Otherwise the later wait for a popup
        // could be met by the old one.
        engine::Director::getInstance()->popToRootScene();
        engine::Director::getInstance()->pushScene(
            QuestMatchingSearchRoomScene::sceneSpecifyJoin(kMain, kLessonRoom, 1, 999, false));
    });
    // Two logged searches show that the second request has really gone out, so the popup awaited
    // next belongs to the search by name.
    ASSERT_TRUE(waitFor([] { return httpLog(QuestMatchingSearchRoom::kPath).size() == 2; }));
    ASSERT_TRUE(waitFor([&] { return childOf<QuestMatchingErrorPopup>(other.director()->getRunningScene()); }));
    EXPECT_EQ(waitingRoomOf(other.director()), nullptr);
    // Both posts must carry the guest's id. This proves that the searches came from the second
    // device and not from the host.
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(ServerResponse::getString(postedParams(QuestMatchingSearchRoom::kPath, i), "avatar_id", ""),
            std::to_string(kGuest));
    // Counts the joins of any room, not just the lesson's, so a guest who landed elsewhere would
    // show up too.
    std::size_t joins = 0;
    for (const auto& [event, payload] : received("battleWait"))
        joins += event == "joinRoom" ? 1 : 0;
    EXPECT_EQ(joins, 1u) << "only the lesson's own room joined its waiting socket";
    // The player's own room is still the same object, undisturbed by the two searches.
    EXPECT_EQ(childOf<QuestTutorialEachStartingWaitScene>(runningScene()), room);
}

} // namespace
