// The expedition screens against the stand-in server (whose known avatar
// owns guardians 5001, its main, 5002 and, with --guardian-care, 5003): the
// hub's slots in their three states and a countdown that ends by itself; the
// shortcut's cost on the clock and stone mode without stones; a result's
// return staging, popup and skill notice in their order, sent once; the
// skill choice; the expedition list and the guardian grid; the reward list;
// the departure and return stagings; the first-visit tour.

#include "guardian/screens/GuardianCareScreensFixture.h"

#include "guardian/data/GuardianTreasureToday.h"
#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/UserGuardian.h"
#include "guardian/data/UserGuardianTreasureManager.h"
#include "guardian/requests/GuardianTreasureConnects.h"
#include "guardian/screens/GuardianCareTour.h"
#include "guardian/screens/GuardianTreasureAnimScene.h"
#include "guardian/screens/GuardianTreasureParts.h"
#include "guardian/screens/GuardianTreasureResultLayer.h"
#include "guardian/screens/GuardianTreasureRewardListScene.h"
#include "guardian/screens/GuardianTreasureScene.h"
#include "guardian/screens/GuardianTreasureSelectScene.h"
#include "guardian/screens/GuardianTreasureSelectSkillScene.h"

#include "avatar/NpcMessageWindow.h"
#include "avatar/data/AvatarData.h"
#include "core/DeviceClock.h"
#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"
#include "core/ServerTime.h"
#include "guardian/GuardianAnim.h"
#include "reward/data/GlobalItem.h"
#include "reward/data/UserItem.h"
#include "shop/screens/PointBuyCheckPopup.h"
#include "tutorial/data/TutorialTextModel.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/tours/TutorialEachTextDownload.h"
#include "tutorial/tours/TutorialEachUpdate.h"
#include "ui/AnimBase.h"
#include "ui/BarPointedArrow.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/KeyBoardBase.h"
#include "ui/SelectTabLayer.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/View.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/ui/Text.h"

#include "engine/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kOwnId = guardian_test::GuardianServerFixture::kOwnId;
constexpr std::uint32_t kAvatarId = guardian_test::GuardianServerFixture::kAvatarId;
// Server time the written test data is counted from: slotEntry puts end times at kNow plus the
// seconds left, so a test using it sets ServerTime to kNow as well.
constexpr std::int32_t kNow = 1'800'000'000;
// Value stored in tutorial_each_flg for a tour already seen; tourDone(false) stores 0 instead,
// which lets the tour start.
constexpr std::int32_t kTour = 262144;

// Builds one guardian row for own(). Attribute and tribe are parameters because the grid test
// matches an expedition against them; level, rarity and motivation are the same in each row.
VariantMap row(std::uint32_t uid, std::int32_t attr, std::int32_t tribe, bool away, bool main = false)
{
    return VariantMap { { "u_id", static_cast<std::int32_t>(uid) }, { "guardian_id", 101 }, { "img_id", 101 },
        { "own_id", static_cast<std::int32_t>(kOwnId) }, { "avatar_id", static_cast<std::int32_t>(kAvatarId) },
        { "lv", 12 }, { "lv_max", 30 }, { "name", "ペルモ" + std::to_string(uid) }, { "tribe_id", tribe },
        { "rare_id", 2 }, { "attr_id", attr }, { "treasure_flg", away ? 1 : 0 }, { "main_flg", main ? 1 : 0 },
        { "motivation", 70 } };
}

// rest is the number of seconds left at kNow: 2 gives a slot about to end, 0 one that has already
// ended. The start stays 600 seconds before kNow whatever rest is.
VariantMap slotEntry(std::int32_t slot, std::uint32_t uid, std::int32_t rest)
{
    return VariantMap { { "slot", slot }, { "guardian_uid", static_cast<std::int32_t>(uid) },
        { "guardian_treasure_name", "はじまりの森" }, { "end_time", kNow + rest }, { "start_time", kNow - 600 } };
}

VariantMap json(const std::string& text)
{
    Variant parsed;
    // EXPECT and not ASSERT, since a fatal assertion can't be used in a function that returns a
    // value. On a parse error the text is logged and the test goes on with whatever map the
    // unparsed value yields.
    EXPECT_TRUE(RapidJsonEx::parseJson(text, parsed)) << text;
    return ServerResponse::getMap(parsed);
}

// Reads the label at the end of a path of tags below root. A missing label gives "?", which fails
// the comparison without a crash and can be told apart from a label that is there but empty.
std::string text(engine::Node* root, std::initializer_list<int> tags)
{
    auto* node = engine::layout::childAs<engine::ui::Text>(root, tags);
    return node ? node->getString() : "?";
}

