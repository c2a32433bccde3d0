// The guild exchange against the stand-in server: what is left to exchange
// by counter and stock (a count beyond the stock is used up, never a
// wrapped remainder), the open entries and the tabs by period, a trade from
// the check popup to the end popup and the list again, a row that grows
// under the finger and opens nothing on a drag, and a period the
// server found ended.

#include "guild/GuildServerTestEnv.h"

#include "guild/data/GuildTradeData.h"
#include "guild/data/UserGuild.h"
#include "guild/data/UserGuildTallies.h"
#include "guild/requests/GuildTradeConnects.h"
#include "guild/screens/GuildListTable.h"
#include "guild/screens/GuildTradeScene.h"

#include "core/DateTime.h"
#include "core/RapidJsonEx.h"
#include "core/ServerTime.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/DefineCode.h"
#include "guild/GuildStartup.h"
#include "ui/SceneTable.h"
#include "ui/SelectTabLayer.h"

#include "engine/Director.h"
#include "engine/View.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/ui/TableView.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Covers the exchange on two levels: the rules of a single entry are read straight from data the
// test sets, and the screens are run on the scene stack, with their requests checked in the HTTP
// log. The counts already traded sit in the UserGuildTrade singleton, which entry and screens both
// read and which the tear-down drops. Tests that trade first become master of a guild. A scene
// built with its second argument true gets its rows from a download, so those tests wait for the
// table before they use a row.
class GuildTradeScreensServerTest : public guildtest::GuildServerTest {
protected:
    void SetUp() override
    {
        GuildServerTest::SetUp();
        // simple_table holds one text per file name. A failed create is fatal here, so gtest skips
        // the test body but still runs TearDown.
        ASSERT_TRUE(Database::getInstance()->execQuery("create table simple_table (file_name text primary key, data text)"));
    }
    void TearDown() override
    {
        // The singleton outlives a test, so without this the counts of one test would lower what
        // is left in the next.
        UserGuildTrade::delInstance();
        GuildServerTest::TearDown();
    }
    static Define define() { return DefineUtil::getDefine(); }
};

// An entry finds its count in UserGuildTrade by its own kind and id, so the record and the entry
// are built with the same two values. The text and isExchangeable() are checked side by side
// because the player sees one and the screen acts on the other.
TEST_F(GuildTradeScreensServerTest, whatIsLeftFollowsTheCountAndTheStock)
{
    struct Case {
        std::uint8_t kind;
        std::uint8_t stock;
        std::uint32_t count;
        const char* text;
        bool exchangeable;
    };
    // What is left is stock minus count, so 3 and 2 leave 1. A stock of 0 means no limit, and a
    // count of 9 still leaves the entry open. With 3 and 7 a plain 32-bit unsigned subtraction
    // would give 4294967292 instead of nothing left. Once used up, equipment and items say "this
    // month", while the limited kind says it without a month.
    const Case cases[] = {
        { define().DEF_TRADE_KIND_EQUIP, 0, 9, "あと∞回交換できます", true },
        { define().DEF_TRADE_KIND_EQUIP, 3, 2, "あと1回交換できます", true },
        { define().DEF_TRADE_KIND_ITEM, 3, 3, "今月はもう交換できません", false },
        { define().DEF_TRADE_KIND_LIMIT, 3, 3, "もう交換できません", false },
        // The server counted beyond the stock.
        { define().DEF_TRADE_KIND_EQUIP, 3, 7, "今月はもう交換できません", false },
    };
    for (const Case& c : cases) {
        // to_string promotes the 8-bit stock to int, so the trace shows digits and not a raw
        // character.
        SCOPED_TRACE(std::to_string(c.stock) + "/" + std::to_string(c.count));
        // The record carries the case's kind and the id 5; if either differed from the entry
        // below, the count would not be found for it.
        UserGuildTrade::getInstance()->setAllData(json(R"({"0": {"trade_kind": )" + std::to_string(c.kind)
            + R"(, "id": 5, "cnt": )" + std::to_string(c.count) + "}}"));
        GuildTradeMasterDataBase entry;
        entry.guild_trade_id = 5;
        entry.trade_kind = c.kind;
        entry.stock = c.stock;
        EXPECT_EQ(entry.remainText(), c.text);
        EXPECT_EQ(entry.isExchangeable(), c.exchangeable);
    }
}

