// The exchange tab's screens on the package: the list's rows by the device
// clock (an offer out of its period left out, the time and exchanges left, a
// closed row), the way a tap goes (confirmation, shortfall notice, closed
// notice), the confirmation's balance after, the rebuild on a stored line-up
// at the same offset, the result's present-box text, and the way back from a
// refused exchange that leaves a fresh top alone on the stack.

#include "ui/KitTest.h"

#include "gacha/data/RecycleTrade.h"
#include "gacha/screens/GachaRecyclePage.h"
#include "gacha/screens/RecycleTradePopups.h"

#include "avatar/data/AvatarData.h"
#include "core/DeviceClock.h"
#include "data/Database.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "ui/MyScene.h"
#include "ui/TouchNode.h"

#include "settings/Settings.h"
#include "support/TempDir.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

// Runs the exchange list, its popups and its result scene against data written to a temporary
// avatar database. The list tests first store a line-up and, where prices matter, a balance, and
// then call openList; the screens read the stored data themselves. The tests step the director so
// that scene changes and rebuilds take effect, and read the outcome from tagged texts, scene names
// and the stack depth. The clock stands at kNow, so limited periods are written relative to it.
constexpr std::int64_t kNow = 1'800'000'000;

// A start or end of 0 means no limit on that side, and a stock of 0 means unlimited exchanges even
// though user_stock is 0 too. With a stock above 0, user_stock is the number of exchanges left: 3
// and 2 show two left, 3 and 0 none. The check_str is built from the id, so 301 gives c301.
VariantMap offer(int uId, const std::string& name, int price, int start, int end, int stock, int userStock)
{
    return VariantMap { { "u_id", uId },
        { "reward_data", VariantMap { { "reward_id", 7 }, { "reward_u_id", 5 }, { "reward_name", name }, { "reward_num", 1 } } },
        { "start", start }, { "end", end }, { "price", price }, { "check_str", "c" + std::to_string(uId) },
        { "stock", stock }, { "user_stock", userStock } };
}

// A missing node and a node of another type both give (none), since casting a null pointer gives
// null as well. That keeps a broken tag path apart from a text that exists but is empty, as some
// rows expect.
std::string textOf(engine::Node* root, std::initializer_list<int> tags)
{
    auto* text = dynamic_cast<engine::ui::Text*>(engine::layout::getChildByTagPath(root, tags));
    return text ? text->getString() : std::string("(none)");
}

template <typename T> T* layerOf(engine::Node* scene)
{
    for (engine::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<T*>(child))
            return layer;
    return nullptr;
}

class RecycleTradeScreensTest : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        m_previousWritable = settings::Settings::get(settings::Setting::WritableDir);
        m_dir = std::make_unique<support::TempDir>("recycle-trade");
        ASSERT_TRUE(settings::Settings::set(settings::Setting::WritableDir, m_dir->path()));
        std::filesystem::create_directories(m_dir->path() + "sysFiles");
        files()->purgeCachedEntries();
        UserData::getInstance()->setAvatarId(3201);
        // The line-up and the avatar data are rows of the avatar's database.
        Database* database = Database::createInstance(3201);
        ASSERT_TRUE(database);
        ASSERT_TRUE(database->execQuery("create table simple_table (file_name text primary key, data text)"));
        DefineUtil::getInstance()->setDefineContents(
            VariantMap { { "DEF_REWARD_KIND_CHAT_STAMP", 9 }, { "DEF_NAME_RECYCLE_PT", "ルモ玉" } });
        m_clock.setNow(kNow);
        director()->replaceScene(MyScene::create());
        step();
    }
    // The kit's own teardown runs first, then the database and defines the screens read are
    // dropped, and then the setting goes back. The directory is released last, once the setting no
    // longer points to it.
    void TearDown() override
    {
        KitTest::TearDown();
        Database::delInstance();
        DefineUtil::delInstance();
        settings::Settings::set(settings::Setting::WritableDir, m_previousWritable);
        files()->purgeCachedEntries();
        m_dir.reset();
    }
    // Offers are keyed by their row number as a string. Storing again while a list is open also
    // makes that list rebuild.
    static void storeLineUp(const VariantMap& contents)
    {
        RecycleTrade::writeFile(VariantMap { { "setting",
                                                  VariantMap { { "caution_title", "交換について" },
                                                      { "caution_msg", "◆すぐに受け取れます" }, { "banner_id", "../x" } } },
            { "contents", contents } });
    }
    static void storeBalance(int points) { AvatarData::writeAvatarData(VariantMap { { "recycle_pt", points } }); }
    // The line-up and balance have to be stored beforehand. The list replaces the running scene,
    // so a popup pushed over it sits at index 1 of the stack. The returned pointer is borrowed
    // from the scene, and null means the list could not be created.
    RecycleTradeListView* openList()
    {
        MyScene* scene = MyScene::create();
        RecycleTradeListView* list = RecycleTradeListView::create(nullptr, { 320, 420 });
        if (!list)
            return nullptr;
        list->setPosition(0, 60);
        scene->addChild(list);
        director()->replaceScene(scene);
        step(2);
        return list;
    }

    // Declared ahead of m_scoped, which is built from it: members are destroyed in reverse order,
    // so the clock outlives the scope that refers to it.
    ManualDeviceClock m_clock;
    ScopedDeviceClock m_scoped { m_clock };
    std::unique_ptr<support::TempDir> m_dir;
    std::string m_previousWritable;
};

