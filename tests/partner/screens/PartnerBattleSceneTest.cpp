// The partner battle's hub by the period on the server clock: the later
// period wins at a shared boundary, counting greys out the reward list and
// the rankings, outside every period only the notice stands; the battle
// number's cell in its strip (none past the strip); no stored notices or
// ranking still builds; the battle's quest entry and its way back; the
// rankings opened towards the own pair, or the counting notice; the event
// description's pages wrapping round.

#include "ui/PackageScreenTest.h"

#include "support/FixtureCodes.h"
#include "partner/PartnerScreenStore.h"

#include "partner/data/PartnerBattleData.h"
#include "partner/data/PartnerBattleRankingManager.h"
#include "partner/data/PartnerBattleStores.h"
#include "partner/data/PartnerMainData.h"
#include "partner/requests/PartnerBattleConnects.h"
#include "partner/screens/PartnerBattleEventDetailScene.h"
#include "partner/screens/PartnerBattleRankingScene.h"
#include "partner/screens/PartnerBattleRankingView.h"
#include "partner/screens/PartnerBattleScene.h"
#include "partner/screens/PartnerQuestScene.h"

#include "core/AnswerFieldRegistry.h"
#include "core/DateTime.h"
#include "core/DeviceClock.h"
#include "core/RapidJsonEx.h"
#include "core/ServerTime.h"
#include "data/Define.h"
#include "data/DefineCode.h"
#include "data/UserData.h"
#include "ui/MyScene.h"
#include "ui/MyTableViewLayer.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/ui/TableView.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

// Puts the battle hub and the screens it leads to through their states by storing records and
// moving the clocks, with no server involved. A case stores the battle's settings first, then
// show() sets the device and server clocks to one moment, builds the hub, makes it the root scene
// and steps two frames before looking it up by name. Rankings come in through the same field list
// a download's answer would use. Those records and the server time sit in process-wide singletons,
// so a case has to store what it needs before it builds a screen.
constexpr int kAvatar = 2002;