// Starts each test from the same state: three guardians at home, no items, the tour already seen,
// a server offset of 0 and a device clock moved by hand.
class GuardianTreasureScreensServerTest : public guardian_test::GuardianCareScreensFixture {
protected:
    void SetUp() override
    {
        GuardianCareScreensFixture::SetUp();
        // The offset lives in the server, so one left behind by another test would shift the end
        // times there; TearDown sets it back too.
        control("POST", "settings", R"({"time_offset": 0})");
        // Without this the tour would start and lock the hub in each test; the two tour tests undo
        // it before they open the hub.
        tourDone(true);
        ASSERT_TRUE(AvatarData::writeAvatarData({ { "avatar_id", static_cast<std::int32_t>(kAvatarId) }, { "guardian_max", 100 } }));
        // 5003 alone has tribe 3 and 5002 alone has attribute 3, so the grid test can tell a match
        // by tribe from a match by attribute. 5001 is the main guardian, the one that can't be
        // sent.
        own({ { "0", row(5001, 1, 1, false, true) }, { "1", row(5002, 3, 2, false) },
            { "2", row(5003, 1, 3, false) } });
        UserItem::getInstance()->setAllData({});
        writeMotions();
    }
    // The tribes' motion files on the device, with the sections the stagings play.
    static void writeMotions()
    {
        // The three directories match the tribe ids of the rows in SetUp, so each guardian there
        // has a figure to play.
        for (const char* tribe : { "1", "2", "3" }) {
            const std::string dir
                = engine::FileUtils::getInstance()->getWritablePath() + "motion/guardian/Guardian" + tribe + "/";
            // An ofstream creates no directories, so the path has to exist before the file is
            // opened.
            std::filesystem::create_directories(dir);
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement. At 30 frames a second "wait" lasts 1 second, "walk" 0.4 and "jump" 0.2.
            std::ofstream(dir + "Guardian" + tribe + ".sam") << R"({ "size": [60, 60], "fps": 30, "sections": [
                { "label": "wait", "frames": 30 }, { "label": "walk", "frames": 12 }, { "label": "jump", "frames": 6 } ],
                "parts": [] })";
        }
        // Comes after the writing, so that a lookup made before the files existed isn't reused.
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }
    // The client's server clock at the end of the slot's stored expedition.
    static void clockAtEndOf(std::uint8_t slot)
    {
        // Reads the end time from the stored slots, so the start request must have finished before
        // this is called.
        const engine::RefPtr<UserGuardianTreasureManager> slots(UserGuardianTreasureManager::createWidthFileData());
        UserGuardianTreasure* record = slots->getSlot(slot);
        // A fatal failure leaves just this helper; the calling test carries on, with the clock
        // unchanged.
        ASSERT_NE(record, nullptr);
        // One second past the end, so the slot counts as ended without waiting. This moves the
        // client's time alone; the server's own time is moved with time_offset.
        ServerTime::getInstance()->setServerTime(record->getEndTime() + 1);
    }
    void TearDown() override
    {
        // Done while the base fixture is still up; its TearDown runs last for that reason.
        control("POST", "settings", R"({"time_offset": 0})");
        // Dropping the texts makes the next tour test fetch them again, and its count of one
        // download depends on that.
        TutorialTextManager::delInstance();
        // The server time was set for this test; without this the next one would begin with it.
        ServerTime::delInstance();
        GuardianCareScreensFixture::TearDown();
    }
    static void tourDone(bool done)
    {
        ASSERT_TRUE(UserTutorialData::writeData({ { "tutorial_each_flg", done ? kTour : 0 } }));
    }
    // The manager goes away when this returns, but the rows outlast it: the screens and later
    // managers read the same stored guardians.
    static void own(const VariantMap& rows)
    {
        const engine::RefPtr<MyUserGuardianManager> manager(MyUserGuardianManager::create());
        ASSERT_TRUE(manager->addSetData(rows));
    }
    // Makes the hub the root scene. With download false it shows the slots a test wrote to the
    // file; with true it asks the server, and the call waits until the slot views exist. It can
    // return null, so callers check the result before using it.
    static GuardianTreasureScene* openHub(bool download)
    {
        engine::Director::getInstance()->replaceRootScene(GuardianTreasureScene::scene(download));
        step(2);
        auto* hub = childOf<GuardianTreasureScene>(runningScene());
        if (hub && download) {
            EXPECT_TRUE(waitFor([hub] { return hub->areSlotsBuilt(); }));
        }
        return hub;
    }
    // Gives the name that tells a slot's state: "slotVoid", "slotNow" or "slotEnd". A slot without
    // a view gives an empty string, which matches none of them.
    static std::string viewName(GuardianTreasureScene* hub, std::int8_t slot)
    {
        engine::Node* view = hub->getSlotView(slot);
        return view ? view->getName() : "";
    }
    // The names of the scenes from the bottom.
    static std::string stackNames()
    {
        std::string names;
        engine::Director* director = engine::Director::getInstance();
        for (std::size_t i = 0; i < director->getSceneStackDepth(); ++i)
            names += (i == 0 ? "" : ",") + director->getSceneAt(i)->getName();
        return names;
    }
    // Declared before m_scope, which takes a reference to it. Members are built in this order and
    // destroyed in reverse, so the scope ends while the clock it refers to still exists.
    ManualDeviceClock m_clock;
    ScopedDeviceClock m_scope { m_clock };
};