TEST_F(RecycleTradeScreensTest, RowsShowTheOffersInTheirPeriodWithWhatIsLeft)
{
    const int now = static_cast<int>(kNow);
    storeLineUp(VariantMap { { "1", offer(301, "free", 100, 0, 0, 0, 0) },
        { "2", offer(302, "expired", 50, 0, now - 1, 3, 3) }, { "3", offer(303, "soon", 50, 0, now + 90, 3, 0) },
        { "4", offer(304, "later", 50, now + 10, now + 1000, 3, 3) }, { "5", offer(305, "minute", 50, now - 5, now + 60, 3, 2) },
        { "6", offer(306, "monthly", 50, 0, 0, 3, 0) } });
    storeBalance(100);
    RecycleTradeListView* list = openList();
    ASSERT_TRUE(list);
    const auto& rows = list->getRows();
    std::vector<std::int32_t> keys;
    for (const auto& [key, row] : rows)
        keys.push_back(key);
    // The offer whose end has passed is not listed, nor the one not yet begun.
    EXPECT_EQ(keys, (std::vector<std::int32_t> { 1, 3, 5, 6 }));
    struct Case {
        std::int32_t key;
        const char* time;
        const char* rest;
    };
    // Row 3 ends in 90 seconds and shows whole minutes, rounded down to 1; row 5 ends in exactly
    // 60 and still shows seconds. Rows 1 and 6 have no end, hence the empty time. Rows 3 and 6
    // both have none of 3 left, but only the one without an end speaks of this month.
    for (const Case& c : { Case { 1, "", "あと∞回交換できます" }, Case { 3, "あと1分", "もう交換できません" },
             Case { 5, "あと60秒", "あと2回交換できます" }, Case { 6, "", "今月はもう交換できません" } }) {
        SCOPED_TRACE(c.key);
        engine::Node* row = rows.at(c.key);
        EXPECT_EQ(textOf(row, { RecycleTradeListView::kBaseTag, RecycleTradeListView::kTimeTag }), c.time);
        EXPECT_EQ(textOf(row, { RecycleTradeListView::kBaseTag, RecycleTradeListView::kRestTag }), c.rest);
    }
    // An unsafe banner name loads no pack.
    engine::Node* banner = engine::layout::findNodeByName(list, RecycleTradeListView::kBannerAreaName);
    ASSERT_TRUE(banner);
    EXPECT_TRUE(banner->getChildren().empty());
}

// With a balance of 100, a price of 100 is enough and 101 is one short. The third offer costs 10,
// so it is affordable and its notice comes from having none of its 3 exchanges left.
TEST_F(RecycleTradeScreensTest, ATapOpensTheConfirmationTheShortfallOrTheClosedNotice)
{
    storeLineUp(VariantMap { { "1", offer(301, "even", 100, 0, 0, 0, 0) }, { "2", offer(302, "dear", 101, 0, 0, 0, 0) },
        { "3", offer(303, "gone", 10, 0, 0, 3, 0) } });
    storeBalance(100);
    RecycleTradeListView* list = openList();
    ASSERT_TRUE(list);
    struct Case {
        std::int32_t key;
        const char* scene;
    };
    for (const Case& c : { Case { 1, "RecycleTradeConfirmPopScene" }, Case { 2, "RecycleTradePtErrPop" },
             Case { 3, "RecycleTradeClosedNotice" } }) {
        SCOPED_TRACE(c.scene);
        engine::Node* base = engine::layout::findNodeByTag(list->getRows().at(c.key), RecycleTradeListView::kBaseTag);
        ASSERT_TRUE(base);
        tap(centreOf(base));
        step(2);
        ASSERT_EQ(director()->getSceneStackDepth(), 2u);
        engine::Scene* top = director()->getSceneAt(1);
        EXPECT_EQ(top->getName(), c.scene);
        if (c.key == 1) {
            // A balance equal to the price leaves 0.
            auto* confirm = layerOf<RecycleTradeConfirmPopScene>(top);
            ASSERT_TRUE(confirm);
            engine::Node* content = confirm->getPopupNode();
            using C = RecycleTradeConfirmPopScene;
            EXPECT_EQ(textOf(content, { C::kGroupTag, C::kBalanceBoxTag, C::kBalanceTag }), "100");
            EXPECT_EQ(textOf(content, { C::kGroupTag, C::kBalanceBoxTag, C::kAfterTag }), "0");
            EXPECT_EQ(textOf(content, { C::kGroupTag, C::kRestTag }), "あと∞回交換できます");
        } else if (c.key == 2) {
            auto* shortfall = layerOf<RecycleTradePtErrPop>(top);
            ASSERT_TRUE(shortfall);
            using P = RecycleTradePtErrPop;
            // The figure is the offer's full price, not the one point that is missing.
            EXPECT_EQ(textOf(shortfall->getPopupNode(), { P::kGroupTag, P::kNeedTag }), "必要ルモ玉数：101個");
        } else {
            auto* text = dynamic_cast<engine::Label*>(engine::layout::findNodeByName(top, "closed_notice"));
            ASSERT_TRUE(text);
            EXPECT_EQ(text->getString(), "このアイテムは\n今月はもう交換できません");
        }
        // Each case expects a depth of 2, so the popup has to be gone before the next tap.
        director()->popScene();
        step(2);
    }
}