// The scene is asked for the limited tab, but the only limited entry ended in 2000, so the screen
// has to choose another tab by itself.
TEST_F(GuildTradeScreensServerTest, onlyOpenEntriesAreShownAndTheLimitedTabFallsBackToEquipment)
{
    const Define d = define();
    // The clock is fixed between the periods below: in December 2026 the first entry has ended,
    // the third runs until 2037 and the fourth starts in 2036.
    ServerTime::getInstance()->setServerTime(DateTime::toUnixTime("2026-12-21 12:00:00", DateTime::TimeDiff::Japan));
    // The second entry has no dates and counts as open, without a limited period. The two
    // equipment entries are written against their sort_id order, so a list that kept the order of
    // the data would fail.
    ASSERT_TRUE(GuildTradeMasterData::writeData(json(R"({
        "0": {"guild_trade_id": 1, "trade_kind": )" + std::to_string(d.DEF_TRADE_KIND_LIMIT) + R"(,
              "start_date": "2000-01-01 00:00:00", "end_date": "2000-01-02 00:00:00"},
        "1": {"guild_trade_id": 2, "sort_id": 2, "trade_kind": )" + std::to_string(d.DEF_TRADE_KIND_EQUIP) + R"(},
        "2": {"guild_trade_id": 3, "sort_id": 1, "trade_kind": )" + std::to_string(d.DEF_TRADE_KIND_EQUIP) + R"(,
              "start_date": "2000-01-01 00:00:00", "end_date": "2037-01-01 00:00:00"},
        "3": {"guild_trade_id": 4, "trade_kind": )" + std::to_string(d.DEF_TRADE_KIND_ITEM) + R"(,
              "start_date": "2036-01-01 00:00:00", "end_date": "2036-02-01 00:00:00"}})")));
    // With false the screen takes the master data written above, so its state can be checked at
    // once without waiting for an answer.
    auto* screen = show<GuildTradeScene>(GuildTradeScene::scene(d.DEF_TRADE_KIND_LIMIT, false));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->getKind(), d.DEF_TRADE_KIND_EQUIP);
    ASSERT_EQ(screen->getShown().size(), 2u);
    // Entry 3 has sort_id 1 and entry 2 has sort_id 2, so the higher id comes first.
    EXPECT_EQ(screen->getShown()[0].guild_trade_id, 3u);
    EXPECT_EQ(screen->getShown()[1].guild_trade_id, 2u);
    EXPECT_FALSE(screen->getShown()[1].hasLimitedPeriod());
    EXPECT_EQ(screen->getTabState(d.DEF_TRADE_KIND_LIMIT), SelectTabLayer::kStateDisabled);
    EXPECT_EQ(screen->getTabState(d.DEF_TRADE_KIND_EQUIP), SelectTabLayer::kStateSelected);
    EXPECT_EQ(screen->getTabState(d.DEF_TRADE_KIND_ITEM), SelectTabLayer::kStateDisabled) << "not started yet";
}

