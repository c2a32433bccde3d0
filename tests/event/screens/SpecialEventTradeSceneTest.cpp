// The event-point trade screen over the package's pictures: each tab lists
// its kind's lines with what is left and the price, switching tabs keeps the
// screen, a row tap asks for the trade, the way back follows where the
// screen was opened from (also after a trade); the raid's top block leads
// to it, with the fight and help buttons closing with the event's period.

#include "ui/PackageScreenTest.h"

#include "event/screens/RunningPopup.h"

#include "event/data/SpecialEventData.h"
#include "event/data/SpecialEventRaidTradeData.h"
#include "event/screens/SpecialEventScene.h"
#include "event/screens/SpecialEventScreens.h"
#include "event/screens/SpecialEventTradePopups.h"
#include "event/screens/SpecialEventTradeScene.h"

#include "core/DeviceClock.h"
#include "core/ServerTime.h"
#include "data/Database.h"
#include "data/Define.h"
#include "data/FileAsync.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/SceneTable.h"
#include "ui/SelectTabLayer.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/ui/Text.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace {

using event_screens_test::runningPopup;

// The trade kinds and the raid's quest kind as SetUp defines them. They differ from one another,
// so a mix-up shows, and the trade kinds must fit the std::uint8_t that the opener takes.
constexpr int kEquip = 71;
constexpr int kItem = 72;
constexpr int kRaid = 40;

// Makes one line of the trade master data. The reward ids are the same for each line, so in the
// rows only the name, stock and price tell the lines apart. "2:100" stands for two trades left at
// 100 points each.
VariantMap tradeLine(int id, int sortId, int kind, const char* levels, const char* name)
{
    return VariantMap { { "special_event_trade_id", id }, { "sort_id", sortId }, { "trade_kind", kind },
        { "trade_data", levels },
        { "reward_data", VariantMap { { "reward_id", 3 }, { "reward_u_id", 1 }, { "reward_name", name } } } };
}

// Null when the running scene shows no trade screen, so the tests assert on it before use.
SpecialEventTradeScene* runningTrade() { return runningPopup<SpecialEventTradeScene>(); }

// The text of a part of the shown row.
std::string rowText(engine::ui::TableView* table, ssize_t row, int tag)
{
    // A missing table, cell or text part falls through to "(none)", so the comparison fails with a
    // readable value instead of a null being dereferenced.
    engine::ui::TableViewCell* cell = table ? table->cellAtIndex(row) : nullptr;
    auto* text = cell ? dynamic_cast<engine::ui::Text*>(engine::layout::findNodeByTag(cell, tag)) : nullptr;
    return text ? text->getString() : std::string("(none)");
}

