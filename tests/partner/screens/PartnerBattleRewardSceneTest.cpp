// The partner battle's reward list: pages of fifty kept within the first
// and last page, receivable rewards first, "まとめて受け取る" for the page's
// receivable ones alone and off without any, tabs back to the first page;
// the receipt's notice for one reward, several or none, and its close back
// to the list on the same tab.

#include "ui/PackageScreenTest.h"

#include "support/FixtureCodes.h"
#include "partner/PartnerScreenStore.h"

#include "partner/data/PartnerBattleData.h"
#include "partner/data/PartnerBattleRewardStates.h"
#include "partner/screens/PartnerBattleRewardPopups.h"
#include "partner/screens/PartnerBattleRewardScene.h"

#include "core/RapidJsonEx.h"
#include "data/Define.h"
#include "data/DefineCode.h"
#include "ui/MyScene.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Menu.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Drives the reward list and its receipt notice on real scenes, with the rewards and their states
// written to the data singletons from JSON. A test fills the stores first and then shows the
// scene, which is replaced into the director and stepped before it is looked up by name. Buttons
// and tabs are exercised by calling their callbacks directly, and the results are read from the
// scene's page, its ids and its labels.
class PartnerBattleRewardSceneTest : public uitest::PackageScreenTest {
protected:
    void SetUp() override
    {
        PackageScreenTest::SetUp();
        m_store = std::make_unique<partnertest::PartnerScreenStore>(2002);
        ASSERT_NO_FATAL_FAILURE(support::loadFixtureCodes());
        ASSERT_NO_FATAL_FAILURE(support::loadFixtureGeneral());
    }
    void TearDown() override
    {
        // The base tears down first, while the store and the define tables still exist for
        // whatever the scenes reach on their way out.
        PackageScreenTest::TearDown();
        m_store.reset();
        DefineUtil::delInstance();
        DefineCodeUtil::delInstance();
    }
    static VariantMap json(const std::string& text)
    {
        Variant parsed;
        EXPECT_TRUE(RapidJsonEx::parseJson(text, parsed)) << text;
        return parsed.getMap();
    }
    // Read at each call because the value comes from the define table that SetUp loads.
    static std::uint8_t pp() { return DefineUtil::getDefine().DEF_PARTNER_BATTLE_REWARD_PP; }
    // PP rewards 1.. count, reward id needing needs[id - 1] (or 10 × id);
    // states: id to flag (0 receivable, 1 received), the rest not achieved.
    static void store(std::size_t count, const std::vector<int>& needs, const std::vector<std::pair<int, int>>& states)
    {
        std::string table = "{";
        for (std::size_t id = 1; id <= count; ++id) {
            // Ids beyond the given needs fall back to ten times the id, so with no needs given
            // reward 53 needs 530 and the needs rise with the ids.
            const int need = id <= needs.size() ? needs[id - 1] : static_cast<int>(10 * id);
            table += (id > 1 ? "," : "") + std::string("\"") + std::to_string(id) + "\": {\"need_num\": "
                + std::to_string(need) + ", \"reward\": {\"reward_id\": 3, \"reward_name\": \"r" + std::to_string(id) + "\"}}";
        }
        // A fatal assertion leaves this helper alone, not the test that called it, which is why
        // the callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(PartnerBattleData::writeRewardData(json("{\"pp_reward_data\": " + table + "}, \"ranking_reward_data\": {}}")));
        std::string records = "{";
        for (std::size_t at = 0; at < states.size(); ++at) {
            records += (at > 0 ? "," : "") + std::string("\"") + std::to_string(at) + "\": {\"reward_kind\": "
                + std::to_string(pp()) + ", \"id\": " + std::to_string(states[at].first)
                + ", \"flg\": " + std::to_string(states[at].second) + "}";
        }
        ASSERT_TRUE(UserPartnerBattleRewardData::writeData(json(records + "}")));
    }
    PartnerBattleRewardScene* show(std::uint8_t kind)
    {
        MyScene* scene = PartnerBattleRewardScene::scene(kind, false);
        EXPECT_TRUE(scene);
        // A function that returns a value can't use a fatal assertion, so null is handed back and
        // the caller asserts on it.
        if (!scene)
            return nullptr;
        director()->replaceRootScene(scene);
        // The lookup goes through the running scene, so the director is stepped before it.
        step(2);
        return running();
    }
    static PartnerBattleRewardScene* running()
    {
        // Gives null when the running scene has no such child, for example while a popup scene is
        // up.
        return dynamic_cast<PartnerBattleRewardScene*>(director()->getRunningScene()->getChildByName("PartnerBattleRewardScene"));
    }

