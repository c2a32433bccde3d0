// The guild battle's top, rankings and rewards against the stand-in server: the next
// battle start the closed-entry notice names, the quest button by period,
// the rankings' order and answers, the top's guild rows, the rankings'
// screen (its first request, tabs, pages kept within the count, rows and
// the tallying notice), and the rewards'
// pages, their receive-all (only the page's receivable ids, nothing when
// there are none) and a receipt that ends in the end popup and the list
// again; the guild quest entries (a party formed in the quest list, the
// guild's rooms searched, the entry rebuilt after the quest).

#include "guild/GuildServerTestEnv.h"

#include "guild/data/GuildBattleData.h"
#include "guild/data/GuildBattleRankingManager.h"
#include "guild/data/GuildBattleRewardStates.h"
#include "guild/data/GuildBattleStores.h"
#include "guild/data/UserGuildTallies.h"
#include "guild/requests/GuildBattleConnects.h"
#include "guild/screens/GuildBattleDetailScene.h"
#include "guild/screens/GuildBattleEventDetailScene.h"
#include "guild/screens/GuildBattleRankingScene.h"
#include "guild/screens/GuildBattleRewardScene.h"
#include "guild/screens/GuildBattleScene.h"
#include "guild/screens/GuildQuestScene.h"
#include "guild/GuildStartup.h"

#include "core/DateTime.h"
#include "core/ServerResponse.h"
#include "core/ServerTime.h"
#include "data/Define.h"
#include "quest/data/BaseQuestData.h"
#include "quest/data/QuestEntrySceneTable.h"
#include "quest/requests/QuestKindDownloadTable.h"
#include "quest/requests/QuestMatchingSearchRoom.h"
#include "core/RapidJsonEx.h"

#include "ui/BannerPagerLayer.h"
#include "ui/ListPageLayer.h"
#include "ui/SelectTabLayer.h"

#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/RefPtr.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reads a date as Japan wall time and gives Unix seconds, so fixtures here can be written in the
// same clock as the notices and periods they are compared with.
std::int32_t japan(const char* text) { return DateTime::toUnixTime(text, DateTime::TimeDiff::Japan); }

class GuildBattleScreensServerTest : public guildtest::GuildServerTest {
protected:
    // The base set-up goes first and the table is added to the database afterwards. An ASSERT that
    // fails in SetUp makes gtest skip the test body, so no test runs without its table.
    void SetUp() override
    {
        GuildServerTest::SetUp();
        // The battle's stores live in the avatar's simple table.
        ASSERT_TRUE(Database::getInstance()->execQuery("create table simple_table (file_name text primary key, data text)"));
    }
    // The ranking singletons go before the base tear-down. Rows, page number and page count live
    // in them, and would otherwise still be there for the next test.
    void TearDown() override
    {
        GuildBattleRankingManager::delInstance();
        GuildBattleRanking::delInstance();
        GuildServerTest::TearDown();
    }
    static Define define() { return DefineUtil::getDefine(); }
    // Keeps the list's order, so one comparison with a vector checks both which guilds are in the
    // list and how they are sorted.
    static std::vector<std::uint32_t> guildIds(const std::vector<BaseGuildNotEntryData::Data>& list)
    {
        std::vector<std::uint32_t> ids;
        for (const auto& g : list)
            ids.push_back(g.guild_id);
        return ids;
    }
};

TEST_F(GuildBattleScreensServerTest, theClosedEntryNoticeNamesTheNextThreeOClockInJapan)
{
    // The change falls exactly on 03:00:00: a second earlier the notice still names the same day,
    // and at 3:00 it already names the next. The last row crosses the year, with month and day
    // padded to two digits.
    const std::pair<const char*, const char*> cases[] = {
        { "2026-12-20 23:30:00", "12月21日 AM3:00" },
        { "2026-12-21 00:30:00", "12月21日 AM3:00" },
        { "2026-12-21 02:59:59", "12月21日 AM3:00" },
        { "2026-12-21 03:00:00", "12月22日 AM3:00" },
        { "2026-12-31 12:00:00", "01月01日 AM3:00" },
    };
    for (const auto& [at, shown] : cases) {
        SCOPED_TRACE(at);
        EXPECT_EQ(GuildBattleScene::nextStartText(japan(at)), shown);
    }
}

