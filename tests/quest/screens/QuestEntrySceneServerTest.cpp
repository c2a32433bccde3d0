// The quest entry popup against the stand-in server: the three joins (a
// free and a friend search, and the room number typed on the number pad,
// searched by key), the closed back key on a main quest, the cooperative
// lesson (its talk and pointers by taps, the free join that sends the
// lesson's battle download instead of a search, the skip and its report),
// and the waiting room's room-number widget.

#include "quest/QuestMatchingTestSupport.h"

#include "data/Database.h"
#include "quest/requests/QuestMatchingSearchRoomScene.h"
#include "quest/requests/QuestMatchingTutorialDownload.h"
#include "quest/screens/PassInput.h"
#include "quest/screens/QuestEntryScene.h"
#include "quest/screens/QuestPassInputScene.h"
#include "quest/screens/QuestPassViewButton.h"
#include "avatar/NpcMessageWindow.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/tours/TutorialEachTextDownload.h"
#include "tutorial/tours/TutorialEachUpdate.h"
#include "ui/BarPointedArrow.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/Layout.h"
#include "ui/PopupBase.h"
#include "ui/PopupBaseScene.h"
#include "ui/PopupError.h"

#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/View.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include "support/TourPoints.h"

#include <gtest/gtest.h>

using namespace questtest;

namespace {

using support::centreOf;
using support::floated;
using support::pointOf;

// Serves as the define for the cooperative lesson, as the finished value in the stored record and
// as the each_id expected in the report. The talk test also compares the posted tutorial_flg with
// the literal "4", so a new value has to be changed there as well.
constexpr std::int64_t kCoopLesson = 4;

class QuestEntrySceneServerTest : public QuestRoadFixture {
protected:
    // The base fixture goes first, then the defines, then the database and its table, and the
    // lesson record last, since lessonDone asserts that its write succeeds.
    void SetUp() override
    {
        QuestRoadFixture::SetUp();
        VariantMap define { { "DEF_QUEST_KIND_MAIN", kMain }, { "DEF_QUEST_KIND_GUILD", kGuild },
            { "DEF_QUEST_KIND_SPECIAL_EVENT_EXTRA", kSpecialExtra },
            { "DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION", kSpecialArea },
            { "DEF_QUEST_KIND_SPECIAL_EVENT_RAID", kSpecialRaid },
            { "DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI", kSpecialMulti },
            { "DEF_TUTORIAL_EACH_COOP_BATTLE", kCoopLesson }, { "DEF_CHAT_ROOM_KIND_NONE", 0 } };
        DefineUtil::getInstance()->setDefineContents(define);
        Database* database = Database::createInstance(kHost);
        ASSERT_TRUE(database);
        ASSERT_TRUE(database->execQuery("create table simple_table (file_name text primary key, data text)"));
        // The lesson counts as finished by default, so a test that wants it must call
        // lessonDone(false) before it opens the popup.
        lessonDone(true);
    }
    void TearDown() override
    {
        // The scene factory is static and outlives a test. One test installs a lambda that holds a
        // reference to its local counter, so the factory is cleared before another test could run
        // it.
        QuestEntryScene::setLessonRoomScene(nullptr);
        engine::Director::getInstance()->popToRootScene();
        step();
        QuestRoadFixture::TearDown();
    }