class PartnerBattleSceneTest : public uitest::PackageScreenTest {
protected:
    void SetUp() override
    {
        PackageScreenTest::SetUp();
        m_store = std::make_unique<partnertest::PartnerScreenStore>(kAvatar);
        // A fatal assertion only leaves the function it stands in, so the wrapper is what stops
        // SetUp when a fixture fails to load; the test body is then skipped.
        ASSERT_NO_FATAL_FAILURE(support::loadFixtureCodes());
        ASSERT_NO_FATAL_FAILURE(support::loadFixtureGeneral());
    }
    void TearDown() override
    {
        PackageScreenTest::TearDown();
        m_store.reset();
        // The singletons outlive a fixture object. Without these calls a ranking, a partner or a
        // server time stored by one case would still be there for the next.
        PartnerBattleRankingManager::delInstance();
        PartnerBattlePrivateRanking::delInstance();
        PartnerBattleTopRanking::delInstance();
        PartnerMainData::delInstance();
        UserData::delInstance();
        ServerTime::delInstance();
        DefineUtil::delInstance();
        DefineCodeUtil::delInstance();
    }
    static VariantMap json(const std::string& text)
    {
        Variant parsed;
        // ASSERT macros need a void function and this one returns a value, so a text that doesn't
        // parse is reported with its content and the caller carries on.
        EXPECT_TRUE(RapidJsonEx::parseJson(text, parsed)) << text;
        return parsed.getMap();
    }
    // Reads the text as Japan time whatever zone the test machine runs in. The settings' dates
    // follow the same reading: a clock at the start_date text already counts as Running.
    static std::int32_t japan(const char* text) { return DateTime::toUnixTime(text, DateTime::TimeDiff::Japan); }
    static void storeBattle(const char* caution)
    {
        // caution is spliced in as raw JSON, so it must be a complete object; "{}" stands for a
        // battle without notice texts. The dates leave a gap from 7 December 23:59:59 to 8
        // December 12:00:00, which is the counting period.
        ASSERT_TRUE(PartnerBattleData::writeSettingData(json(std::string(R"({"setting_data": {"number": 3,
            "start_date": "2026-12-01 00:00:00", "end_date": "2026-12-07 23:59:59",
            "result_start_date": "2026-12-08 12:00:00", "result_end_date": "2026-12-14 23:59:59"},
            "caution_data": )") + caution + "}")));
    }
    // Expects the settings to be stored already. Returns null when no scene was made or the hub
    // isn't found under its name, so callers assert the result before using it.
    PartnerBattleScene* show(const char* now)
    {
        // Both clocks get the same moment, so the device's time can't disagree with the server's,
        // by which the period is chosen.
        m_clock.setNow(japan(now));
        ServerTime::getInstance()->setServerTime(japan(now));
        MyScene* scene = PartnerBattleScene::scene(false);
        EXPECT_TRUE(scene);
        if (!scene)
            return nullptr;
        director()->replaceRootScene(scene);
        // The new root only becomes the running scene once frames have passed; looking it up
        // before this step would search the former scene.
        step(2);
        return dynamic_cast<PartnerBattleScene*>(director()->getRunningScene()->getChildByName("PartnerBattleScene"));
    }
    // A button counts as on when it carries a touch child. A null node gives false as well, so a
    // button that is absent and one that is switched off look the same here.
    static bool tappable(engine::Node* node) { return node && node->getChildByName(TouchNode::kName); }
    // Counts the ranking rows among the direct children only. Each comparison adds 0 or 1, and the
    // own pair's row goes by a different name from the others.
    static int rows(engine::Node* content)
    {
        int count = 0;
        for (engine::Node* child : content->getChildren())
            count += child->getName() == "ownPair" || child->getName() == "pair";
        return count;
    }

    // Held by pointer so that the store can be made after the base's SetUp and dropped at a chosen
    // point in TearDown.
    std::unique_ptr<partnertest::PartnerScreenStore> m_store;
    ManualDeviceClock m_clock;
    // Must stay declared after m_clock: members are built in order and destroyed in reverse, so
    // the scope never outlasts the clock it refers to.
    ScopedDeviceClock m_scope { m_clock };
};

TEST_F(PartnerBattleSceneTest, TheLaterPeriodWinsAndCountingTurnsOffTheRewardsAndRankings)
{
    // Inside the raw string the doubled backslash reaches the JSON parser as an escaped backslash,
    // so the stored message holds a backslash followed by n, not a line break.
    ASSERT_NO_FATAL_FAILURE(storeBattle(R"({"top_msg": "one\\ntwo"})"));
    using State = PartnerBattleScene::State;
    // The moments sit on the edges. 7 December 23:59:59 is both the battle's end and the start of
    // counting and must give Counting; 8 December 12:00:00 ends counting and starts Reward. The
    // first and last moments are one second outside the dates. The banner leaves out seconds, so
    // 23:59:59 reads 23:59.
    const struct {
        const char* now;
        State state;
        const char* line; // the banner's period line; null: no banner
    } cases[] {
        { "2026-11-30 23:59:59", State::NotHeld, nullptr },
        { "2026-12-01 00:00:00", State::Running, "開催期間 12月01日 00:00 〜 12月07日 23:59 まで" },
        { "2026-12-07 23:59:59", State::Counting, "集計期間 12月07日 23:59 〜 12月08日 12:00 まで" },
        { "2026-12-08 12:00:00", State::Reward, "報酬受け取り期間 12月08日 12:00 〜 12月14日 23:59 まで" },
        { "2026-12-15 00:00:00", State::NotHeld, nullptr },
    };
    for (const auto& c : cases) {
        PartnerBattleScene* screen = show(c.now);
        ASSERT_TRUE(screen) << c.now;
        EXPECT_EQ(screen->getState(), c.state) << c.now;
        // Compares presence with presence: the banner must exist exactly when the case names a
        // period line.
        EXPECT_EQ(bool(screen->getContent()->getChildByName("banner")), c.line != nullptr) << c.now;
        if (c.line) {
            EXPECT_TRUE(findLabel(screen, c.line)) << c.now;
        }
        const bool held = c.state != State::NotHeld;
        const bool counting = c.state == State::Counting;
        // What is on in each state: Running has all four buttons, Counting only the event
        // description, Reward everything but the quests, NotHeld none.
        EXPECT_EQ(tappable(screen->getButton(PartnerBattleScene::kEventDetailTag)), held) << c.now;
        EXPECT_EQ(tappable(screen->getButton(PartnerBattleScene::kRewardListTag)), held && !counting) << c.now;
        EXPECT_EQ(tappable(screen->getButton(PartnerBattleScene::kRankingTag)), held && !counting) << c.now;
        EXPECT_EQ(tappable(screen->getButton(PartnerBattleScene::kQuestTag)), c.state == State::Running) << c.now;
        if (counting) {
            // The missing touch child alone would not show the player that the button is off, so
            // its grey colour is checked too.
            EXPECT_EQ(screen->getButton(PartnerBattleScene::kRankingTag)->getColor(), engine::Color3B::GRAY);
        }
        if (!held) {
            EXPECT_TRUE(findLabel(screen, "現在\nパートナーバトルは\n開催していません"));
        }
    }
}

TEST_F(PartnerBattleSceneTest, TheRunningBattleShowsTheExcerptOrOnlyTheQuestButtonEvenWithoutNotices)
{
    // No notice texts stored: the caution box stands empty.
    ASSERT_NO_FATAL_FAILURE(storeBattle("{}"));
    PartnerBattleScene* empty = show("2026-12-03 12:00:00");
    ASSERT_TRUE(empty);
    // No ranking has been stored yet, so there are no rows, but the hub must still build with its
    // quest button and the caution heading.
    EXPECT_EQ(rows(empty->getContent()), 0);
    EXPECT_TRUE(tappable(empty->getButton(PartnerBattleScene::kQuestTag)));
    EXPECT_TRUE(findLabel(empty, "注意事項"));

    PartnerMainData::getInstance()->setAllData(json(R"({"partner_id": 7001})"));
    // Writes the ranking through the download request's own field list, as if the server had
    // answered. Seven pairs are stored with the own pair, 7001, in fourth place.
    AnswerFieldRegistry::write(PartnerBattleDownloadConnect::kAnswerFields,
        json(R"({"private_ranking_data": {"1": {"partner_id": 1},
        "2": {"partner_id": 2}, "3": {"partner_id": 3}, "4": {"partner_id": 7001, "total_pp": 1500},
        "5": {"partner_id": 5}, "6": {"partner_id": 6}, "7": {"partner_id": 7}}})"),
        {});
    ASSERT_TRUE(PartnerBattleData::writeBaseBattleDataData(json(R"({"total_pp": 1500})")));
    PartnerBattleScene* running = show("2026-12-03 12:00:00");
    ASSERT_TRUE(running);
    // The excerpt is shorter than the stored ranking: five rows out of seven records.
    EXPECT_EQ(rows(running->getContent()), 5);
    engine::Node* total = running->getContent()->getChildByName("totalPp");
    ASSERT_TRUE(total);
    // Searches inside the totalPp node only, because the own pair's record has 1500 points too and
    // its row could satisfy a search of the whole screen.
    EXPECT_TRUE(findLabel(total, "1500"));
}