TEST_F(GuildBattleScreensServerTest, theQuestButtonFollowsTheListFirstThenThePeriod)
{
    // A battle from December 1 to 7 with a daily interval from 03:00 to 05:00, then a result
    // period from noon on the 8th to noon on the 10th. The cases below pick one moment from each
    // span.
    ASSERT_TRUE(GuildBattleData::writeSettingData(json(R"({"setting_data": {"number": 3,
        "interval_start_date": "03:00:00", "interval_end_date": "05:00:00",
        "start_date": "2026-12-01 10:00:00", "end_date": "2026-12-07 23:59:59",
        "result_start_date": "2026-12-08 12:00:00", "result_end_date": "2026-12-10 12:00:00"}})")));
    struct Case {
        const char* at;
        bool empty;
        const char* image;
        bool active;
        const char* label;
    };
    // Noon on the 3rd is inside the battle and outside the interval, so the button is active;
    // 04:00 on the same day falls in the interval and turns it off. The last two rows share one
    // moment in the result period: an empty list overrides it and gives the plain off button with
    // the battle period's label.
    const Case cases[] = {
        { "2026-12-03 12:00:00", false, "Parts/Guild/BattleQuestButton.png", true, "開催期間 " },
        { "2026-12-03 04:00:00", false, "Parts/Guild/BattleQuestButtonOff.png", false, "集計期間 " },
        { "2026-12-09 12:00:00", false, "Parts/Guild/BattleQuestButtonEnd.png", false, "報酬受け取り期間 " },
        { "2026-12-09 12:00:00", true, "Parts/Guild/BattleQuestButtonOff.png", false, "開催期間 " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.at) + (c.empty ? " empty" : ""));
        ServerTime::getInstance()->setServerTime(japan(c.at));
        // The data object is created anew for each case, after the clock is set, so no case works
        // with an object made at another case's time.
        const engine::RefPtr<GuildBattleData> data(GuildBattleData::create());
        ASSERT_TRUE(data);
        const GuildBattleScene::QuestButton button = GuildBattleScene::questButton(*data, c.empty);
        EXPECT_EQ(button.image, c.image);
        EXPECT_EQ(button.active, c.active);
        // A find at position 0 is a prefix check: the text has to begin with the label. The date
        // after it is not compared, only the closing word is looked for.
        EXPECT_EQ(button.periodText.rfind(c.label, 0), 0u) << button.periodText;
        EXPECT_NE(button.periodText.find(" まで"), std::string::npos);
    }
    // No setting: the label alone, the inactive button, and the top builds.
    ASSERT_TRUE(GuildBattleData::writeSettingData({}));
    // An empty setting is accepted by the store. The text is compared whole here, which shows that
    // no date and no closing word follow the label.
    const engine::RefPtr<GuildBattleData> bare(GuildBattleData::create());
    const GuildBattleScene::QuestButton button = GuildBattleScene::questButton(*bare, false);
    EXPECT_EQ(button.periodText, "開催期間 ");
    EXPECT_TRUE(show<GuildBattleScene>(GuildBattleScene::scene(false)));
}

TEST_F(GuildBattleScreensServerTest, rankingsSortByRankThenGuildIdDescendingAndAnUnknownKindFillsNothing)
{
    GuildBattleRankingManager* manager = GuildBattleRankingManager::getInstance();
    // Three good rows and three that must be dropped: the key "x" is no number, the value under
    // "3" is no map, and 99999999999 does not fit in 32 bits. Guilds 5 and 9 share rank 2 to bring
    // out the tie rule.
    const VariantMap rows = json(R"({"0": {"guild_id": 5, "battle_rank": 2}, "1": {"guild_id": 7, "battle_rank": 1},
        "2": {"guild_id": 9, "battle_rank": 2}, "x": {"guild_id": 11}, "3": "row", "99999999999": {"guild_id": 13}})");
    manager->setRankingAllData(define().DEF_GUILD_BATTLE_RANKING_BATTLE, rows, true);
    // Guild 7 leads with rank 1; in the tie on rank 2 the higher id goes first, so 9 stands before
    // 5.
    EXPECT_EQ(guildIds(manager->getBattleRankingTopData()), (std::vector<std::uint32_t> { 7, 9, 5 }));
    EXPECT_EQ(manager->getSize(define().DEF_GUILD_BATTLE_RANKING_BATTLE), 0u) << "the top list is its own";
    // With the last argument false the rows go into the paged ranking of that kind, the one
    // getSize counts, instead of the top's list. The sorting is the same.
    manager->setRankingAllData(define().DEF_GUILD_BATTLE_RANKING_GUILD, rows, false);
    EXPECT_EQ(guildIds(manager->getGuildRankingData()), (std::vector<std::uint32_t> { 7, 9, 5 }));

    // guildRows is read only when type is the guild ranking; for other types the value in the row
    // has no effect. page and max are checked for every answer.
    struct Case {
        const char* answer;
        std::uint8_t type;
        std::size_t guildRows;
        std::uint32_t page, max;
    };
    // Type 9 fills no list, yet its paging 2 of 4 is taken over. Missing rows or an array in place
    // of a map empty the guild ranking, a type sent as the string "2" still counts, and an
    // unreadable or negative page number becomes 0.
    const Case cases[] = {
        { R"({"ranking_type": 9, "ranking_data": {"0": {"guild_id": 1}}, "next_page": 2, "page_max": 4})", 9, 3, 2, 4 },
        { R"({"ranking_type": 2, "next_page": "x"})", 2, 0, 0, 0 },
        { R"({"ranking_type": "2", "ranking_data": [1, 2], "page_max": -5})", 2, 0, 0, 0 },
        { R"({})", 0, 0, 0, 0 },
        { R"({"ranking_type": 2, "ranking_data": {"0": {"guild_id": 3, "battle_rank": 1}}, "next_page": 1, "page_max": 1})",
            2, 1, 1, 1 },
    };
    // Carries the expected size from case to case: 3 rows from above survive type 9, the next two
    // answers bring it to 0, the empty answer leaves it there, and the last one makes it 1.
    std::size_t guildRows = manager->getSize(define().DEF_GUILD_BATTLE_RANKING_GUILD);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        GuildBattleRankingConnect::writeAnswer(json(c.answer));
        if (c.type == define().DEF_GUILD_BATTLE_RANKING_GUILD)
            guildRows = c.guildRows;
        EXPECT_EQ(manager->getSize(define().DEF_GUILD_BATTLE_RANKING_GUILD), guildRows);
        EXPECT_EQ(manager->getNowPage(), c.page);
        EXPECT_EQ(manager->getPageMax(), c.max);
    }
}