class SpecialEventTradeSceneTest : public uitest::PackageScreenTest {
protected:
    void SetUp() override
    {
        PackageScreenTest::SetUp();
        // The trade records are files of the writable folder.
        m_oldWritable = settings::Settings::get(settings::Setting::WritableDir);
        // Redirected before the trade data is written below, so the records land in the temporary
        // folder. A failed ASSERT in SetUp also keeps the test body from running.
        ASSERT_TRUE(settings::Settings::set(settings::Setting::WritableDir, m_dir.path()));
        std::filesystem::create_directories(m_dir.path() + "sysFiles");
        engine::FileUtils::getInstance()->setSearchPaths({ "Images", "Animations", "Layouts", "Sounds" });
        m_clock.setNow(1800000000);
        // Dropped after the clock is set, so that no server time from an earlier test carries over
        // into this one.
        ServerTime::delInstance();
        Database* database = Database::createInstance(21);
        ASSERT_TRUE(database);
        ASSERT_TRUE(database->execQuery("create table simple_table (file_name text primary key, data text);"));
        // A static flag, so it is put into a known state here rather than left as the last test
        // had it.
        MyTransition::_transitionEndFlg = true;
        m_saved = SpecialEventScreens::getOpeners();
        // The raid set up next carries kRaid as its quest_kind, the same number that is defined
        // here for the raid event, so the defines come before the open event is looked for.
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_QUEST_KIND_SPECIAL_EVENT_RAID", kRaid },
            { "DEF_TRADE_KIND_EQUIP", kEquip }, { "DEF_TRADE_KIND_ITEM", kItem } });
        // Ends 17 days after the clock's now and has no help requests; tests that need another
        // period or requests call setRaid again.
        setRaid("2027-02-01 00:00:00", VariantMap {});
        ASSERT_TRUE(SpecialEventData::getInstance()->getOpenEventKindData());
        // Two equipment lines, the second used up, and one item line.
        ASSERT_TRUE(MasterSpecialEventRaidTradeData::writeData(VariantMap {
            { "0", tradeLine(11, 1, kEquip, "2:100", "竜の剣") }, { "1", tradeLine(12, 2, kEquip, "0:50", "竜の盾") },
            { "2", tradeLine(13, 1, kItem, "3:50", "回復薬") } }));
        SpecialEventOpeners openers = m_saved;
        openers.tradeScreen = [](std::uint8_t tradeKind, std::uint8_t sceneKind) -> engine::Scene* {
            return SpecialEventTradeScene::scene(tradeKind, sceneKind);
        };
        // Keeps the scene it hands out, so a test can check that the running scene is that very
        // object and not just some plain scene.
        openers.rewardScreen = [this]() -> engine::Scene* { return m_reward = engine::Scene::create(); };
        SpecialEventScreens::setOpeners(openers);
    }
    void TearDown() override
    {
        // The reward opener captures this fixture, so it must be gone before the fixture is
        // destroyed.
        SpecialEventScreens::setOpeners(m_saved);
        SceneTable::setBuilder(SceneTable::Screen::Lobby, nullptr);
        SpecialEventData::delInstance();
        DefineUtil::delInstance();
        ServerTime::delInstance();
        PackageScreenTest::TearDown();
        Database::delInstance();
        FileAsync::delInstance();
        // Put back after the singletons above are dropped, so that anything they still write goes
        // to the temporary folder. That folder is a member and outlives TearDown.
        settings::Settings::set(settings::Setting::WritableDir, m_oldWritable);
    }
    // The test clock's now, 1800000000, is 2027-01-15 17:00 in Japan.
    static void setRaid(const char* end, VariantMap requests)
    {
        // Only the event's own end varies; the trade end stays at 10 February. With an end of 10
        // January the event is over at the clock's now while the trade still runs. The 300 points,
        // the 5 and the 3 are what the tests look for as "300", "×5" and "3".
        const VariantMap raid { { "event_data",
                                    VariantMap { { "special_event_id", 7 }, { "quest_kind", kRaid },
                                        { "start_date", "2026-12-01 00:00:00" }, { "end_date", end },
                                        { "trade_end_date", "2027-02-10 00:00:00" } } },
            { "user_special_event_data", VariantMap { { "point", 300 }, { "norap", 5 }, { "subjugation_lv", 3 } } },
            { "help_request_data", std::move(requests) } };
        SpecialEventData::getInstance()->setList(VariantMap { { "raid_data", raid } });
    }
    // Replaces the whole stack, so each call starts from a depth of one, then runs three frames
    // for the screen to come up. Pointers into the screen shown before must not be used
    // afterwards.
    static void show(engine::Scene* scene)
    {
        director()->replaceRootScene(scene);
        step(3);
    }
    // Looks up a tab by its id, which on this screen is the trade kind, and gives -1 where the bar
    // has no such tab.
    static std::int32_t tabState(SelectTabLayer* bar, std::int32_t id)
    {
        for (const SelectTabLayer::TabData& tab : bar->getTabs()) {
            if (tab.id == id)
                return tab.state;
        }
        return -1;
    }

    support::TempDir m_dir { "event-trade" };
    std::string m_oldWritable;
    // Declared before m_scope, which is built on it: members are destroyed in reverse order, so
    // the clock outlives the scope that refers to it.
    ManualDeviceClock m_clock;
    ScopedDeviceClock m_scope { m_clock };
    SpecialEventOpeners m_saved;
    engine::Scene* m_reward { nullptr };
};