TEST_F(GuardianTreasureScreensServerTest, EachSlotShowsItsStateAndARunningOneEndsWithinASecond)
{
    // The device clock is set before the server time, because the server time runs on with it: the
    // advance(2) further down is what brings slot 1 to its end.
    m_clock.setNow(100);
    ServerTime::getInstance()->setServerTime(kNow);
    // Slot 1 running, slot 2 ended, slot 3 held by a guardian the table lacks.
    ASSERT_TRUE(UserGuardianTreasureManager::writeFile(
        { { "0", slotEntry(1, 5002, 2) }, { "1", slotEntry(2, 5003, 0) }, { "2", slotEntry(3, 9999, 600) } }));
    // Opened without a download, since the server knows nothing of these three slots and its
    // answer would replace them.
    GuardianTreasureScene* hub = openHub(false);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(viewName(hub, 1), "slotNow");
    EXPECT_EQ(viewName(hub, 2), "slotEnd");
    EXPECT_EQ(viewName(hub, 3), "slotVoid") << "a guardian not in the table leaves its slot free";
    EXPECT_EQ(text(hub->getSlotView(1), { 270, 273, 275 }), "00:00:02");
    EXPECT_EQ(text(hub->getSlotView(2), { 270, 272 }), "はじまりの森");
    EXPECT_EQ(hub->getChildByName(GuardianCareTour::kLockName), nullptr) << "no tour once it was seen";

    m_clock.advance(2);
    // Moving the clock doesn't redraw the slot by itself; these steps give the hub's own countdown
    // time to notice that nothing is left.
    step(62);
    EXPECT_EQ(viewName(hub, 1), "slotEnd");
    // Slots 1 and 2 count. Slot 3 looks free on screen, but its record still has 600 seconds to
    // run and so isn't finished.
    EXPECT_EQ(hub->getSlotManager()->getFinishedSlotNum(), 2u);
}

TEST_F(GuardianTreasureScreensServerTest, TheShortcutFollowsTheClockAndStonesAreBoughtBeforeAnythingIsSent)
{
    m_clock.setNow(100);
    ServerTime::getInstance()->setServerTime(kNow);
    // Stone units are 10 minutes: 601 seconds need 2, 600 need 1.
    ASSERT_TRUE(UserGuardianTreasureManager::writeFile({ { "0", slotEntry(1, 5002, 601) } }));
    // With no bought and no given points the whole cost is missing, so the number shown as short
    // equals the cost itself.
    ASSERT_TRUE(AvatarData::writeAvatarData({ { "avatar_id", static_cast<std::int32_t>(kAvatarId) }, { "purchase_point", 0 }, { "give_point", 0 } }));
    GuardianTreasureScene* hub = openHub(false);
    ASSERT_NE(hub, nullptr);
    press(engine::layout::getChildByTagPath(hub->getSlotView(1), { 270, 279 }));
    step(20);
    ASSERT_EQ(runningName(), "GuardianTreasureShortcutCheck");
    PopupBase* popup = shownPopup();
    ASSERT_NE(popup, nullptr);
    // Searches from the running scene at each call, so it holds no pointer to a label that an
    // update might replace. It picks the label containing "不足" (short of) and gives an empty
    // string if there is none.
    const auto costShown = [] {
        engine::Node* stack = engine::layout::findNodeByName(runningScene(), GuardianTreasureScene::kShortcutStackName);
        engine::Node* cost = stack ? stack->getChildByName("shortcutCost") : nullptr;
        engine::Label* label = cost ? findBelow<engine::Label>(cost,
                                   [](engine::Label* l) { return l->getString().find("不足") != std::string::npos; })
                                    : nullptr;
        return label ? label->getString() : std::string();
    };
    // 601 seconds are one more than a full unit, so they round up to 2 units; with 0 stones, 2 are
    // missing.
    EXPECT_EQ(costShown(), "2個不足");
    // One second later 600 are left, exactly one unit, so the shortage falls to 1 while the popup
    // stays open.
    m_clock.advance(1);
    step(62);
    EXPECT_EQ(costShown(), "1個不足") << "the popup follows the clock";

    press(popup->getYesButton());
    step(10);
    EXPECT_NE(childOf<PointBuyCheckPopup>(runningScene()), nullptr) << "the stone purchase opens over it";
    EXPECT_TRUE(httpLog(GuardianTreasureShortCutConnect::kPath).empty()) << "nothing is sent without stones";
}