// No method of the list is called between the second store and the step: the list notices the new
// line-up itself and replaces its scroll view.
TEST_F(RecycleTradeScreensTest, AStoredLineUpRebuildsTheListAtTheSameOffset)
{
    VariantMap many;
    for (int key = 1; key <= 12; ++key)
        many[std::to_string(key)] = offer(300 + key, "o" + std::to_string(key), 10, 0, 0, 0, 0);
    storeLineUp(many);
    RecycleTradeListView* list = openList();
    ASSERT_TRUE(list && list->getScrollView());
    engine::ui::ScrollView* before = list->getScrollView();
    // Kept by value, since the scroll view it comes from is replaced before the comparison. The
    // raw content offset has to survive, not the distance from the minimum.
    const engine::Vec2 offset = before->minContainerOffset() + engine::Vec2(0, 120);
    before->setContentOffset(offset, false);
    many.erase("12");
    storeLineUp(many);
    step();
    ASSERT_TRUE(list->getScrollView());
    EXPECT_NE(list->getScrollView(), before);
    EXPECT_EQ(list->getRows().size(), 11u);
    EXPECT_FLOAT_EQ(list->getScrollView()->getContentOffset().y, offset.y);
}

TEST_F(RecycleTradeScreensTest, TheResultTellsOfThePresentBoxAndARefusedExchangeLeavesAFreshTopAlone)
{
    storeLineUp(VariantMap { { "1", offer(301, "ticket", 10, 0, 0, 3, 2) } });
    RewardModel sent;
    sent.reward_name = "ticket";
    sent.reward_present_flg = 1;
    // Key 1 finds the exchanges left in the stored line-up, while the reward passed in decides the
    // message: a present flag of 1 selects the present-box text. The count is the stored 2 as it
    // stands, with nothing taken off.
    MyScene* result = RecycleTradeResultPop::scene(1, sent);
    ASSERT_TRUE(result);
    auto* pop = layerOf<RecycleTradeResultPop>(result);
    ASSERT_TRUE(pop);
    using R = RecycleTradeResultPop;
    auto* message = dynamic_cast<engine::ui::Text*>(
        engine::layout::getChildByTagPath(pop->getPopupNode(), { R::kGroupTag, R::kMessageTag }));
    ASSERT_TRUE(message);
    EXPECT_EQ(message->getString(), R::kPresentText);
    EXPECT_FLOAT_EQ(message->getFontSize(), 12);
    EXPECT_EQ(textOf(pop->getPopupNode(), { R::kGroupTag, R::kRestTag }), "あと2回交換できます");

    // The confirmation, the waiting screen and a notice over the list: the
    // notice's button leaves only a fresh top (and at most the start
    // request's own error popup, as no server runs here).
    director()->pushScene(MyScene::create());
    // SetUp's scene is at the bottom, so two pushes give the depth of 3 checked below.
    director()->pushScene(MyScene::create());
    step();
    ASSERT_EQ(director()->getSceneStackDepth(), 3u);
    RecycleTradeConfScene::backToGachaTop();
    step();
    ASSERT_GE(director()->getSceneStackDepth(), 1u);
    EXPECT_EQ(director()->getSceneAt(0)->getName(), "GachaScene");
    EXPECT_LE(director()->getSceneStackDepth(), 2u);
}

} // namespace