TEST_F(SpecialEventTradeSceneTest, EachTabListsItsKindsLinesAndSwitchingKeepsTheScreen)
{
    show(SpecialEventTradeScene::scene(kEquip, SpecialEventTradeScene::kSceneEventTop));
    // Kept to show later that a tab switch works inside this scene instead of opening a new one.
    engine::Scene* screen = director()->getRunningScene();
    SpecialEventTradeScene* trade = runningTrade();
    ASSERT_NE(trade, nullptr);
    EXPECT_NE(findLabel(trade, SpecialEventTradeScene::kTitle), nullptr);
    // The range runs from the event's start to the trade's end, 10 February, not to the event's
    // own end on 1 February.
    EXPECT_NE(findLabel(trade, "2026年12月01日〜2027年02月10日"), nullptr);

    struct Case {
        const char* name;
        // The tab's callback as a member pointer, called on the same screen object for each case.
        void (SpecialEventTradeScene::*tab)();
        int kind;
        int other;
        std::size_t rows;
        const char* firstName;
        const char* firstStock;
        const char* firstPrice;
    };
    // The first case presses the tab that is already selected, the others switch away and back.
    // The order matters: the checks after the loop read row 1, which exists on the equipment tab
    // with its two lines but not on the item tab with its single one.
    const Case cases[] = {
        { "equipment", &SpecialEventTradeScene::callbackEquip, kEquip, kItem, 2, "竜の剣", "あと2回交換できます", "100" },
        { "items", &SpecialEventTradeScene::callbackItem, kItem, kEquip, 1, "回復薬", "あと3回交換できます", "50" },
        { "equipment again", &SpecialEventTradeScene::callbackEquip, kEquip, kItem, 2, "竜の剣", "あと2回交換できます",
            "100" },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        (trade->*test.tab)();
        step(1);
        EXPECT_EQ(director()->getRunningScene(), screen);
        EXPECT_EQ(trade->getTradeKind(), test.kind);
        EXPECT_EQ(trade->numberOfCellsInTableView(trade->getTable()), static_cast<ssize_t>(test.rows));
        EXPECT_EQ(tabState(trade->getTabBar(), test.kind), SelectTabLayer::kStateSelected);
        // The other tab has to be released as well, or both would look selected after a switch.
        EXPECT_EQ(tabState(trade->getTabBar(), test.other), SelectTabLayer::kStateSelectable);
        EXPECT_EQ(rowText(trade->getTable(), 0, SpecialEventTradeScene::kNameTag), test.firstName);
        EXPECT_EQ(rowText(trade->getTable(), 0, SpecialEventTradeScene::kStockTag), test.firstStock);
        EXPECT_EQ(rowText(trade->getTable(), 0, SpecialEventTradeScene::kPriceTag), test.firstPrice);
    }
    // The used-up line says so in deep grey.
    EXPECT_EQ(rowText(trade->getTable(), 1, SpecialEventTradeScene::kStockTag), SpecialEventTradeScene::kSoldOutText);
    // The text is fetched as a node this time, since rowText gives the string but not the colour.
    auto* soldOut = dynamic_cast<engine::ui::Text*>(
        engine::layout::findNodeByTag(trade->getTable()->cellAtIndex(1), SpecialEventTradeScene::kStockTag));
    ASSERT_NE(soldOut, nullptr);
    EXPECT_EQ(soldOut->getTextColor(), engine::Color4B(61, 52, 46, 255));
}

TEST_F(SpecialEventTradeSceneTest, ARowTapAsksForThatLinesTrade)
{
    // Opened on the item tab, whose only line is 13 at "3:50", so row 0 is the potion.
    show(SpecialEventTradeScene::scene(kItem, SpecialEventTradeScene::kSceneReward));
    SpecialEventTradeScene* trade = runningTrade();
    ASSERT_NE(trade, nullptr);
    engine::ui::TableViewCell* cell = trade->getTable()->cellAtIndex(0);
    ASSERT_NE(cell, nullptr);
    // The tap goes to the tagged part inside the cell, not to the cell itself.
    tapOn(cell->getChildByTag(SpecialEventTradeScene::kRowTag));
    // Two scenes mean that the popup was pushed over the trade screen, which stays below it.
    ASSERT_EQ(director()->getSceneStackDepth(), 2u);
    auto* check = runningPopup<SpecialEventTradeCheckPopup>();
    ASSERT_NE(check, nullptr);
    EXPECT_NE(findLabel(check, "回復薬"), nullptr);
    EXPECT_NE(findLabel(check, "交換してよろしいですか？"), nullptr);
    // 300 points less the price of 50.
    EXPECT_NE(findLabel(check, "250"), nullptr);
}