TEST_F(GuildBattleScreensServerTest, theTopShowsTheOwnGuildYellowAndTheRivalRedAfterItsDownload)
{
    // An ASSERT inside a helper only leaves the helper, so the wrapper is what stops this test
    // when the guild could not be set up.
    ASSERT_NO_FATAL_FAILURE(becomeMasterOf("Ash"));
    auto* top = show<GuildBattleScene>(GuildBattleScene::scene(true));
    ASSERT_TRUE(top);
    // The list is built only once the download has been answered, so the node checks have to wait
    // for it. The log then proves that a single request was enough.
    ASSERT_TRUE(waitFor([&] { return top->getList() != nullptr; }));
    ASSERT_EQ(httpLog(GuildBattleDownloadConnect::kPath).size(), 1u);
    // Uses the search as a plain walk: the predicate returns false for each node, so the search
    // never stops early and every node with the name is counted.
    const auto named = [&](const std::string& name) {
        int count = 0;
        findBelow<engine::Node>(top, [&](engine::Node* node) {
            count += node->getName() == name ? 1 : 0;
            return false;
        });
        return count;
    };
    EXPECT_EQ(named("own_guild"), 1);
    EXPECT_EQ(named("other_guild"), 1);
    EXPECT_EQ(named("closed_entry"), 0);
    EXPECT_EQ(UserGuildBattle::getInstance()->getData().total_gp, 600u);
}

TEST_F(GuildBattleScreensServerTest, aReceiveAllSendsThePagesReceivableIdsOnceAndReopensTheListWithNothingLeft)
{
    ASSERT_NO_FATAL_FAILURE(becomeMasterOf("Ash"));
    const std::uint8_t kind = define().DEF_GUILD_BATTLE_REWARD_PRIVATE_GP;
    // The second argument makes the screen download its rewards first, so the table is missing
    // until the answer is in. Further down the log must still show just this one download.
    auto* list = show<GuildBattleRewardScene>(GuildBattleRewardScene::scene(kind, true));
    ASSERT_TRUE(list);
    ASSERT_TRUE(waitFor([&] { return list->getTable() != nullptr; }));
    EXPECT_EQ(list->receivableIdsOfPage(), (std::vector<std::uint32_t> { 1, 2 }));
    ASSERT_TRUE(list->getAllGetItem());
    EXPECT_TRUE(list->getAllGetItem()->isEnabled());
    // Calls the button's handler directly. The request goes out from here, and its success is what
    // brings up the end popup waited for next.
    list->callbackAllGet();
    ASSERT_TRUE(waitFor([] { return runningName() == "GuildBattleRewardEndPopup"; }));
    ASSERT_EQ(httpLog(GuildBattleConnect::kRewardPath).size(), 1u);
    const VariantMap sent = postedParams(GuildBattleConnect::kRewardPath, 0);
    // The ids travel as one comma-separated string in a single field, in the same order as the
    // page lists them.
    EXPECT_EQ(ServerResponse::getString(sent, "get_id_data", ""), "1,2");
    EXPECT_EQ(ServerResponse::getString(sent, "reward_kind", ""), std::to_string(kind));
    EXPECT_TRUE(treeHasText(runningScene(), "2件の報酬を受け取りました"));

    auto* end = childOf<GuildBattleRewardEndPopup>(runningScene());
    ASSERT_TRUE(end);
    end->callbackClose();
    step(3);
    EXPECT_EQ(depth(), 1u);
    // Closing the popup builds a new reward screen at depth 1, so it is looked up afresh; the
    // earlier pointer belongs to the screen that was replaced and must not be used any more.
    auto* again = childOf<GuildBattleRewardScene>(runningScene());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->getKind(), kind);
    EXPECT_EQ(again->getNowPage(), 1u);
    EXPECT_TRUE(again->receivableIdsOfPage().empty());
    EXPECT_FALSE(again->getAllGetItem()->isEnabled());
    // The button is disabled, but a direct call gets past that. It shows that the handler itself
    // also stops when the page has no ids, so neither a scene nor a request follows.
    again->callbackAllGet();
    step(2);
    EXPECT_EQ(depth(), 1u) << "nothing to receive sends nothing";
    EXPECT_EQ(httpLog(GuildBattleConnect::kRewardPath).size(), 1u);
    EXPECT_EQ(httpLog(GuildBattleRewardDownloadConnect::kPath).size(), 1u) << "the list reopens from the store";
}