TEST_F(GuardianTreasureScreensServerTest, AResultPlaysTheReturnThenItsPopupThenTheLearntSkillAndIsSentOnce)
{
    // The expedition is started by a real request, so the server holds a record it can finish
    // later; a slot written only to the file would have none.
    GuardianTreasureStartConnect* start = GuardianTreasureStartConnect::create();
    start->setSlotId(2);
    start->setGuardianUId(5002);
    start->setGuardianTreasureId(11);
    start->setEndRemoveFlg(true);
    ASSERT_EQ(run(start), "s");
    // Both clocks have to pass the end: the server's, moved here by an hour, so that it accepts
    // the finish, and the client's on the next line, so that the hub shows the slot as ended.
    control("POST", "settings", R"({"time_offset": 3600})");
    clockAtEndOf(2);
    GuardianTreasureScene* hub = openHub(true);
    ASSERT_NE(hub, nullptr);
    ASSERT_EQ(viewName(hub, 2), "slotEnd");
    engine::Node* button = engine::layout::getChildByTagPath(hub->getSlotView(2), { 270, 277 });
    press(button);
    // The second tap comes with no step in between, before the first one's answer can have changed
    // the screen.
    press(button);
    ASSERT_TRUE(waitFor([] { return runningName() == "GuardianTreasureEndAnimScene"; }));
    // The scenes are stacked in reverse of their showing: the return staging is on top and plays
    // first, and each one that closes uncovers the next, down to the hub.
    EXPECT_EQ(stackNames(),
        "GuardianTreasureScene,GuardianTreasureSkillLearnt,GuardianTreasureResult,GuardianTreasureEndAnimScene");
    EXPECT_EQ(httpLog(GuardianTreasureFinishConnect::kPath).size(), 1u) << "a second tap sends nothing";
    ASSERT_TRUE(waitFor([] { return runningName() == "GuardianTreasureResult"; }));
    step(20);
    auto* result = findBelow<GuardianTreasureResultLayer>(runningScene(), [](auto*) { return true; });
    ASSERT_NE(result, nullptr);
    // The expected name is read from the stored guardian and not spelled out, so the check doesn't
    // depend on what the server calls 5002.
    const engine::RefPtr<MyUserGuardianManager> manager(MyUserGuardianManager::create());
    EXPECT_EQ(text(result->getTopBlock(), { 82, 83 }), manager->getData(5002, false)->getGuardianName());
    ASSERT_NE(result->getSkillBlock(), nullptr);
    EXPECT_EQ(text(result->getSkillBlock(), { 556, 557, 558 }), "【たんけん上手】");
    EXPECT_EQ(result->getRewardRows().size(), 1u);
    press(shownPopup()->getCloseButton());
    ASSERT_TRUE(waitFor([] { return runningName() == "GuardianTreasureSkillLearnt"; }));
    step(20);
    press(shownPopup()->getCloseButton());
    ASSERT_TRUE(waitFor([] { return runningName() == "GuardianTreasureScene"; }));
    step(10);
    // Uses the hub pointer from the start of the test: the hub stayed at the bottom of the stack
    // all along and was not built again.
    EXPECT_EQ(viewName(hub, 2), "slotVoid") << "the slot is free again once the hub shows";
}