// The state block reads from the top: the way to the quests, then what the
// period shows under it (the excerpt, first record uppermost, or the notice).
TEST_F(PartnerBattleSceneTest, TheQuestButtonStandsAboveTheExcerptOrTheNoticeInEveryHeldPeriod)
{
    ASSERT_NO_FATAL_FAILURE(storeBattle("{}"));
    PartnerMainData::getInstance()->setAllData(json(R"({"partner_id": 7001})"));
    AnswerFieldRegistry::write(PartnerBattleDownloadConnect::kAnswerFields,
        json(R"({"private_ranking_data": {"1": {"partner_id": 7001},
        "2": {"partner_id": 2}, "3": {"partner_id": 3}}})"),
        {});
    // The edge comes from the anchor: a node at y 100 with anchor 0.5 and height 40 has its bottom
    // at 80 and, by topOf, its top at 120. Both helpers work in the parent's coordinates, so the
    // nodes compared need the same parent.
    const auto bottomOf = [](engine::Node* node) {
        return node->getPositionY() - node->getAnchorPoint().y * node->getContentSize().height;
    };
    const auto topOf = [](engine::Node* node) {
        return node->getPositionY() + (1 - node->getAnchorPoint().y) * node->getContentSize().height;
    };
    const struct {
        const char* now;
        const char* under; // the name of the blocks under the button
        int count;
    } cases[] {
        { "2026-12-03 12:00:00", "pair", 3 },
        { "2026-12-07 23:59:59", "notice", 1 },
        { "2026-12-08 12:00:00", "notice", 1 },
    };
    for (const auto& c : cases) {
        PartnerBattleScene* screen = show(c.now);
        ASSERT_TRUE(screen) << c.now;
        engine::Node* quest = screen->getButton(PartnerBattleScene::kQuestTag);
        ASSERT_TRUE(quest) << c.now;
        int under = 0;
        float firstTop = 0;
        float highestTop = 0;
        for (engine::Node* child : screen->getContent()->getChildren()) {
            const bool row = child->getName() == "ownPair" || child->getName() == "pair";
            // When the case asks for "pair", a row of either name passes, since the own pair's row
            // is called "ownPair"; for "notice" the name has to match exactly. Everything else in
            // the content is skipped.
            if (!(row && std::string(c.under) == "pair") && child->getName() != c.under)
                continue;
            ++under;
            EXPECT_LT(topOf(child), bottomOf(quest)) << c.now << ": " << child->getName();
            // The own pair holds place 1 in this ranking, so its row is the first record's, and
            // its top must equal the highest top found.
            if (child->getName() == "ownPair")
                firstTop = topOf(child);
            highestTop = std::max(highestTop, topOf(child));
        }
        // Guards the loop itself: had no block matched, the position checks above would have
        // passed without looking at anything.
        EXPECT_EQ(under, c.count) << c.now;
        if (std::string(c.under) == "pair") {
            EXPECT_EQ(firstTop, highestTop) << "the first record uppermost";
        }
    }
}