TEST_F(SpecialEventTradeSceneTest, TheWayBackFollowsWhereTheScreenWasOpenedFrom)
{
    struct Case {
        const char* name;
        std::uint8_t sceneKind;
        bool rewardInstalled;
        bool toReward;
    };
    // The last case asks for the rewards while no opener for them is installed; the way back then
    // ends at the event's top, as it does for a screen opened from there.
    const Case cases[] = {
        { "from the top", SpecialEventTradeScene::kSceneEventTop, true, false },
        { "from the rewards", SpecialEventTradeScene::kSceneReward, true, true },
        { "from the rewards while they have no screen", SpecialEventTradeScene::kSceneReward, false, false },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Cleared for each case, so a scene left from the case before can't pass for the one
        // opened now.
        m_reward = nullptr;
        // Starts from what the previous case installed, which is why the branches below both
        // remove the reward opener and put it back when a case needs it again.
        SpecialEventOpeners openers = SpecialEventScreens::getOpeners();
        if (!test.rewardInstalled)
            openers.rewardScreen = nullptr;
        else if (!openers.rewardScreen)
            openers.rewardScreen = [this]() -> engine::Scene* { return m_reward = engine::Scene::create(); };
        SpecialEventScreens::setOpeners(openers);
        show(SpecialEventTradeScene::scene(kEquip, test.sceneKind));
        ASSERT_NE(runningTrade(), nullptr);
        backKey();
        step(3);
        if (test.toReward) {
            EXPECT_EQ(director()->getRunningScene(), m_reward);
        } else {
            // Checked by type, since the event's top is built by the screen code and the test
            // holds no pointer to it.
            EXPECT_NE(runningPopup<SpecialEventScene>(), nullptr);
        }
    }
}

TEST_F(SpecialEventTradeSceneTest, AfterATradeFromTheRewardsTheFreshScreenStillLeadsBackToThem)
{
    show(SpecialEventTradeScene::scene(kItem, SpecialEventTradeScene::kSceneReward));
    UserSpecialEventRaidTradeData::writeData(
        VariantMap { { "0", VariantMap { { "trade_kind", kItem }, { "id", 13 }, { "cnt", 1 }, { "lv", 0 } } } });
    SpecialEventTradeScene* before = runningTrade();
    ASSERT_NE(before, nullptr);
    // The line comes from the screen's own lineup, and the popup is given the kind and return
    // point that the fresh screen must take over.
    director()->pushScene(SpecialEventTradePopupEnd::scene(before->getLineup()->getData(kItem, 0), kItem,
        SpecialEventTradeScene::kSceneReward));
    step(2);
    auto* end = runningPopup<SpecialEventTradePopupEnd>();
    ASSERT_NE(end, nullptr);
    end->callBackClose();
    step(3);
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
    // Looked up again because the close replaced the old screen; `before` and `end` must not be
    // used from here on.
    SpecialEventTradeScene* after = runningTrade();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->getTradeKind(), kItem);
    EXPECT_EQ(rowText(after->getTable(), 0, SpecialEventTradeScene::kStockTag), "あと2回交換できます");
    // The reward return point was handed through the popup to the new screen, so going back leads
    // to the scene the reward opener made.
    after->callbackReturn();
    step(3);
    EXPECT_EQ(director()->getRunningScene(), m_reward);
}

TEST_F(SpecialEventTradeSceneTest, TheRaidsTopShowsItsPointsAndLeadsToTheEquipmentTab)
{
    show(SpecialEventScene::scene(SpecialEventScene::kNextTop, false));
    auto* top = runningPopup<SpecialEventScene>();
    ASSERT_NE(top, nullptr);
    EXPECT_NE(findLabel(top, "300"), nullptr);
    engine::Node* button = nullptr;
    // The button sits one level down, inside one of the content's blocks, so each block is asked
    // until the first match.
    for (engine::Node* frame : top->getContent()->getChildren()) {
        if (!button)
            button = frame->getChildByName(SpecialEventScene::kTradeName);
    }
    ASSERT_NE(button, nullptr);
    tapOn(button);
    SpecialEventTradeScene* trade = runningTrade();
    ASSERT_NE(trade, nullptr);
    EXPECT_EQ(trade->getTradeKind(), kEquip);
    // The return point given by the top, so the way back from here leads to the top again and not
    // to the rewards.
    EXPECT_EQ(trade->getSceneKind(), SpecialEventTradeScene::kSceneEventTop);
}