    std::unique_ptr<partnertest::PartnerScreenStore> m_store;
};

TEST_F(PartnerBattleRewardSceneTest, PagesOfFiftyStayWithinTheFirstAndLastPage)
{
    // A started page counts as a whole one: 50 rewards fill one page and the 51st opens a second.
    const struct {
        std::size_t rewards;
        std::uint32_t pages;
    } counts[] { { 0, 0 }, { 1, 1 }, { 50, 1 }, { 51, 2 }, { 120, 3 } };
    for (const auto& c : counts)
        EXPECT_EQ(PartnerBattleRewardScene::pageCount(c.rewards), c.pages) << c.rewards;
    // Pages count from 1 and positions from 0, so page 3 starts at 2 × 50 = 100; page 0, the empty
    // list, gives 0 and doesn't wrap below zero.
    EXPECT_EQ(PartnerBattleRewardScene::firstPosition(0), 0u);
    EXPECT_EQ(PartnerBattleRewardScene::firstPosition(3), 100u);
    // The steps at the 32-bit limits must clamp like small ones: page 1 plus 2147483647 ends on
    // page 3 of 3. With no pages the answer stays 0 in both directions.
    const struct {
        std::uint32_t page;
        std::int64_t step;
        std::uint32_t count;
        std::uint32_t moved;
    } moves[] { { 1, -1, 3, 1 }, { 3, 1, 3, 3 }, { 2, 1, 3, 3 }, { 1, -2147483648LL, 3, 1 }, { 1, 2147483647, 3, 3 },
        { 0, 1, 0, 0 }, { 0, -1, 0, 0 } };
    for (const auto& m : moves)
        EXPECT_EQ(PartnerBattleRewardScene::movePage(m.page, m.step, m.count), m.moved) << m.page << " " << m.step;
}

TEST_F(PartnerBattleRewardSceneTest, ReceivableRewardsComeFirstThenUnachievedThenReceived)
{
    // r1 receivable 300, r2 not achieved 100, r3 received 50, r4 receivable 200.
    ASSERT_NO_FATAL_FAILURE(store(4, { 300, 100, 50, 200 }, { { 1, 0 }, { 3, 1 }, { 4, 0 } }));
    PartnerBattleRewardScene* list = show(pp());
    ASSERT_TRUE(list);
    // The state decides before the need: r3 has the lowest need, 50, yet comes last. Within the
    // receivable group the lower need leads, so r4 with 200 stands before r1 with 300.
    EXPECT_EQ(list->getPageIds(), (std::vector<std::uint32_t> { 4, 1, 2, 3 }));
    EXPECT_EQ(list->getReceivableIds(), (std::vector<std::uint32_t> { 4, 1 }));
    ASSERT_TRUE(list->getAllGetItem());
    EXPECT_TRUE(list->getAllGetItem()->isEnabled());
    EXPECT_FALSE(list->getAllGetCover()->isVisible());
    for (const char* label : { "報酬を受け取る", "未達成", "報酬受け取り済", "50PP以上を獲得" })
        EXPECT_TRUE(findLabel(list, label)) << label;
}

TEST_F(PartnerBattleRewardSceneTest, ReceiveAllTakesThePagesReceivableRewardsAndIsOffWithoutAny)
{
    // 120 rewards, 53 receivable: fifty on page 1, three on page 2; 60 received.
    std::vector<std::pair<int, int>> states { { 60, 1 } };
    // The records are written from 53 down to 1, so the rising ids expected on the pages can't
    // come from the record order.
    for (int id = 53; id >= 1; --id)
        states.emplace_back(id, 0);
    ASSERT_NO_FATAL_FAILURE(store(120, {}, states));
    PartnerBattleRewardScene* list = show(pp());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->getPageCount(), 3u);
    EXPECT_EQ(list->getPageIds().size(), 50u);
    EXPECT_EQ(list->getReceivableIds().size(), 50u);
    list->callbackPageNext();
    EXPECT_EQ(list->getPage(), 2u);
    EXPECT_EQ(list->getReceivableIds(), (std::vector<std::uint32_t> { 51, 52, 53 }));
    list->callbackPageEnd();
    // 120 rewards less two full pages leave 20: the last 19 not achieved and the received reward
    // 60 at the very end.
    EXPECT_EQ(list->getPageIds().size(), 20u);
    EXPECT_TRUE(list->getReceivableIds().empty());
    list->callbackPageNext();
    EXPECT_EQ(list->getPage(), 3u) << "no page past the last";
    // The helper stores an empty ranking table, so this tab has no pages at all.
    list->callbackRanking();
    EXPECT_EQ(list->getPage(), 0u) << "an empty table has no page";
    EXPECT_FALSE(list->getAllGetItem()->isEnabled());
    EXPECT_TRUE(list->getAllGetCover()->isVisible());
    // Calling the callback directly bypasses the disabled button, so this checks that the callback
    // itself does nothing without receivable rewards.
    list->callbackAllGet();
    step(1);
    EXPECT_EQ(running(), list) << "nothing to receive asks nothing";
    list->callbackPp();
    EXPECT_EQ(list->getPage(), 1u) << "a tab opens on its first page";
}