TEST_F(GuildBattleScreensServerTest, fiftyOneRewardsMakeTwoPagesAndReceiveAllOpensForTheKindButTakesOnlyTheShownPage)
{
    // Builds the table as JSON text, one reward for each id from 1 to 51, with a comma before each
    // but the first. One of the literals is wrapped in std::string because two character pointers
    // cannot be added.
    std::string table = "{";
    for (int id = 1; id <= 51; ++id)
        table += (id > 1 ? "," : "") + std::string("\"") + std::to_string(id) + "\": {\"need_num\": " + std::to_string(id)
            + ", \"reward\": {\"reward_id\": 3, \"reward_num\": 1, \"reward_name\": \"g\"}}";
    table += "}";
    ASSERT_TRUE(GuildBattleData::writeRewardData(json(R"({"private_pg_reward_data": )" + table + "}")));
    const std::uint8_t kind = define().DEF_GUILD_BATTLE_REWARD_PRIVATE_GP;
    const std::string k = std::to_string(kind);
    // flg 0 marks a reward that can be received, flg 1 one already taken. Rewards 40 and 51 are
    // open and 2 is received; the other 48 have no user row and stand between the two groups.
    ASSERT_TRUE(UserGuildBattleRewardData::writeData(json(R"({"0": {"reward_kind": )" + k
        + R"(, "id": 51, "flg": 0}, "1": {"reward_kind": )" + k + R"(, "id": 2, "flg": 1}, "2": {"reward_kind": )" + k
        + R"(, "id": 40, "flg": 0}})")));
    auto* list = show<GuildBattleRewardScene>(GuildBattleRewardScene::scene(kind, false));
    ASSERT_TRUE(list);
    // Pages hold 50 rows, so 51 rewards need two: page 1 has 40, 51 and the 48 without a user row,
    // and page 2 has only the received reward 2.
    EXPECT_EQ(list->getPageMax(), 2u);
    EXPECT_EQ(list->getPageRowCount(), 50u);
    // Receivable rows first: 40 and 51 lead page 1.
    EXPECT_EQ(list->receivableIdsOfPage(), (std::vector<std::uint32_t> { 40, 51 }));
    list->callbackPageNext();
    EXPECT_EQ(list->getNowPage(), 2u);
    // The offset is the number of rows on the pages before, here 1 x 50, which leaves 51 - 50 = 1
    // row for this page.
    EXPECT_EQ(list->getPageOffset(), 50u);
    EXPECT_EQ(list->getPageRowCount(), 1u);
    EXPECT_TRUE(list->receivableIdsOfPage().empty()) << "the received reward stands last";
    EXPECT_TRUE(list->getAllGetItem()->isEnabled()) << "the kind still has rewards to receive, on page 1";
    // The enabled button looks at the whole kind while the handler takes ids from the shown page
    // only. On page 2 that list is empty, so a tap has no effect.
    list->callbackAllGet();
    step(2);
    EXPECT_EQ(depth(), 1u) << "the shown page has nothing to send";
    EXPECT_TRUE(httpLog(GuildBattleConnect::kRewardPath).empty());
    // A kind without rewards: page 0 of 0.
    list->callbackTab(define().DEF_GUILD_BATTLE_REWARD_MEDAL);
    EXPECT_EQ(list->getNowPage(), 0u);
    EXPECT_EQ(list->getPageMax(), 0u);
    EXPECT_EQ(list->getPageRowCount(), 0u);
    EXPECT_FALSE(list->getAllGetItem()->isEnabled());
}

TEST_F(GuildBattleScreensServerTest, theEventPagesWrapRoundAtBothEndsAndLeadBackToTheTop)
{
    auto* pages = show<GuildBattleEventDetailScene>(GuildBattleEventDetailScene::scene());
    // The checks are chained so that a missing pager fails the assertion before the lines below
    // use the pointers.
    ASSERT_TRUE(pages && pages->getPages() && pages->getPages()->getPager());
    BannerPagerLayer* pager = pages->getPages();
    EXPECT_EQ(pager->getPager()->getPageCount(), 4);
    EXPECT_EQ(pager->getPageResourcePath(3), GuildBattleEventDetailScene::kPages[3]);
    // Indexes run from 0 to 3; the first one past the end gives an empty path instead of reading
    // beyond the table.
    EXPECT_EQ(pager->getPageResourcePath(4), "");
    // Going back from page 0 lands on page 3, and going forward from there returns to 0. The 30
    // steps after each move let it finish before the page is read.
    pager->movePage(FeedPageLayer::Previous);
    step(30);
    EXPECT_EQ(pager->getPager()->getNowPage(), 3);
    pager->movePage(FeedPageLayer::Next);
    step(30);
    EXPECT_EQ(pager->getPager()->getNowPage(), 0);
    ASSERT_TRUE(pager->getPager()->getNowPageNode());
    EXPECT_TRUE(pager->getPager()->getNowPageNode()->getChildByName(GuildBattleEventDetailScene::kPages[0]));
    // Two calls without a step between them stand for a double tap. The second must change
    // nothing, so the top is the only scene left on the stack.
    pages->callbackReturn();
    pages->callbackReturn();
    step(2);
    EXPECT_EQ(runningName(), "GuildBattleScene");
    EXPECT_EQ(depth(), 1u);
}