// Runs three expeditions one after the other with the same guardian and slot, because what each
// one offers depends on the skill learnt before it.
TEST_F(GuardianTreasureScreensServerTest, OnlyASkillTheGuardianLacksIsOfferedAndNoKeepsTheOldOne)
{
    // The first expedition teaches 501; the same one again brings 501 back,
    // which asks nothing; the third brings 502 back.
    struct Run {
        std::int32_t treasure;
        const char* offset;
        const char* stack;
    };
    // Each offset is later than the last, as each run starts at the server time the previous one
    // reached: the second goes from 3600 to 7200 and has 3600 seconds to end, the third from 7200
    // to 20000 and has 12800. An empty stack marks a run that is finished by request alone,
    // without screens.
    const Run runs[] {
        { 11, R"({"time_offset": 3600})", "" },
        { 11, R"({"time_offset": 7200})", "GuardianTreasureScene,GuardianTreasureResult" },
        { 13, R"({"time_offset": 20000})",
            "GuardianTreasureScene,GuardianTreasureSelectSkillScene,GuardianTreasureResult" },
    };
    for (const Run& r : runs) {
        SCOPED_TRACE(r.stack);
        // The run before may have left its result on top of the hub; this clears the stack before
        // the next hub replaces the root.
        engine::Director::getInstance()->popToRootScene();
        step(2);
        GuardianTreasureStartConnect* start = GuardianTreasureStartConnect::create();
        start->setSlotId(1);
        start->setGuardianUId(5002);
        start->setGuardianTreasureId(r.treasure);
        start->setEndRemoveFlg(true);
        // The fixture's screen goes once the hub has replaced it.
        runningScene()->addChild(start);
        ASSERT_EQ(run(start), "s");
        control("POST", "settings", r.offset);
        // The first run is there just to teach the skill, so its result is fetched directly and
        // the checks on the screens are skipped.
        if (std::string(r.stack).empty()) {
            GuardianTreasureFinishConnect* finish = GuardianTreasureFinishConnect::create();
            finish->setSlotId(1);
            finish->setGuardianUId(5002);
            finish->setEndRemoveFlg(true);
            runningScene()->addChild(finish);
            ASSERT_EQ(run(finish), "s");
            continue;
        }
        clockAtEndOf(1);
        GuardianTreasureScene* hub = openHub(true);
        ASSERT_NE(hub, nullptr);
        press(engine::layout::getChildByTagPath(hub->getSlotView(1), { 270, 277 }));
        ASSERT_TRUE(waitFor([] { return runningName() == "GuardianTreasureResult"; }));
        EXPECT_EQ(stackNames(), r.stack);
    }
    // Takes the last run's result away without its close button, which uncovers the skill choice
    // stacked beneath it.
    engine::Director::getInstance()->popScene();
    step(20);
    PopupBase* choice = shownPopup();
    ASSERT_NE(choice, nullptr);
    press(choice->getNoButton());
    step(3);
    EXPECT_EQ(runningName(), "GuardianTreasureScene");
    // With no request to set a skill, the server is never told of a change, and so the guardian
    // keeps the one it had.
    EXPECT_TRUE(httpLog(GuardianTreasureSkillSetConnect::kPath).empty());
}

TEST_F(GuardianTreasureScreensServerTest, AShortcutPopupWhoseExpeditionEndsShowsTheEndOnceAndSendsNothing)
{
    m_clock.setNow(100);
    ServerTime::getInstance()->setServerTime(kNow);
    // Two seconds are enough to open the popup, since the clock stands still until the test moves
    // it.
    ASSERT_TRUE(UserGuardianTreasureManager::writeFile({ { "0", slotEntry(1, 5002, 2) } }));
    GuardianTreasureScene* hub = openHub(false);
    ASSERT_NE(hub, nullptr);
    press(engine::layout::getChildByTagPath(hub->getSlotView(1), { 270, 279 }));
    step(20);
    ASSERT_EQ(runningName(), "GuardianTreasureShortcutCheck");
    m_clock.advance(3);
    // More than twice the steps the other tests allow for one countdown update, so a notice pushed
    // again at the next update would show up as a further name in the stack.
    step(130);
    EXPECT_EQ(stackNames(), "GuardianTreasureScene,GuardianTreasureShortcutCheck,GuardianTreasureShortcutEnded");
    step(20);
    press(shownPopup()->getCloseButton());
    step(3);
    // One close has to take two scenes off the stack, the notice and the shortcut popup under it.
    EXPECT_EQ(runningName(), "GuardianTreasureScene") << "its close closes the shortcut too";
    EXPECT_TRUE(httpLog(GuardianTreasureShortCutConnect::kPath).empty());
}