// Follows one trade through list, check popup, end popup and back. The limited entry can be traded
// once, so the same row must open without its question the second time.
TEST_F(GuildTradeScreensServerTest, aTradeEndsInItsPopupAndTheListShowsTheStockUsedUp)
{
    ASSERT_NO_FATAL_FAILURE(becomeMasterOf("Ash"));
    // Read before the trade, so the price shows as a difference and the test does not depend on
    // how many coins the guild starts with.
    const std::uint32_t coins = UserGuild::getInstance()->getData().now_gc;
    const Define d = define();
    auto* screen = show<GuildTradeScene>(GuildTradeScene::scene(d.DEF_TRADE_KIND_LIMIT, true));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitFor([&] { return screen->getTable() != nullptr; }));
    // Here the limited tab stays selected, since the download brings an open limited entry.
    ASSERT_EQ(screen->getKind(), d.DEF_TRADE_KIND_LIMIT);
    ASSERT_EQ(screen->getShown().size(), 1u);
    // Opens the check popup for row 0 directly, without a touch; the touch path has its own test
    // below.
    screen->nextScene(0);
    step(2);
    auto* check = childOf<GuildTradeCheckPopup>(runningScene());
    ASSERT_TRUE(check);
    EXPECT_TRUE(treeHasText(runningScene(), "交換してよろしいですか？"));
    check->callbackYes();
    // The second yes comes before any answer can arrive and must not start another request, or the
    // player would pay twice.
    check->callbackYes();
    ASSERT_TRUE(waitFor([] { return runningName() == "GuildTradePopupEnd"; }));
    EXPECT_EQ(httpLog(GuildTradeConnect::kPath).size(), 1u) << "one trade per question";
    EXPECT_EQ(ServerResponse::getString(postedParams(GuildTradeConnect::kPath), "guild_trade_id", ""), "1");
    EXPECT_TRUE(treeHasText(runningScene(), "交換しました"));
    // The end popup already tells that the stock is used up, so the new count has to be in place
    // before that popup is built.
    EXPECT_TRUE(treeHasText(runningScene(), "もう交換できません"));
    // The trade costs 30 guild coins, taken from the same record the header and other screens
    // read.
    EXPECT_EQ(UserGuild::getInstance()->getData().now_gc, coins - 30);
    childOf<GuildTradePopupEnd>(runningScene())->callBackClose();
    ASSERT_TRUE(waitFor([] { return depth() == 1u && runningName() == "GuildTradeScene"; }));
    // The list is looked up again in the running scene, because the pointer taken before the trade
    // need not belong to the list shown now.
    auto* again = childOf<GuildTradeScene>(runningScene());
    ASSERT_TRUE(again);
    ASSERT_EQ(again->getShown().size(), 1u);
    EXPECT_FALSE(again->getShown()[0].isExchangeable());
    // A row that is used up still opens something, but only the message and not the question, so
    // no trade can be confirmed from it.
    again->nextScene(0);
    step(2);
    EXPECT_TRUE(treeHasText(runningScene(), "もう交換できません"));
    EXPECT_FALSE(treeHasText(runningScene(), "交換してよろしいですか？"));
}

// Sends raw touches through the view instead of calling the scene, so the row's button and the
// scrolling table both have to judge the same finger. The drag comes first because a tap leaves a
// popup over the list.
TEST_F(GuildTradeScreensServerTest, aRowGrowsUnderTheFingerOpensItsCheckOnATapAndNothingOnADrag)
{
    ASSERT_NO_FATAL_FAILURE(becomeMasterOf("Ash"));
    auto* screen = show<GuildTradeScene>(GuildTradeScene::scene(define().DEF_TRADE_KIND_LIMIT, true));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitFor([&] { return screen->getTable() != nullptr; }));
    engine::ui::TableViewCell* cell = screen->getTable()->cellAtIndex(0);
    ASSERT_TRUE(cell);
    // The row node sits in the cell under kRowTag, and its button is the node tagged 1 somewhere
    // below it.
    engine::Node* button = engine::layout::findNodeByTag(cell->getChildByTag(GuildListTable::kRowTag), 1);
    ASSERT_TRUE(button);
    // The middle of the button in its own space, turned into world coordinates so it holds
    // wherever the table has placed the cell.
    const engine::Vec2 centre
        = button->convertToWorldSpace(engine::Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2));
    engine::View* view = engine::Director::getInstance()->getView();
    // The view's touch handlers take screen points, so world points are converted back first.
    const auto at = [view](const engine::Vec2& world) { return view->convertWorldToScreen(world); };

    // A drag of the list that ends on the row opens nothing.
    view->handleTouchBegan(1, at(centre + engine::Vec2(0, -60)));
    // Starting 60 away, four moves of 15 reach -45, -30, -15 and 0. The finger is lifted exactly
    // on the button's centre, so only the movement tells this apart from a tap.
    for (int i = 1; i <= 4; ++i)
        view->handleTouchMoved(1, at(centre + engine::Vec2(0, -60 + 15 * i)));
    view->handleTouchEnded(1, at(centre));
    step(2);
    EXPECT_EQ(runningName(), "GuildTradeScene");

    view->handleTouchBegan(2, at(centre));
    // One step is taken with the finger still down, so the pressed size can be seen before the
    // release.
    step();
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.2f) << "pressed";
    view->handleTouchEnded(2, at(centre));
    step(2);
    EXPECT_EQ(runningName(), "GuildTradeCheckPopup");
    // Two scenes are the list and a single popup; a tap handled by both the button and the table
    // would give three.
    EXPECT_EQ(depth(), 2u) << "one check per tap";
    childOf<GuildTradeCheckPopup>(runningScene())->callbackClose();
    ASSERT_TRUE(waitFor([] { return depth() == 1u; }));
    step(2);
    // The same button node is measured after the popup has closed, so a row left at 1.2 would show
    // here.
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.0f) << "released";
}