TEST_F(GuildBattleScreensServerTest, aMatchedGuildsDetailOpensItsChatByPublicityButTheOwnAlwaysAndItsOwnMembers)
{
    BaseGuildMainData::Data own;
    own.guild_id = 71;
    // Guild 71 is set as the user's own before the screens are built; the detail compares its
    // row's guild with it to tell own from rival.
    GuildMainData::getInstance()->setData(own);
    // Both guilds keep their chat private; the rival has two members of 30.
    GuildBattleRankingManager::getInstance()->setRankingAllData(define().DEF_GUILD_BATTLE_RANKING_BATTLE,
        json(R"({"0": {"guild_id": 71, "battle_rank": 1, "guild_chat_flg": 0, "guild_member_max": 20},
            "1": {"guild_id": 80, "battle_rank": 2, "guild_chat_flg": 0, "guild_member_max": 30,
                  "guild_member_data": {"0": {"avatar_id": 5}, "1": {"avatar_id": 6}}}})"),
        true);
    EXPECT_FALSE(GuildBattleDetailScene::scene(2)) << "a row past the list makes no screen";

    struct Case {
        std::size_t row;
        bool own;
        bool notice;
    };
    // Both chat flags are 0, so the flag cannot explain the difference: row 0 opens the chat
    // because it is the own guild, row 1 gets the notice popup.
    for (const Case& c : { Case { 0, true, false }, Case { 1, false, true } }) {
        SCOPED_TRACE(c.row);
        auto* detail = show<GuildBattleDetailScene>(GuildBattleDetailScene::scene(c.row));
        ASSERT_TRUE(detail);
        EXPECT_EQ(detail->isOwnGuild(), c.own);
        detail->callbackChat();
        step(2);
        // Chat and notice are both pushed over the detail, so the depth is 2 in either case and
        // only the running scene's name tells them apart.
        EXPECT_EQ(depth(), 2u);
        EXPECT_EQ(runningName() == "GuildChatPopup", c.notice);
        engine::Director::getInstance()->popScene();
        step(2);
    }
    // Pushed over the top, as the thumbnails push it; its back pops it.
    engine::Director::getInstance()->replaceRootScene(MyScene::create());
    step(2);
    MyScene* pushed = GuildBattleDetailScene::scene(1);
    ASSERT_TRUE(pushed);
    engine::Director::getInstance()->pushScene(pushed);
    step(2);
    auto* rival = childOf<GuildBattleDetailScene>(runningScene());
    ASSERT_TRUE(rival);
    rival->callbackMember();
    step(2);
    ASSERT_EQ(runningName(), "GuildMemberScene");
    // 2 counts the entries in the row's guild_member_data and 30 is its guild_member_max. The own
    // guild's row would have shown a limit of 20.
    EXPECT_TRUE(treeHasText(runningScene(), "[2/30]")) << "the rival's members, not the own guild's";
    engine::Director::getInstance()->popScene();
    step(2);
    // The detail stayed on the stack under the member list, so its pointer is still good. Tapping
    // back twice may pop only one scene: from depth 2 to 1, not further.
    rival->callbackReturn();
    rival->callbackReturn();
    step(2);
    EXPECT_EQ(depth(), 1u);
}

// Counts the nodes with this name at any depth below root, but not root itself. A null root gives
// 0, so a list that was not built reads as one without rows.
int namedBelow(engine::Node* root, const std::string& name)
{
    int count = 0;
    if (!root)
        return 0;
    for (engine::Node* node : root->getChildren())
        count += (node->getName() == name ? 1 : 0) + namedBelow(node, name);
    return count;
}

// Looks for a text node whose whole string equals the text; part of a longer string does not
// match. Root's own text is not looked at, and a null root gives false.
bool textBelow(engine::Node* root, const std::string& text)
{
    if (!root)
        return false;
    for (engine::Node* node : root->getChildren()) {
        if (auto* label = dynamic_cast<engine::ui::Text*>(node); (label && label->getString() == text) || textBelow(node, text))
            return true;
    }
    return false;
}

// Which of first, previous, next and last take a tap.
std::vector<bool> pageButtons(ListPageLayer* bar)
{
    std::vector<bool> open;
    // The order of the tags fixes the order of the result. A button that is missing or of another
    // type counts as closed, the same as a disabled one.
    for (int tag : { ListPageLayer::BEFORE_BUTTON_1, ListPageLayer::BEFORE_BUTTON_2, ListPageLayer::AFTER_BUTTON_1,
             ListPageLayer::AFTER_BUTTON_2 }) {
        auto* button = dynamic_cast<engine::ui::Button*>(engine::layout::findNodeByTag(bar->getLayoutNode(), tag));
        open.push_back(button && button->isEnabled());
    }
    return open;
}

// Gives -1 when no tab has the id, so a missing tab does not pass for a selected or selectable
// one.
std::int32_t tabState(SelectTabLayer* tabs, std::int32_t id)
{
    for (const auto& tab : tabs->getTabs())
        if (tab.id == id)
            return tab.state;
    return -1;
}