TEST_F(PartnerBattleSceneTest, TheNumberTakesItsCellOfTheStripAndNoneBeyondIt)
{
    // A strip of exactly ten cells, so the valid numbers are 0 to 9 and cell 3 starts three cell
    // widths in.
    const float strip = 10 * PartnerBattleScene::kNumberCell.width;
    const auto cell = PartnerBattleScene::numberCell(3, strip);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->origin.x, 3 * PartnerBattleScene::kNumberCell.width);
    EXPECT_EQ(cell->size.height, PartnerBattleScene::kNumberCell.height);
    EXPECT_TRUE(PartnerBattleScene::numberCell(9, strip));
    // Cell 10 would begin right at the strip's end. The largest 32-bit number is tried as well
    // because whole-number arithmetic on it, such as adding one for the right edge, would
    // overflow.
    EXPECT_FALSE(PartnerBattleScene::numberCell(10, strip));
    EXPECT_FALSE(PartnerBattleScene::numberCell(-1, strip));
    EXPECT_FALSE(PartnerBattleScene::numberCell(2147483647, strip));
}

TEST_F(PartnerBattleSceneTest, TheBattlesQuestEntryEarnsPointsAndLeadsBackToTheHub)
{
    ASSERT_NO_FATAL_FAILURE(storeBattle("{}"));
    // The clocks are set by hand because show() would build the hub, while here the quest entry is
    // opened directly in the running period.
    m_clock.setNow(japan("2026-12-03 12:00:00"));
    ServerTime::getInstance()->setServerTime(japan("2026-12-03 12:00:00"));
    MyScene* scene = PartnerQuestScene::scene(PartnerQuestScene::Kind::PartnerBattle);
    ASSERT_TRUE(scene);
    director()->replaceRootScene(scene);
    step(2);
    auto* entry = dynamic_cast<PartnerQuestScene*>(director()->getRunningScene()->getChildByName("PartnerBattleQuestScene"));
    ASSERT_TRUE(entry);
    EXPECT_TRUE(findLabel(entry, "クエストをクリアするとパートナーポイントが獲得できます"));
    entry->callbackReturn();
    step(2);
    EXPECT_TRUE(director()->getRunningScene()->getChildByName("PartnerBattleScene"));
}