    // Stores 4 for a finished lesson and 0 for an open one. The assertion returns from this helper
    // alone: the caller runs on, with the test already marked as failed.
    static void lessonDone(bool done)
    {
        ASSERT_TRUE(UserTutorialData::writeData({ { "tutorial_each_flg", done ? int(kCoopLesson) : 0 } }));
    }
    // ASSERT macros need a void function, so a missing popup is recorded with EXPECT and returned
    // as null, and the caller asserts on it. The two frames let the popup settle before it is
    // used.
    QuestEntryScene* open(std::uint8_t kind)
    {
        QuestEntryScene* popup = QuestEntryScene::addNowScene(screen(), kind);
        EXPECT_NE(popup, nullptr);
        step(2);
        return popup;
    }
    // Walks the whole tree below the popup and returns the first sprite with the tag, or null. The
    // walk does not stop at a match, so the check on found keeps a later one from replacing it.
    // Nodes of other types with the same tag are passed over.
    static engine::Node* button(QuestEntryScene* popup, int tag)
    {
        engine::Node* found = nullptr;
        Layout::nodeChildrenRunFunc(popup, [&](engine::Node* node) {
            if (!found && node->getTag() == tag && dynamic_cast<engine::Sprite*>(node))
                found = node;
        });
        return found;
    }
};

TEST_F(QuestEntrySceneServerTest, TheFreeAndFriendJoinsSearchAndTheBackKeyDoesNothingOnAMainQuest)
{
    QuestEntryScene* popup = open(kMain);
    ASSERT_NE(popup, nullptr);
    // Holds the popup past its own closing: the last line of the test reads its parent after
    // callBackPopScene has taken it off the screen.
    const engine::RefPtr<QuestEntryScene> keep(popup);
    EXPECT_FALSE(popup->isLessonActive());
    for (int tag : { QuestEntryScene::kFreeTag, QuestEntryScene::kFriendTag, QuestEntryScene::kLockTag })
        ASSERT_NE(button(popup, tag), nullptr) << tag;
    engine::Director::getInstance()->getView()->handleKeyReleased(engine::KeyCode::Back);
    step(2);
    EXPECT_EQ(popup->getParent(), screen()) << "the back key does nothing";
    EXPECT_TRUE(httpLog(QuestMatchingTutorialDownload::kPath).empty()) << "no lesson, no request";

    // The join handlers are called directly, without a tap, so this test covers what they request
    // and not whether the buttons can be reached.
    popup->transitionFree(nullptr);
    ASSERT_TRUE(waitFor([] { return httpLog("battle/matching/search_room.php").size() == 1; }));
    EXPECT_EQ(ServerResponse::getString(postedParams("battle/matching/search_room.php"), "friend_flg", ""), "0");
    // Goes back to the map under the popup, so that the friend join starts from the same place as
    // the free join did. The request log is not cleared, which is why the second search is awaited
    // as a count of 2 and read at index 1.
    engine::Director::getInstance()->popToRootScene();
    step(2);
    popup->transitionFriend(nullptr);
    ASSERT_TRUE(waitFor([] { return httpLog("battle/matching/search_room.php").size() == 2; }));
    EXPECT_EQ(ServerResponse::getString(postedParams("battle/matching/search_room.php", 1), "friend_flg", ""), "1");
    engine::Director::getInstance()->popToRootScene();
    step(2);
    popup->callBackPopScene(nullptr);
    EXPECT_EQ(popup->getParent(), nullptr);
}

TEST_F(QuestEntrySceneServerTest, TheDesignatedJoinSearchesByTheTypedNumber)
{
    QuestEntryScene* popup = open(kMain);
    ASSERT_NE(popup, nullptr);
    // Pushed screens are dropped before the number pad comes.
    push(namedScene("Pushed"));
    popup->transitionDesignation(nullptr);
    step(2);
    // Two scenes are the map and the number pad. Had the screen pushed above stayed, the depth
    // would be 3.
    EXPECT_EQ(depth(), 2u);
    auto* input = dynamic_cast<QuestPassInputScene*>(runningScene()->getChildByName("QuestPassInputScene"));
    ASSERT_NE(input, nullptr);
    PassInput* pad = input->getPassInput();
    for (int key : { 1, 2, 3, 4 })
        pad->pressKey(key);
    pad->pressKey(PassInput::kEnterTag);
    step(2);
    EXPECT_EQ(depth(), 2u) << "four digits do not enter";
    // The refused enter leaves the digits in place. Delete turns "1234" into "123", then 4 and 5
    // make "12345", and the 9 that follows is dropped because five digits are the limit.
    pad->pressKey(PassInput::kDeleteTag);
    for (int key : { 4, 5 })
        pad->pressKey(key);
    pad->pressKey(9);
    EXPECT_EQ(pad->getNumber(), "12345");
    pad->pressKey(PassInput::kEnterTag);
    ASSERT_TRUE(waitFor([] { return httpLog("battle/matching/search_room.php").size() == 1; }));
    EXPECT_EQ(ServerResponse::getString(postedParams("battle/matching/search_room.php"), "room_key", ""), "12345");
}

TEST_F(QuestEntrySceneServerTest, DuringTheLessonFreeJoinStartsTheLessonsBattleInsteadOfASearch)
{
    lessonDone(false);
    int rooms = 0;
    // Stands in for the lesson's room and counts how often it is built, so that a second room from
    // the repeated call below would show.
    QuestEntryScene::setLessonRoomScene([&rooms] {
        ++rooms;
        return namedScene("QuestTutorialEachStartingWaitScene");
    });
    QuestEntryScene* popup = open(kMain);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isLessonActive());
    // Called twice in a row, as by a double tap: the second call must neither build another room
    // nor send another download.
    popup->transitionFree(nullptr);
    popup->transitionFree(nullptr);
    EXPECT_TRUE(rootIs("QuestTutorialEachStartingWaitScene"));
    EXPECT_EQ(rooms, 1);
    EXPECT_EQ(httpLog(QuestMatchingTutorialDownload::kPath).size(), 1u);
    EXPECT_TRUE(httpLog("battle/matching/search_room.php").empty());