TEST_F(GuildBattleScreensServerTest, theRankingsAskForTheBattlePageFirstAndMoveOnlyWithinThePageCount)
{
    ASSERT_NO_FATAL_FAILURE(becomeMasterOf("Ash"));
    const Define d = define();
    auto* rankings = show<GuildBattleRankingScene>(GuildBattleRankingScene::scene());
    ASSERT_TRUE(rankings);
    ASSERT_TRUE(waitFor([&] { return rankings->getList() != nullptr; }));
    // Joins type, page and page flag of the k-th ranking request, counted from 0, so that one
    // comparison covers the whole request.
    const auto sent = [](std::size_t k) {
        const VariantMap p = postedParams(GuildBattleRankingConnect::kPath, k);
        return ServerResponse::getString(p, "ranking_type", "") + " " + ServerResponse::getString(p, "now_page", "")
            + " " + ServerResponse::getString(p, "page_flg", "");
    };
    // Nothing has been loaded yet, so the first request carries page 0 together with the start
    // flag.
    EXPECT_EQ(sent(0), std::to_string(d.DEF_GUILD_BATTLE_RANKING_BATTLE) + " 0 " + std::to_string(d.DEF_PAGE_START));
    EXPECT_EQ(namedBelow(rankings->getList(), "own_row"), 1);
    EXPECT_EQ(namedBelow(rankings->getList(), "other_row"), 1);
    EXPECT_EQ(tabState(rankings->getTabs(), d.DEF_GUILD_BATTLE_RANKING_BATTLE), SelectTabLayer::kStateSelected);
    EXPECT_EQ(pageButtons(rankings->getPageBar()), (std::vector<bool> { false, false, false, false }));
    // Page 1 of 1: no move asks anything.
    rankings->callbackPageNext();
    rankings->callbackPageEnd();
    rankings->callbackPagePrev();
    rankings->callbackPageStart();
    step(2);
    ASSERT_EQ(httpLog(GuildBattleRankingConnect::kPath).size(), 1u);

    // The guild ranking has two pages of 20 and 2 rows.
    const auto wait = [&](std::size_t requests) {
        return waitFor([&] { return httpLog(GuildBattleRankingConnect::kPath).size() == requests; }) && (step(3), true);
    };
    rankings->callbackGuild();
    ASSERT_TRUE(wait(2));
    // The request carries the page held so far, which is 1 from the battle ranking, and the flag
    // says where to go. The page actually shown comes from the answer.
    EXPECT_EQ(sent(1), std::to_string(d.DEF_GUILD_BATTLE_RANKING_GUILD) + " 1 " + std::to_string(d.DEF_PAGE_START));
    EXPECT_EQ(rankings->getNowPage(), 1u);
    EXPECT_EQ(rankings->getPageMax(), 2u);
    // The first page has 20 rows, one of them the own guild's, which leaves 19 in the other
    // colours.
    EXPECT_EQ(namedBelow(rankings->getList(), "other_row"), 19);
    EXPECT_EQ(tabState(rankings->getTabs(), d.DEF_GUILD_BATTLE_RANKING_GUILD), SelectTabLayer::kStateSelected);
    EXPECT_EQ(tabState(rankings->getTabs(), d.DEF_GUILD_BATTLE_RANKING_BATTLE), SelectTabLayer::kStateSelectable);
    EXPECT_EQ(pageButtons(rankings->getPageBar()), (std::vector<bool> { false, false, true, true }));
    rankings->callbackPagePrev();
    rankings->callbackPageStart();
    step(2);
    EXPECT_EQ(httpLog(GuildBattleRankingConnect::kPath).size(), 2u) << "nothing before page 1";
    rankings->callbackPageNext();
    ASSERT_TRUE(wait(3));
    // Page 1 is sent with the next flag, not the target page 2. After the answer the screen stands
    // on page 2, where both rows belong to other guilds.
    EXPECT_EQ(sent(2), std::to_string(d.DEF_GUILD_BATTLE_RANKING_GUILD) + " 1 " + std::to_string(d.DEF_PAGE_NEXT));
    EXPECT_EQ(rankings->getNowPage(), 2u);
    EXPECT_EQ(namedBelow(rankings->getList(), "other_row"), 2);
    EXPECT_EQ(pageButtons(rankings->getPageBar()), (std::vector<bool> { true, true, false, false }));
    rankings->callbackPageNext();
    rankings->callbackPageEnd();
    step(2);
    EXPECT_EQ(httpLog(GuildBattleRankingConnect::kPath).size(), 3u) << "nothing past the last page";
    // Going to the start from page 2 is a real move, so unlike the calls on page 1 it does send a
    // request.
    rankings->callbackPageStart();
    ASSERT_TRUE(wait(4));
    EXPECT_EQ(rankings->getNowPage(), 1u);

    // The private ranking: the master alone, in the own colours.
    rankings->callbackPrivate();
    ASSERT_TRUE(wait(5));
    EXPECT_EQ(sent(4), std::to_string(d.DEF_GUILD_BATTLE_RANKING_PRIVATE) + " 1 " + std::to_string(d.DEF_PAGE_START));
    EXPECT_EQ(namedBelow(rankings->getList(), "own_row"), 1);
    EXPECT_EQ(namedBelow(rankings->getList(), "other_row"), 0);

    // A kind the screen does not know: no rows, the notice, the tabs as they were.
    GuildBattleRankingConnect::writeAnswer(json(R"({"ranking_type": 9, "next_page": 1, "page_max": 1})"));
    rankings->downloadEnd();
    EXPECT_EQ(namedBelow(rankings->getList(), "ranking_empty"), 1);
    EXPECT_TRUE(treeHasText(rankings->getList(), GuildBattleRankingScene::kEmptyNotice));
    EXPECT_EQ(tabState(rankings->getTabs(), d.DEF_GUILD_BATTLE_RANKING_PRIVATE), SelectTabLayer::kStateSelected);

    rankings->callbackReturn();
    rankings->callbackReturn();
    step(2);
    EXPECT_EQ(runningName(), "GuildBattleScene");
    EXPECT_EQ(depth(), 1u);
}