TEST_F(PartnerBattleSceneTest, TheQuestEntryTakesOneTapBeforeItsScreenChangeTakesEffect)
{
    ASSERT_NO_FATAL_FAILURE(storeBattle("{}"));
    for (const auto kind : { PartnerQuestScene::Kind::Partner, PartnerQuestScene::Kind::PartnerBattle }) {
        SCOPED_TRACE(kind == PartnerQuestScene::Kind::Partner ? "partner quests" : "partner battle");
        director()->replaceRootScene(PartnerQuestScene::scene(kind));
        step(2);
        PartnerQuestScene* entry = nullptr;
        for (engine::Node* child : director()->getRunningScene()->getChildren())
            if ((entry = dynamic_cast<PartnerQuestScene*>(child)))
                break;
        ASSERT_TRUE(entry);
        // Joining twice in one frame searches once.
        entry->callbackPartyEntry();
        // No frame passes between the two calls, so the second tap arrives before the pushed
        // screen is running. The depth of 2 is the entry plus one search screen; a second push
        // would make it 3.
        entry->callbackPartyEntry();
        EXPECT_EQ(director()->getSceneStackDepth(), 2u);
        director()->popScene();
        step(2);
        entry->callbackPartyEntry();
        EXPECT_EQ(director()->getSceneStackDepth(), 2u) << "back on the entry, a tap joins again";
        director()->popScene();
        step(2);
        // Once it has been left, its buttons are dead.
        entry->callbackReturn();
        // All four calls happen before the next step, while the entry still exists. Leaving
        // replaces the root, so the depth stays at 1, and a tap that still worked would push a
        // screen and raise it.
        entry->callbackReturn();
        entry->callbackPartyEntry();
        entry->callbackPartyCreate();
        EXPECT_EQ(director()->getSceneStackDepth(), 1u);
        step(2);
        // Asks the running scene by name instead of using entry, which may no longer exist after
        // the step.
        EXPECT_FALSE(dynamic_cast<PartnerQuestScene*>(director()->getRunningScene()->getChildByName(
            kind == PartnerQuestScene::Kind::Partner ? "PartnerQuestScene" : "PartnerBattleQuestScene")));
    }
}

// Builds a ranking with places from 1 to count, each pair's id equal to its place except the own
// pair, 7001. own counts from zero, so rankingOf(10, 6) puts it in seventh place, and an own
// beyond the count, as in rankingOf(10, 20), leaves it out.
std::string rankingOf(int count, int own)
{
    std::string text = "{";
    for (int at = 1; at <= count; ++at)
        text += (at > 1 ? "," : "") + std::string("\"") + std::to_string(at) + "\": {\"partner_id\": "
            + std::to_string(at == own + 1 ? 7001 : at) + ", \"rank\": " + std::to_string(at) + "}";
    return text + "}";
}