    // Not a main quest: no lesson, whatever the record says.
    EXPECT_FALSE(QuestEntryScene::create(kGuild)->isLessonActive());
}

// The lesson's talk of the stand-in's texts (seven messages) over the popup.
class QuestEntryLessonTest : public QuestEntrySceneServerTest {
protected:
    // The base SetUp marks the lesson as done, so it has to run before the record is set back to
    // open.
    void SetUp() override
    {
        QuestEntrySceneServerTest::SetUp();
        lessonDone(false);
        QuestEntryScene::setLessonRoomScene([] { return namedScene("QuestTutorialEachStartingWaitScene"); });
    }

    // The popup with the talk's first message showing.
    QuestEntryScene* openTalk()
    {
        // Returns null when the popup is missing or the talk does not come in time. The texts are
        // downloaded, hence the wait rather than a fixed number of frames.
        QuestEntryScene* popup = open(kMain);
        if (!popup || !waitFor([&] { return talk(popup) != nullptr; }))
            return nullptr;
        // Lets the opening animation run out, since a tap lands on a button as it is drawn at that
        // moment.
        step(20);
        return popup;
    }
    // Null as long as the popup has no overlay or the overlay holds no message window, so it can
    // be polled while the texts load.
    static NpcMessageWindow* talk(QuestEntryScene* popup)
    {
        return popup->getLessonOverlay() ? childOf<NpcMessageWindow>(popup->getLessonOverlay()) : nullptr;
    }
    // A tap on the screen away from every button, then the frame that shows the next message.
    static void tapAside()
    {
        support::touchAside();
        step(2);
    }
    // Skips the talk through its skip button and the question's yes.
    static void skip(QuestEntryScene* popup)
    {
        // Needs a talk on screen, as the window is used unchecked. The question arrives as a popup
        // scene on the running scene, and it gets 20 frames to open before its yes is pressed.
        press(talk(popup)->getSkipButton());
        ASSERT_TRUE(waitFor([] { return runningScene() && runningScene()->getChildByTag(PopupBaseScene::kSceneTag); }));
        step(20);
        auto* question = dynamic_cast<PopupBaseScene*>(runningScene()->getChildByTag(PopupBaseScene::kSceneTag));
        ASSERT_NE(question, nullptr);
        press(dynamic_cast<PopupBase*>(question->getPopupNode())->getYesButton());
    }
    // The log runs from the start of the test or from the last reset of the server, so the counts
    // include failed reports and their retries.
    static std::vector<VariantMap> reports() { return httpLog(TutorialEachUpdate::kPath); }
};