TEST_F(GuildBattleScreensServerTest, rankingRowsShowThePlaceTheLoginAgeAndOutOfRankingOnlyInTheBattleRanking)
{
    // The limits belong to the smaller unit: exactly 3600 seconds still reads as 60 minutes and
    // one more as 1 hour; 86400 reads as 24 hours and one more as 1 day. A login later than now
    // counts as 0 minutes.
    const std::pair<std::int32_t, const char*> logins[] = {
        { 59, "0分前" }, { 3600, "60分前" }, { 3601, "1時間前" }, { 86400, "24時間前" }, { 86401, "1日前" },
        { -30, "0分前" },
    };
    for (const auto& [ago, shown] : logins)
        EXPECT_EQ(GuildBattleRankingRow::lastLoginText(1'000'000, 1'000'000 - ago), shown) << ago;

    ASSERT_TRUE(GuildBattleData::writeSettingData(json(R"({"setting_data": {"number": 3,
        "start_date": "2026-12-01 10:00:00", "end_date": "2026-12-07 23:59:59",
        "result_start_date": "2026-12-08 12:00:00", "result_end_date": "2026-12-10 12:00:00"}})")));
    // Noon on the 9th lies in the result period, which the out-of-ranking mark in the first case
    // depends on.
    ServerTime::getInstance()->setServerTime(japan("2026-12-09 12:00:00"));
    const Define d = define();
    // Sorting by rank changes the order: index 0 is guild 4 with rank 3, index 1 guild 6 with rank
    // 10, and index 2 guild 5 with rank 11. The indexes in the cases mean this order.
    const VariantMap rows = json(R"({"0": {"guild_id": 4, "battle_rank": 3, "battle_now_gp": 0, "guild_name": "Ash"},
        "1": {"guild_id": 5, "battle_rank": 11, "battle_now_gp": 9}, "2": {"guild_id": 6, "battle_rank": 10, "battle_now_gp": 9}})");
    GuildBattleRankingManager* manager = GuildBattleRankingManager::getInstance();
    manager->setRankingAllData(d.DEF_GUILD_BATTLE_RANKING_BATTLE, rows, false);
    manager->setRankingAllData(d.DEF_GUILD_BATTLE_RANKING_GUILD, rows, false);
    struct Case {
        std::uint8_t kind;
        std::size_t index;
        bool outside;
        const char* label;
    };
    // The first two cases use the same guild data, so only the kind decides the mark. A null label
    // leaves the text unchecked; rank 11 is the one expected as text.
    const Case cases[] = {
        { d.DEF_GUILD_BATTLE_RANKING_BATTLE, 0, true, nullptr }, // rank 3 without GP in the result period
        { d.DEF_GUILD_BATTLE_RANKING_GUILD, 0, false, nullptr },
        { d.DEF_GUILD_BATTLE_RANKING_GUILD, 1, false, nullptr },
        { d.DEF_GUILD_BATTLE_RANKING_BATTLE, 2, false, "11位" },
    };
    // Takes in each row as a child, so the rows are still there when the name is searched for
    // after the loop.
    engine::RefPtr<engine::Node> holder(engine::Node::create());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.index));
        engine::Node* row = GuildBattleRankingRow::createView(c.kind, c.index, engine::Rect(0, 0, 320, 400));
        ASSERT_TRUE(row);
        holder->addChild(row);
        EXPECT_EQ(namedBelow(row, "rank_outside"), c.outside ? 1 : 0);
        if (c.label) {
            EXPECT_TRUE(treeHasText(row, c.label));
        }
    }
    EXPECT_TRUE(textBelow(holder.get(), "Ash"));
    // The same row with battle_now_gp 0 gives 0 or its own rank 3, depending on the flag alone; 0
    // stands for no place in the ranking.
    EXPECT_EQ(GuildBattleRankingRow::shownBattleRank(manager->getGuildRankingData()[0], true), 0u);
    EXPECT_EQ(GuildBattleRankingRow::shownBattleRank(manager->getGuildRankingData()[0], false), 3u);
    // Three rows end at index 2, so index 3 gives no view, and neither does the unknown kind 9.
    // Its size has height 0, so a list would reserve no room for it.
    EXPECT_FALSE(GuildBattleRankingRow::createView(d.DEF_GUILD_BATTLE_RANKING_BATTLE, 3, engine::Rect()));
    EXPECT_FALSE(GuildBattleRankingRow::createView(9, 0, engine::Rect()));
    EXPECT_EQ(GuildBattleRankingRow::getViewSize(9).height, 0);
    EXPECT_GT(GuildBattleRankingRow::getViewSize(d.DEF_GUILD_BATTLE_RANKING_PRIVATE).height, 0);
}