TEST_F(PartnerBattleRewardSceneTest, TheNoticeNamesOneRewardCountsSeveralAndStandsWithNone)
{
    EXPECT_EQ(PartnerBattleRewardEndPopup::receivedText(3), "3件の報酬を受け取りました");
    ASSERT_NO_FATAL_FAILURE(store(3, {}, { { 1, 1 } }));
    // The count appears for several rewards; a single reward and an empty result share the plain
    // sentence.
    const struct {
        const char* received;
        const char* text;
    } cases[] {
        { R"({"0": {"reward_name": "500ゴールド"}})", "報酬を受け取りました" },
        { R"({"0": {"reward_name": "a"}, "1": {"reward_name": "b"}, "2": {"reward_name": "c"}})", "3件の報酬を受け取りました" },
        { "{}", "報酬を受け取りました" },
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(UserPartnerBattleRewardResultData::writeData(json(c.received)));
        MyScene* scene = PartnerBattleRewardEndPopup::scene(pp(), 0);
        ASSERT_TRUE(scene) << c.received;
        director()->replaceRootScene(scene);
        step(2);
        EXPECT_TRUE(findLabel(director()->getRunningScene(), c.text)) << c.received;
    }
    ASSERT_TRUE(findLabel(director()->getRunningScene(), "報酬を受け取りました"));
    // This is the popup of the last case, the one with an empty result, which the loop left
    // running.
    auto* popup = dynamic_cast<PartnerBattleRewardEndPopup*>(director()->getRunningScene()->getChildByTag(PopupBaseScene::kSceneTag));
    ASSERT_TRUE(popup);
    popup->callbackClose();
    step(2);
    PartnerBattleRewardScene* list = running();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->getKind(), pp());
    EXPECT_EQ(list->getPage(), 1u);
}

TEST_F(PartnerBattleRewardSceneTest, AnEquipmentRewardOpensItsDetailPageAndGoldNone)
{
    const std::uint8_t equipment = DefineUtil::getDefine().DEF_REWARD_KIND_EQUIPMENT;
    // Written by hand because the store helper gives every reward the id 3, while this test needs
    // one whose reward id equals the equipment kind.
    ASSERT_TRUE(PartnerBattleData::writeRewardData(json("{\"pp_reward_data\": {\"1\": {\"need_num\": 10, \"reward\": "
        "{\"reward_id\": " + std::to_string(equipment) + ", \"reward_name\": \"sword\"}}, \"2\": {\"need_num\": 20, "
        "\"reward\": {\"reward_id\": 3, \"reward_name\": \"gold\"}}}}")));
    std::vector<std::pair<std::uint32_t, std::string>> opened;
    PartnerBattleRewardScene::setDetailOpener([&opened](std::uint32_t position, const RewardModel& reward) -> engine::Scene* {
        opened.emplace_back(position, reward.reward_name);
        return MyScene::create();
    });
    PartnerBattleRewardScene* list = show(pp());
    ASSERT_TRUE(list);
    step(2);
    int touchable = 0;
    // Walks the whole node tree with an explicit stack.
    std::vector<engine::Node*> stack { list };
    while (!stack.empty()) {
        engine::Node* at = stack.back();
        stack.pop_back();
        // Adds 1 for a thumbnail whose first child carries a touch node; the empty check must come
        // before front().
        touchable += at->getName() == "thumb" && !at->getChildren().empty()
            && at->getChildren().front()->getChildByName(TouchNode::kName) != nullptr;
        for (engine::Node* child : at->getChildren())
            stack.push_back(child);
    }
    EXPECT_EQ(touchable, 1) << "only the equipment's thumbnail";
    // Position 0 is the sword, since neither reward is achieved and its need of 10 sorts before
    // the gold's 20.
    list->callbackDetail(0);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], (std::pair<std::uint32_t, std::string> { 0, "sword" }));
    // The opener is static and refers to the local vector, so it has to be removed before that
    // vector goes out of scope.
    PartnerBattleRewardScene::setDetailOpener(nullptr);
}

} // namespace