TEST_F(QuestEntryLessonTest, TheTalkPointsAtTheExplanationsThenAtFreeJoinWhichStartsTheLessonsBattle)
{
    QuestEntryScene* popup = openTalk();
    ASSERT_NE(popup, nullptr);
    const std::vector<VariantMap> downloads = httpLog(TutorialEachTextDownload::kPath);
    ASSERT_EQ(downloads.size(), 1u);
    EXPECT_EQ(ServerResponse::getString(ServerResponse::getMap(downloads[0], "params"), "tutorial_flg", ""), "4");
    BubbleNodeLayer* overlay = popup->getLessonOverlay();
    NpcMessageWindow* window = talk(popup);
    engine::Node* free = button(popup, QuestEntryScene::kFreeTag);
    engine::Node* friendJoin = button(popup, QuestEntryScene::kFriendTag);
    ASSERT_TRUE(free && friendJoin);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(window->getIndex(), 0u);

    // A tap anywhere advances the talk, a tap on a join included; the arrow only from the third message.
    press(friendJoin);
    step();
    EXPECT_EQ(window->getIndex(), 1u);
    // The tap fell on the friend join, yet no scene was pushed: the talk took it.
    EXPECT_EQ(depth(), 1u);
    EXPECT_FALSE(popup->getArrow()->isVisible());
    EXPECT_EQ(overlay->getDimMode(), BubbleNodeLayer::DimMode::Normal);
    tapAside();
    EXPECT_EQ(window->getIndex(), 2u);
    EXPECT_EQ(overlay->getDimMode(), BubbleNodeLayer::DimMode::Clipping);
    ASSERT_TRUE(popup->getArrow()->isVisible());
    const engine::Rect area = popup->getHighlightRect();
    // The origin of the highlight is its centre, not a corner. Half the height is therefore taken
    // off y to reach the lower edge, while x already is the middle: a centre at 300 with a height
    // of 200 has its edge at 200.
    const engine::Vec2 lowerEdge = overlay->convertToWorldSpace({ area.origin.x, area.origin.y - area.size.height / 2 });
    EXPECT_NEAR(pointOf(popup->getArrow()).x, lowerEdge.x, 0.5f);
    EXPECT_NEAR(pointOf(popup->getArrow()).y, lowerEdge.y, 0.5f);
    // The cut-out spans from the brown box's lower edge (120 - 35 up the frame) to above the join row.
    EXPECT_GT(area.size.height, 230 - 85);
    EXPECT_FALSE(floated(free));

    // Three taps lead from index 2 to index 5, the sixth of the seven messages, where the arrow
    // moves on to free join.
    for (int i = 0; i < 3; ++i)
        tapAside();
    EXPECT_EQ(window->getIndex(), 5u);
    EXPECT_EQ(overlay->getDimMode(), BubbleNodeLayer::DimMode::Normal);
    EXPECT_TRUE(floated(free));
    // Gives the arrow time to travel to the button before its position is compared.
    step(30);
    EXPECT_NEAR(pointOf(popup->getArrow()).x, centreOf(free).x, 0.5f);
    EXPECT_NEAR(pointOf(popup->getArrow()).y, centreOf(free).y, 0.5f);
    EXPECT_TRUE(httpLog(QuestMatchingTutorialDownload::kPath).empty()) << "free join waits for the talk's end";

    // The first tap shows the last message, index 6, and the second ends the talk.
    tapAside();
    tapAside();
    // Without a touch layer the overlay no longer takes taps meant for the buttons, and the finger
    // replaces the arrow as the pointer.
    EXPECT_EQ(overlay->getTouchLayer(), nullptr);
    EXPECT_FALSE(popup->getArrow()->isVisible());
    EXPECT_TRUE(popup->getFinger()->isVisible());
    EXPECT_TRUE(floated(free));
    EXPECT_FALSE(floated(friendJoin));
    EXPECT_NEAR(pointOf(popup->getFinger()).x, centreOf(free).x, 0.5f);

    // Only free join answers now: the friend join lies under the dimming.
    press(friendJoin);
    step(5);
    EXPECT_EQ(depth(), 1u);
    press(free);
    EXPECT_TRUE(rootIs("QuestTutorialEachStartingWaitScene"));
    EXPECT_EQ(httpLog(QuestMatchingTutorialDownload::kPath).size(), 1u);
    EXPECT_TRUE(httpLog("battle/matching/search_room.php").empty());
    EXPECT_TRUE(reports().empty()) << "the lesson is reported done after its battle";
}