TEST_F(GuildBattleScreensServerTest, theQuestEntriesFormAPartySearchTheGuildsRoomsAndComeBackAfterTheQuest)
{
    UserGuild::Data guild;
    guild.guild_id = 71;
    UserGuild::getInstance()->setData(guild);
    GuildStartup::install();
    std::vector<QuestEntrySceneTable::Arguments> lists;
    // Records the arguments the quest list is opened with and returns an empty named scene in its
    // place. The cast gives the lambda the base scene pointer as its return type.
    QuestEntrySceneTable::setBuilder(QuestEntrySceneTable::Screen::QuestSelect, [&lists](const auto& arguments) {
        lists.push_back(arguments);
        MyScene* list = MyScene::create();
        list->setName("QuestSelectScene");
        return static_cast<engine::Scene*>(list);
    });
    // The battle top's quest button opens the battle's entry.
    auto* top = show<GuildBattleScene>(GuildBattleScene::scene(false));
    ASSERT_TRUE(top);
    top->callbackQuest();
    step(2);
    EXPECT_EQ(runningName(), "GuildBattleQuestScene");

    struct Case {
        GuildQuestScene::Kind kind;
        const char* name;
        std::uint8_t questKind;
        const char* hint;
    };
    const Case cases[] = {
        { GuildQuestScene::Kind::Guild, "GuildQuestScene", define().DEF_QUEST_KIND_GUILD,
            "クエストをクリアするとギルドコインが獲得できます" },
        { GuildQuestScene::Kind::GuildBattle, "GuildBattleQuestScene", define().DEF_QUEST_KIND_GUILD_BATTLE,
            "クエストをクリアするとギルドポイントが獲得できます" },
    };
    // The request log keeps growing through both kinds and both rounds, so the expected count runs
    // on across them and the newest request is always at searches - 1.
    std::size_t searches = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* entry = show<GuildQuestScene>(GuildQuestScene::scene(c.kind));
        ASSERT_TRUE(entry && entry->getButton(GuildQuestScene::kPartyTag) && entry->getButton(GuildQuestScene::kEntryTag));
        EXPECT_EQ(runningName(), c.name);
        EXPECT_TRUE(treeHasText(runningScene(), c.hint));
        // Forming a party drops whatever stands above the entry.
        engine::Director::getInstance()->pushScene(MyScene::create());
        step(2);
        entry->callbackPartyCreate();
        step(2);
        ASSERT_EQ(lists.size(), 1u);
        EXPECT_EQ(lists[0].questKind, c.questKind);
        EXPECT_EQ(lists[0].situation, 1);
        EXPECT_EQ(runningName(), "QuestSelectScene");
        EXPECT_EQ(depth(), 1u);
        lists.clear();

        // Joining searches the own guild's rooms of the kind, over the entry;
        // a second tap while the search is being pushed pushes nothing more,
        // and once back on the entry a tap searches again.
        entry = show<GuildQuestScene>(GuildQuestScene::scene(c.kind));
        ASSERT_TRUE(entry);
        for (int round = 0; round < 2; ++round) {
            entry->callbackPartyEntry();
            entry->callbackPartyEntry();
            step(1);
            EXPECT_EQ(depth(), 2u) << "one search pushed over the entry";
            ++searches;
            ASSERT_TRUE(waitFor([&] { return httpLog(QuestMatchingSearchRoom::kPath).size() == searches; }));
            // The further steps give a second request time to show up, so the count after them
            // proves that the second tap sent none.
            step(5);
            EXPECT_EQ(httpLog(QuestMatchingSearchRoom::kPath).size(), searches) << "one search a tap";
            const VariantMap sent = postedParams(QuestMatchingSearchRoom::kPath, searches - 1);
            // The search id is the own guild's id, 71, taken from the user guild data set at the
            // start.
            EXPECT_EQ(ServerResponse::getString(sent, "search_id", ""), "71");
            EXPECT_EQ(ServerResponse::getString(sent, "quest_kind", ""), std::to_string(c.questKind));
            // Only a lower bound, since the answer to the search may have put a further scene on
            // top by now.
            EXPECT_GE(depth(), 2u);
            if (round == 0) {
                // Back on the entry the handler has to accept a tap again. The second round fails
                // if the block against double taps is never lifted.
                engine::Director::getInstance()->popToSceneStackLevel(1);
                step(2);
                ASSERT_EQ(runningName(), c.name);
            }
        }
        engine::Director::getInstance()->popToRootScene();
        step(2);
        // After the quest the stored way back rebuilds this entry.
        engine::Scene* back = BaseQuestData::getEntrySceneData(false);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->getName(), c.name);
    }
    // The battle's entry leads back to the battle top.
    auto* battle = show<GuildQuestScene>(GuildQuestScene::scene(GuildQuestScene::Kind::GuildBattle));
    ASSERT_TRUE(battle);
    battle->callbackReturn();
    battle->callbackReturn();
    step(2);
    EXPECT_EQ(runningName(), "GuildBattleScene");
    EXPECT_EQ(depth(), 1u);

    // The builder for the quest list holds a reference to the local lists, so it must be gone
    // before this test returns. The other entries are cleared too, to leave later tests without
    // these screens.
    for (const auto screen : { QuestEntrySceneTable::Screen::QuestSelect, QuestEntrySceneTable::Screen::GuildQuest,
             QuestEntrySceneTable::Screen::GuildBattleQuest })
        QuestEntrySceneTable::setBuilder(screen, nullptr);
    for (const auto data : { QuestKindDownloadTable::Data::Guild, QuestKindDownloadTable::Data::GuildBattle })
        QuestKindDownloadTable::setBuilder(data, nullptr);
    SceneTable::setBuilder(SceneTable::Screen::GuildBattle, nullptr);
}

} // namespace