TEST_F(PartnerBattleSceneTest, ThePrivateRankingOpensTowardsTheOwnPairFromTheThirdPlaceOn)
{
    const float row = PartnerBattleRankingView::kHeight;
    const struct {
        std::size_t own;
        float scroll;
    } cases[] { { 0, 0 }, { 2, 0 }, { 3, row }, { 6, 4 * row } };
    for (const auto& c : cases)
        EXPECT_EQ(PartnerBattleRankingScene::openingScroll(c.own, row), c.scroll) << c.own;

    ASSERT_NO_FATAL_FAILURE(storeBattle("{}"));
    PartnerMainData::getInstance()->setAllData(json(R"({"partner_id": 7001})"));
    AnswerFieldRegistry::write(PartnerBattleDownloadConnect::kAnswerFields,
        json("{\"private_ranking_data\": " + rankingOf(10, 6) + ", \"top_ranking_data\": " + rankingOf(10, 20) + "}"),
        {});
    MyScene* scene = PartnerBattleRankingScene::scene();
    ASSERT_TRUE(scene);
    director()->replaceRootScene(scene);
    step(2);
    auto* ranking = dynamic_cast<PartnerBattleRankingScene*>(director()->getRunningScene()->getChildByName("PartnerBattleRankingScene"));
    ASSERT_TRUE(ranking && ranking->getTable() && ranking->getTable()->getTableView());
    // Remembered as the reference for both switches. Both rankings hold ten rows, so their offsets
    // can be compared directly.
    const float opened = ranking->getTable()->getTableView()->getContentOffset().y;
    ranking->callbackTop();
    // Asserted again after the switch, so that a table missing from then on fails here instead of
    // being dereferenced.
    ASSERT_TRUE(ranking->getTable() && ranking->getTable()->getTableView());
    const float top = ranking->getTable()->getTableView()->getContentOffset().y;
    // The offset grows as the table scrolls down: the own pair at index 6 opened four rows down,
    // so the top ranking's offset is smaller by just that much.
    EXPECT_FLOAT_EQ(opened - top, 4 * row) << "the top ranking opens at its top";
    ranking->callbackPrivate();
    EXPECT_FLOAT_EQ(ranking->getTable()->getTableView()->getContentOffset().y, opened) << "and back to the own pair";

    // An empty ranking: the counting notice in place of the rows.
    AnswerFieldRegistry::write(PartnerBattleDownloadConnect::kAnswerFields, json(R"({"top_ranking_data": {}})"), {});
    // The tap comes after the write, so the ranking is switched again with the empty data already
    // in place.
    ranking->callbackTop();
    step(1);
    EXPECT_TRUE(findLabel(ranking, "現在ランキングデータを集計中です"));
    ranking->callbackReturn();
    step(2);
    EXPECT_TRUE(director()->getRunningScene()->getChildByName("PartnerBattleScene"));
}

TEST_F(PartnerBattleSceneTest, TheEventDescriptionWrapsRoundAtBothEnds)
{
    // Pages are numbered 0 to 3: index 3 is the last, and 4 is the first one past the end.
    EXPECT_EQ(PartnerBattleEventDetailScene::getPageResourcePath(3), PartnerBattleEventDetailScene::kPages[3]);
    EXPECT_EQ(PartnerBattleEventDetailScene::getPageResourcePath(4), "");
    MyScene* scene = PartnerBattleEventDetailScene::scene();
    ASSERT_TRUE(scene);
    director()->replaceRootScene(scene);
    step(2);
    auto* detail = dynamic_cast<PartnerBattleEventDetailScene*>(
        director()->getRunningScene()->getChildByName("PartnerBattleEventDetailScene"));
    ASSERT_TRUE(detail && detail->getPager());
    EXPECT_EQ(detail->getPager()->getNowPage(), 0);
    detail->movePage(FeedPageLayer::Previous);
    // Gives the page movement thirty frames to finish before the number is read and the next move
    // is asked for.
    step(30);
    EXPECT_EQ(detail->getPager()->getNowPage(), 3);
    detail->movePage(FeedPageLayer::Next);
    step(30);
    EXPECT_EQ(detail->getPager()->getNowPage(), 0);
    ASSERT_TRUE(detail->getPager()->getNowPageNode());
    // The number alone could be right over the wrong picture, so the page node must also hold the
    // child named after the first page's resource.
    EXPECT_TRUE(detail->getPager()->getNowPageNode()->getChildByName(PartnerBattleEventDetailScene::kPages[0]));
}

} // namespace