TEST_F(QuestEntryLessonTest, SkippingReportsTheLessonDoneOnceAndOpensAFreshMap)
{
    QuestEntryScene* popup = openTalk();
    ASSERT_NE(popup, nullptr);
    // Kept for comparison only: a fresh map has the same type and depth as the old one, so a
    // different pointer is what shows the change.
    engine::Scene* map = runningScene();
    tapAside();
    skip(popup);
    ASSERT_TRUE(waitFor([&] { return depth() == 1 && runningScene() != map; }));
    EXPECT_NE(dynamic_cast<MyScene*>(runningScene()), nullptr);
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_EQ(ServerResponse::getIVal(ServerResponse::getMap(reports()[0], "params"), "each_id", 0), kCoopLesson);
    EXPECT_TRUE(UserTutorialData::getEachFlgFromFile(kCoopLesson));
    // Leaves time for a second report, which would raise the count checked next.
    step(30);
    EXPECT_EQ(reports().size(), 1u);

    // Done now: the next popup has no lesson.
    QuestEntryScene* next = QuestEntryScene::addNowScene(runningScene(), kMain);
    ASSERT_NE(next, nullptr);
    step(5);
    EXPECT_FALSE(next->isLessonActive());
    EXPECT_EQ(next->getLessonOverlay(), nullptr);
    // Still the download of the first popup: with the lesson done, the second one asked for no
    // texts.
    EXPECT_EQ(httpLog(TutorialEachTextDownload::kPath).size(), 1u);
}

TEST_F(QuestEntryLessonTest, AFailedReportIsRetriedAndOneGivenUpLeavesThePopupWithoutTheLesson)
{
    QuestEntryScene* popup = openTalk();
    ASSERT_NE(popup, nullptr);
    engine::Scene* map = runningScene();
    // The fault is used up by one answer, so the retry below succeeds without its being removed.
    addFault(R"({"path":"tutorial/tutorial_each_update_common.php","fault":"answer","answer":{"code":902}})");
    skip(popup);
    ASSERT_TRUE(waitFor([] { return topPopup<PopupError>() != nullptr; }));
    step(20);
    press(dynamic_cast<PopupBase*>(topPopup<PopupError>()->getPopupNode())->getYesButton());
    ASSERT_TRUE(waitFor([&] { return depth() == 1 && runningScene() != map; }));
    // The failed report and its retry. The lesson is recorded as done after the one that
    // succeeded.
    EXPECT_EQ(reports().size(), 2u);
    EXPECT_TRUE(UserTutorialData::getEachFlgFromFile(kCoopLesson));

    // Given up: nothing is pushed over the map, so the popup stays, its free join a plain search.
    ASSERT_TRUE(control("POST", "reset").count("ok"));
    // The first half of the test recorded the lesson as done, so it is opened again before the
    // next popup is created.
    lessonDone(false);
    engine::Node* freshMap = runningScene();
    popup = QuestEntryScene::addNowScene(freshMap, kMain);
    ASSERT_TRUE(popup && waitFor([&] { return talk(popup) != nullptr; }));
    step(20);
    addFault(R"({"path":"tutorial/tutorial_each_update_common.php","fault":"answer","answer":{"code":902}})");
    skip(popup);
    ASSERT_TRUE(waitFor([] { return topPopup<PopupError>() != nullptr; }));
    step(20);
    // No gives the report up. The popup then has to stay on the same map, without its overlay and
    // with the lesson inactive.
    press(dynamic_cast<PopupBase*>(topPopup<PopupError>()->getPopupNode())->getNoButton());
    step(30);
    EXPECT_EQ(depth(), 1u);
    EXPECT_EQ(popup->getParent(), freshMap);
    EXPECT_EQ(popup->getLessonOverlay(), nullptr);
    EXPECT_FALSE(popup->isLessonActive());
    // Counted from the reset: the one failed report, with no retry after it.
    EXPECT_EQ(reports().size(), 1u);
    press(button(popup, QuestEntryScene::kFreeTag));
    ASSERT_TRUE(waitFor([] { return httpLog("battle/matching/search_room.php").size() == 1; }));
    EXPECT_TRUE(httpLog(QuestMatchingTutorialDownload::kPath).empty());
}