// The list still shows the entry as open while the server refuses it, so the end of the period is
// learned only from the answer to the trade.
TEST_F(GuildTradeScreensServerTest, aPeriodEndedOnTheServerShowsItsPopupAndDownloadsAgain)
{
    ASSERT_NO_FATAL_FAILURE(becomeMasterOf("Ash"));
    const Define d = define();
    auto* screen = show<GuildTradeScene>(GuildTradeScene::scene(d.DEF_TRADE_KIND_LIMIT, true));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitFor([&] { return screen->getTable() != nullptr; }));
    const int periodEnd = DefineCodeUtil::getDefine().DEF_RETURN_CODE_ERROR_PERIOD_END;
    // The fault makes the trade request answer with nothing but the period-end code, so the popup
    // must follow from the code alone.
    addFault(R"({"path":"guild/entry/trade.php","fault":"answer","answer":{"code":)" + std::to_string(periodEnd) + "}}");
    screen->nextScene(0);
    step(2);
    auto* check = childOf<GuildTradeCheckPopup>(runningScene());
    ASSERT_TRUE(check);
    check->callbackYes();
    ASSERT_TRUE(waitFor([] { return runningName() == "GuildTradePeriodPopup"; }));
    EXPECT_TRUE(treeHasText(runningScene(), "交換期間を過ぎているため\n交換できません"));
    childOf<GuildTradePeriodPopup>(runningScene())->callbackClose();
    // The first download filled the list when it opened; the second is the reload that closing the
    // popup starts.
    ASSERT_TRUE(waitFor([] { return depth() == 1u && httpLog(GuildTradeDownloadConnect::kPath).size() == 2u; }));
    EXPECT_EQ(runningName(), "GuildTradeScene");
    // A refused trade leaves the count of entry 1 at zero, so nothing was booked on the client
    // before the answer.
    EXPECT_EQ(UserGuildTrade::getInstance()->getCnt(d.DEF_TRADE_KIND_LIMIT, 1), 0u);
}

// The shop reaches the exchange through SceneTable and not through GuildTradeScene::scene(), so
// the registered builder is tested here.
TEST_F(GuildTradeScreensServerTest, theLetterShopsGuildEntryOpensTheExchangeWithADownload)
{
    ASSERT_NO_FATAL_FAILURE(becomeMasterOf("Ash"));
    // install() has to come before create(), as it registers the builder checked in the next line.
    GuildStartup::install();
    ASSERT_TRUE(SceneTable::hasBuilder(SceneTable::Screen::GuildTradeLimit));
    auto* screen = show<GuildTradeScene>(static_cast<MyScene*>(SceneTable::create(SceneTable::Screen::GuildTradeLimit)));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitFor([&] { return screen->getTable() != nullptr; }));
    // Exactly one download shows that the builder asks for fresh data and does not ask twice.
    EXPECT_EQ(httpLog(GuildTradeDownloadConnect::kPath).size(), 1u);
}

} // namespace