TEST_F(GuardianTreasureScreensServerTest, TheListShowsEveryAreaInOrderWithItsDurationAndTheGridMarksWhoCanGo)
{
    // Areas 1 and 3 without 2: both are offered.
    ASSERT_TRUE(GuardianTreasureToday::writeFile(json(R"({"today": {
        "0": {"guardian_treasure_id": 21, "name": "森", "area_id": 3, "minutes": 45, "attr_id": 0, "tribe_id": 3},
        "1": {"guardian_treasure_id": 22, "name": "山", "area_id": 1, "minutes": 90, "attr_id": 3, "tribe_id": 0}}})")));
    engine::Director::getInstance()->replaceRootScene(GuardianTreasureSelectScene::scene(1));
    step(3);
    auto* list = childOf<GuardianTreasureSelectScene>(runningScene());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getRows().size(), 2u);
    // The file names area 3 first and area 1 second, so finding "山" (area 1) on top shows that the
    // rows follow the area and not the file.
    EXPECT_EQ(text(list->getRows()[0], { 270, 272 }), "山");
    EXPECT_EQ(text(list->getRows()[1], { 270, 272 }), "森");
    // A part that is zero is left out: 90 minutes give hours and minutes, 120 give hours alone and
    // 45 minutes alone.
    const std::pair<std::uint32_t, const char*> durations[] { { 90, "1時間30分" }, { 120, "2時間" }, { 45, "45分" },
        { 60, "1時間" } };
    for (const auto& [minutes, shown] : durations)
        EXPECT_EQ(GuardianTreasureSelectScene::durationText(minutes), shown) << minutes;

    // A touch that drags the list opens nothing.
    engine::View* view = engine::Director::getInstance()->getView();
    const engine::Size rowSize = list->getRows()[1]->getContentSize();
    // Touches are given to the view in screen coordinates, so the middle of the row is converted
    // from the row to the world and then to the screen.
    const engine::Vec2 at = view->convertWorldToScreen(
        list->getRows()[1]->convertToWorldSpace(engine::Vec2(rowSize.width / 2, rowSize.height / 2)));
    view->handleTouchBegan(5, at);
    // Moves 40 units in four parts of 10 with a step after each, so that the list sees a drag and
    // not a jump. The touch ends where the last move left it.
    for (int i = 1; i <= 4; ++i) {
        view->handleTouchMoved(5, at + engine::Vec2(0, -10.0f * static_cast<float>(i)));
        step();
    }
    view->handleTouchEnded(5, at + engine::Vec2(0, -40));
    step(20);
    EXPECT_EQ(runningName(), "GuardianTreasureSelectScene");

    // The same row, now tapped without moving, does open the grid, so the drag above failed to
    // open it because it moved and not because the row is dead.
    press(list->getRows()[1]);
    ASSERT_TRUE(waitFor([] { return runningName() == "GuardianTreasureListScene"; }));
    step(3);
    auto* grid = childOf<GuardianTreasureListScene>(runningScene());
    ASSERT_NE(grid, nullptr);
    const engine::RefPtr<MyUserGuardianManager> manager(MyUserGuardianManager::create());
    for (UserGuardian* guardian : grid->getTable()->getItems()) {
        GuardianListTableIndex* index = grid->getTable()->getIndex(guardian);
        ASSERT_TRUE(index && index->thumbNode);
        // The tribe expedition (tribe 3) favours 5003, whatever its attribute.
        EXPECT_EQ(index->thumbNode->getChildByName(GuardianTreasureListTableLayer::kChanceName) != nullptr,
            guardian->getUId() == 5003)
            << guardian->getUId();
    }
    // The main guardian cannot go: a tap asks nothing, a long press opens its detail.
    for (UserGuardian* guardian : grid->getTable()->getItems()) {
        if (guardian->getUId() != 5001)
            continue;
        press(grid->getTable()->getIndex(guardian)->thumbNode);
        // Leaves time for a popup to open, since the check that follows is that none did.
        step(20);
        EXPECT_EQ(runningName(), "GuardianTreasureListScene");
    }
}

TEST_F(GuardianTreasureScreensServerTest, AStartPlaysTheDepartureAndReturnsToTheHubWithTheSlotTaken)
{
    // Stores the expeditions on offer, which the next line reads back from the file.
    ASSERT_EQ(run(GuardianTreasureDowmloadController::create()), "s");
    engine::RefPtr<GuardianTreasureToday> today(GuardianTreasureToday::createWidthFileData());
    // Checked first because at(1) further down would throw if the expedition were missing.
    ASSERT_EQ(today->getTreasureMap().count(1), 1u);
    // The 3 is the slot to fill; the last check of the test looks for the running expedition
    // there.
    engine::Director::getInstance()->replaceRootScene(
        GuardianTreasureListScene::scene(3, today->getTreasureMap().at(1)));
    step(3);
    auto* grid = childOf<GuardianTreasureListScene>(runningScene());
    ASSERT_NE(grid, nullptr);
    for (UserGuardian* guardian : grid->getTable()->getItems()) {
        if (guardian->getUId() == 5003)
            press(grid->getTable()->getIndex(guardian)->thumbNode);
    }
    step(20);
    ASSERT_EQ(runningName(), "GuardianTreasureStartCheck");
    PopupBase* check = shownPopup();
    press(check->getYesButton());
    ASSERT_TRUE(waitFor([] { return runningName() == "GuardianTreasureAnimScene"; }));
    EXPECT_EQ(httpLog(GuardianTreasureStartConnect::kPath).size(), 1u);
    ASSERT_TRUE(waitFor([] { return runningName() == "GuardianTreasureScene"; }));
    // Looked up afresh, since this hub is opened by the staging and not by openHub. Its slots are
    // ready some time after the scene runs, hence the wait that follows.
    auto* hub = childOf<GuardianTreasureScene>(runningScene());
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(waitFor([hub] { return hub->areSlotsBuilt(); }));
    EXPECT_EQ(viewName(hub, 3), "slotNow");
}