TEST_F(SpecialEventTradeSceneTest, TheRaidsFightAndHelpCloseWithTheEventsPeriodWhileTheTradeStaysOpen)
{
    // A count rather than a flag, so that a tap that opened the list twice would fail too.
    int helpOpened = 0;
    SpecialEventOpeners openers = SpecialEventScreens::getOpeners();
    openers.helpList = [&helpOpened]() -> engine::Scene* {
        ++helpOpened;
        return engine::Scene::create();
    };
    SpecialEventScreens::setOpeners(openers);
    const VariantMap two { { "0", VariantMap { { "room_name", "r1" }, { "avatar_id", 5 } } },
        { "1", VariantMap { { "room_name", "r2" }, { "avatar_id", 6 } } } };
    struct Case {
        const char* name;
        const char* end;
        VariantMap requests;
        bool open;
        const char* badge; // null: none
    };
    // The clock stands at 15 January 2027. An end of 1 February is still ahead; an end of 10
    // January has passed, but the trade end of 10 February has not. The last case keeps its two
    // requests, so the missing badge comes from the closed event and not from an empty list.
    const Case cases[] = {
        { "open without requests", "2027-02-01 00:00:00", VariantMap {}, true, nullptr },
        { "open with two requests", "2027-02-01 00:00:00", two, true, "2" },
        { "past its own period, inside the trade's", "2027-01-10 00:00:00", two, false, nullptr },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        helpOpened = 0;
        setRaid(test.end, test.requests);
        show(SpecialEventScene::scene(SpecialEventScene::kNextTop, false));
        auto* top = runningPopup<SpecialEventScene>();
        ASSERT_NE(top, nullptr);
        engine::Node* fight = nullptr;
        engine::Node* help = nullptr;
        engine::Node* ribbon = nullptr;
        // The three nodes may sit in different blocks, so each keeps its first match while the
        // loop goes on through the rest.
        for (engine::Node* block : top->getContent()->getChildren()) {
            fight = fight ? fight : block->getChildByName(SpecialEventScene::kQuestName);
            help = help ? help : block->getChildByName(SpecialEventScene::kHelpName);
            ribbon = ribbon ? ribbon : block->getChildByName(SpecialEventScene::kClosedRibbonName);
        }
        ASSERT_NE(fight, nullptr);
        ASSERT_NE(help, nullptr);
        // The level from the raid's data is shown whether the event is open or closed, so it takes
        // no part in the open check.
        EXPECT_NE(findLabel(top, "3"), nullptr);
        EXPECT_EQ(ribbon != nullptr, !test.open);
        const engine::Color3B colour = test.open ? engine::Color3B(255, 255, 255) : engine::Color3B(160, 160, 160);
        for (engine::Node* button : { fight, help }) {
            EXPECT_EQ(button->getColor(), colour);
            // The touch node is what makes a button react: the closed one is greyed and has none,
            // and the tap on help further down confirms it.
            EXPECT_EQ(button->getChildByName(TouchNode::kName) != nullptr, test.open);
        }
        EXPECT_EQ(findLabel(top, "×5") != nullptr, test.open);
        engine::Node* badge = help->getChildByName(SpecialEventScene::kHelpBadgeName);
        // Asserts that both are there or both are missing, so the text check below has an expected
        // string whenever there is a badge.
        ASSERT_EQ(badge != nullptr, test.badge != nullptr);
        if (badge) {
            EXPECT_NE(findLabel(badge, test.badge), nullptr);
        }
        tapOn(help);
        EXPECT_EQ(helpOpened, test.open ? 1 : 0);
        // The trade stays open until the trade end.
        show(SpecialEventScene::scene(SpecialEventScene::kNextTop, false));
        // The screen was built anew, as the help list may cover the old one by now, so the old
        // pointer is replaced before the trade button is searched.
        top = runningPopup<SpecialEventScene>();
        ASSERT_NE(top, nullptr);
        engine::Node* trade = nullptr;
        for (engine::Node* block : top->getContent()->getChildren())
            trade = trade ? trade : block->getChildByName(SpecialEventScene::kTradeName);
        ASSERT_NE(trade, nullptr);
        tapOn(trade);
        EXPECT_NE(runningTrade(), nullptr);
    }
}

} // namespace