// Texts without the popup's talk: no window, and free join is offered at
// once rather than the popup frozen under a talk that never comes.
TEST_F(QuestEntryLessonTest, WithoutTheTalksTextFreeJoinIsOfferedAtOnce)
{
    // The answer itself succeeds, but its one talk has the id 100, which this popup does not show.
    // The case is therefore a missing text and not a failed download.
    scriptAnswer(TutorialEachTextDownload::kPath,
        R"({"code":1,"tutorial_text":{"100":{"npc":1,"pos":1,"1":"only the map's talk"}}})");
    QuestEntryScene* popup = open(kMain);
    ASSERT_NE(popup, nullptr);
    engine::Node* free = button(popup, QuestEntryScene::kFreeTag);
    // There is no message window to wait for here, so the lifted button is the sign that the texts
    // have been handled.
    ASSERT_TRUE(waitFor([&] { return floated(free); }));
    // The texts may come before the popup has scaled in (a warm connection
    // answers within its opening delay); a tap lands on the button as drawn,
    // so the frames of the scale-in go by first.
    step(20);
    EXPECT_EQ(talk(popup), nullptr);
    EXPECT_EQ(popup->getLessonOverlay()->getTouchLayer(), nullptr);
    EXPECT_TRUE(popup->getFinger()->isVisible());
    press(free);
    EXPECT_TRUE(rootIs("QuestTutorialEachStartingWaitScene"));
}

// Given up, the lesson's battle download would leave free join under the
// dimming with nothing left to tap: it is lifted again for another try.
TEST_F(QuestEntryLessonTest, AGivenUpLessonBattleDownloadOffersFreeJoinAgain)
{
    QuestEntryScene* popup = openTalk();
    ASSERT_NE(popup, nullptr);
    // Seven messages take seven taps: six go from index 0 to index 6, and the last closes the talk
    // and lifts free join.
    for (int i = 0; i < 7; ++i)
        tapAside();
    engine::Node* free = button(popup, QuestEntryScene::kFreeTag);
    ASSERT_TRUE(floated(free));
    // Fails one lesson download. The second press of free join gets the normal answer and reaches
    // the room.
    addFault(R"({"path":"tutorial/battle/matching.php","fault":"answer","answer":{"code":902}})");
    press(free);
    ASSERT_TRUE(waitFor([] { return topPopup<PopupError>() != nullptr; }));
    step(20);
    press(dynamic_cast<PopupBase*>(topPopup<PopupError>()->getPopupNode())->getNoButton());
    step(30);
    EXPECT_TRUE(floated(free));
    EXPECT_TRUE(popup->getFinger()->isVisible());
    press(free);
    EXPECT_TRUE(rootIs("QuestTutorialEachStartingWaitScene"));
    // The download given up and the one from the second press.
    EXPECT_EQ(httpLog(QuestMatchingTutorialDownload::kPath).size(), 2u);
}

TEST_F(QuestEntrySceneServerTest, TheRoomNumberWidgetShowsOneDigitABoxOnceLocked)
{
    int taps = 0;
    // The widget is never added to a scene, so this reference is what keeps it alive through the
    // test.
    const engine::RefPtr<QuestPassViewButton> widget(QuestPassViewButton::create([&](engine::ui::Widget*) { ++taps; }));
    ASSERT_TRUE(widget);
    ASSERT_NE(widget->getButton(), nullptr);
    EXPECT_TRUE(widget->getButton()->isEnabled());
    widget->setEnableLock(false);
    EXPECT_FALSE(widget->getButton()->isEnabled());
    // Reads the boxes by their tags, 1 to 5 from left to right. The brackets make an empty box
    // visible in the result, as in "[4][]".
    auto digits = [&] {
        std::string shown;
        engine::Node* boxes = widget->getLayoutNode()->getChildByTag(QuestPassViewButton::kBoxesTag);
        for (int box = 1; box <= 5; ++box)
            shown += "[" + dynamic_cast<engine::ui::Text*>(boxes->getChildByTag(box))->getString() + "]";
        return shown;
    };
    widget->openPassImage("1234");
    EXPECT_EQ(digits(), "[1][2][3][4][]");
    // Showing the number removes the button, whereas setEnableLock(false) above left it in place
    // but disabled.
    EXPECT_EQ(widget->getButton(), nullptr);
    // A second number overwrites the first, including the box that was empty, and its 0 has to
    // appear as a digit and not as a blank.
    widget->openPassImage("90817");
    EXPECT_EQ(digits(), "[9][0][8][1][7]");

    // The input screen of an area-aggression event keeps the brown pattern.
    const engine::RefPtr<QuestPassInputScene> screenOfEvent(QuestPassInputScene::create(kSpecialArea));
    ASSERT_TRUE(screenOfEvent);
    auto* background = dynamic_cast<engine::Sprite*>(screenOfEvent->getChildByName("background"));
    ASSERT_NE(background, nullptr);
    // Looks for the end of the path within the whole, so the folder the resources are loaded from
    // does not matter.
    EXPECT_NE(background->getTexture()->getPath().find("Bg/BgPatternBrown.png"), std::string::npos);
}

} // namespace