TEST_F(GuardianTreasureScreensServerTest, AnExpeditionNoLongerOfferedShowsTheNoticeAndAFreshHub)
{
    // Made by hand with an id the server doesn't offer, which is how the client looks when its
    // list is out of date. The reference keeps it alive for the whole test.
    engine::RefPtr<GuardianTreasure> gone(
        GuardianTreasure::create(json(R"({"guardian_treasure_id": 99, "area_id": 1, "minutes": 30})")));
    engine::Director::getInstance()->replaceRootScene(GuardianTreasureListScene::scene(2, gone.get()));
    step(3);
    auto* grid = childOf<GuardianTreasureListScene>(runningScene());
    ASSERT_NE(grid, nullptr);
    for (UserGuardian* guardian : grid->getTable()->getItems()) {
        if (guardian->getUId() == 5003)
            press(grid->getTable()->getIndex(guardian)->thumbNode);
    }
    step(20);
    press(shownPopup()->getYesButton());
    ASSERT_TRUE(waitFor([] { return runningName() == "GuardianTreasureDayChanged"; }));
    step(20);
    press(shownPopup()->getCloseButton());
    ASSERT_TRUE(waitFor([] { return runningName() == "GuardianTreasureScene"; }));
    // A depth of 1 shows that the hub replaced the grid and the notice and wasn't stacked on top
    // of them.
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
    const engine::RefPtr<UserGuardianTreasureManager> slots(UserGuardianTreasureManager::createWidthFileData());
    // Read from the file and not from the hub, so it also shows that the refused start left no
    // record behind.
    EXPECT_EQ(slots->getSlot(2), nullptr) << "nothing was stored";
}

TEST_F(GuardianTreasureScreensServerTest, TheStagingHidesTheFigureAtOutAndEndsOnceAFrameLater)
{
    int ended = 0;
    GuardianTreasureEndAnimScene* staging = GuardianTreasureEndAnimScene::create(5002, [&ended] { ++ended; });
    ASSERT_NE(staging, nullptr);
    screen()->addChild(staging);
    staging->playAnim();
    // A second call while the staging plays must not start it again; the counter would show a
    // second end.
    staging->playAnim();
    ASSERT_TRUE(waitFor([staging] { return !staging->getFigure()->isVisible(); }));
    // The figure disappears before the staging is over, so being hidden must not be taken for the
    // end.
    EXPECT_FALSE(staging->isEnded());
    ASSERT_TRUE(waitFor([staging] { return staging->isEnded(); }));
    // isEnded turns true first and the callback follows on a later step, so code that waits for
    // isEnded can't assume that the callback has run.
    EXPECT_EQ(ended, 0) << "the callback waits a frame";
    step(3);
    EXPECT_EQ(ended, 1);
    // Many more steps, so that a repeated callback would have time to raise the count.
    step(60);
    EXPECT_EQ(ended, 1);
}

TEST_F(GuardianTreasureScreensServerTest, TheRewardListSortsSkillsShowsOnlySoulsAndKeepsOneList)
{
    // The skills are stored as 30, 5, 12 and must show as 5, 12, 30, hence the names c, a, b. Of
    // the three items the two of kind 2 are souls; the one of kind 0 must be left out.
    ASSERT_TRUE(GuardianTreasureToday::writeFile(json(R"({
        "reward_skill": {"0": {"skill_id": 30, "name": "c"}, "1": {"skill_id": 5, "name": "a"}, "2": {"skill_id": 12, "name": "b"}},
        "reward_item": {"0": {"reward_id": 7, "reward_kind": 2, "reward_u_id": 9, "reward_name": "風の魂"},
                        "1": {"reward_id": 7, "reward_kind": 0, "reward_u_id": 3, "reward_name": "おやつ"},
                        "2": {"reward_id": 7, "reward_kind": 2, "reward_u_id": 4, "reward_name": "炎の魂"}},
        "caution": {"title": "注意", "msg_vec": {"0": "一"}}})")));
    GuardianTreasureRewardListScene* list = GuardianTreasureRewardListScene::create();
    ASSERT_NE(list, nullptr);
    screen()->addChild(list);
    // Fetches the list content at each call, because choosing a tab changes what it holds. Going
    // by row name skips other children such as the caution.
    const auto rows = [list](std::initializer_list<int> tags) {
        std::vector<std::string> names;
        for (engine::Node* row : list->getListContent()->getChildren()) {
            if (row->getName() == "skillRow" || row->getName() == "soulRow")
                names.push_back(text(row, tags));
        }
        return names;
    };
    EXPECT_EQ(rows({ 270, 541 }), (std::vector<std::string> { "【a】", "【b】", "【c】" }));
    list->selectTab(GuardianTreasureRewardListScene::kSoulTab);
    // Choosing the open tab again must not add a second list; the count of contents below checks
    // it.
    list->selectTab(GuardianTreasureRewardListScene::kSoulTab);
    EXPECT_EQ(rows({ 270, 531, 532 }), (std::vector<std::string> { "炎の魂", "風の魂" }));
    int contents = 0;
    for (engine::Node* child : list->getChildren())
        contents += child->getName() == GuardianTreasureRewardListScene::kContentsName ? 1 : 0;
    EXPECT_EQ(contents, 1);
    EXPECT_NE(list->getListContent()->getChildByName("caution"), nullptr);
}

TEST_F(GuardianTreasureScreensServerTest, TheFirstVisitFetchesTheTextsTalksAndASkipReportsOnce)
{
    // Has to come before the hub is opened, as the hub creates its tour while it is being set up.
    tourDone(false);
    GuardianTreasureScene* hub = openHub(true);
    ASSERT_NE(hub, nullptr);
    GuardianCareTour* tour = hub->getTour();
    ASSERT_NE(tour, nullptr);
    EXPECT_NE(hub->getChildByName(GuardianCareTour::kLockName), nullptr);
    // The talk starts after the texts have arrived, so its existence also means that the download
    // is over.
    ASSERT_TRUE(waitFor([tour] { return tour->getTalk() != nullptr; }));
    EXPECT_EQ(httpLog(TutorialEachTextDownload::kPath).size(), 1u) << "the missing texts came first";
    EXPECT_EQ(tour->getStep(), 1u);
    EXPECT_TRUE(tour->getArrow()->isVisible()) << "the first message points at slot 1";
    // The distance is worked out from the slot view's own height, half of it plus 20, and so
    // follows the layout if the height changes.
    expectPointsAt(tour, hub->getSlotView(1), 0, 20 + hub->getSlotView(1)->getContentSize().height / 2);
    // Skipping asks for confirmation first; the tour goes on until yes is pressed.
    tour->getTalk()->skipPopup();
    step(20);
    PopupBase* ask = shownPopup();
    ASSERT_NE(ask, nullptr);
    press(ask->getYesButton());
    step(3);
    EXPECT_EQ(tour->getOverlay(), nullptr) << "the overlay goes at once";
    ASSERT_TRUE(waitFor([tour] { return tour->isReported(); }));
    // Checked again after the report, since the server's answer must not bring the overlay back.
    EXPECT_EQ(tour->getOverlay(), nullptr);
    EXPECT_EQ(httpLog(TutorialEachUpdate::kPath).size(), 1u);
    // By now the report is done, and the hub must be free of the lock it had at the start.
    EXPECT_EQ(hub->getChildByName(GuardianCareTour::kLockName), nullptr);
}

TEST_F(GuardianTreasureScreensServerTest, TheSecondTalkPointsAtTheRewardListFromBelow)
{
    tourDone(false);
    GuardianTreasureScene* hub = openHub(true);
    ASSERT_NE(hub, nullptr);
    GuardianCareTour* tour = hub->getTour();
    ASSERT_NE(tour, nullptr);
    ASSERT_TRUE(waitFor([tour] { return tour->getTalk() != nullptr; }));
    // The first step can hold more than one message, so the talk is moved on until the step number
    // changes and not a fixed number of times.
    while (tour->getStep() == 1)
        talkOn(tour, 1);
    // Waits for both, because the step can change before its talk has been created.
    ASSERT_TRUE(waitFor([tour] { return tour->getStep() == 2 && tour->getTalk() != nullptr; }));
    engine::Node* rewards = hub->getChildByName(GuardianTreasureParts::kRewardButtonName);
    ASSERT_NE(rewards, nullptr);
    EXPECT_TRUE(tour->getArrow()->isVisible());
    expectPointsAt(tour, rewards, 180, rewards->getContentSize().height / 2);
}

} // namespace
