// The item detail loader against the stand-in server: the loading screen
// (no screen for a kind that is neither equipment nor guardian, the fetch
// and the master page under its header, the screen gone after a failed
// fetch), the loading page's placeholders and icons that fade once the
// record is in, and a reward thumbnail's tap that opens the loader.

#include "reward/RewardServerTestEnv.h"
#include "reward/screens/ItemDetailTestPages.h"

#include "reward/data/GlobalItem.h"
#include "reward/data/RewardOperation.h"
#include "reward/data/UserItem.h"
#include "reward/screens/ItemDetailLoadPart.h"
#include "reward/screens/ItemDetailLoadScene.h"
#include "reward/screens/ItemDetailMasterPages.h"
#include "reward/screens/RewardDetailPart.h"
#include "reward/screens/RewardItemDetailPart.h"
#include "reward/screens/RewardScreens.h"

#include "guardian/data/BaseGuardian.h"
#include "guardian/requests/GuardianBaseGetConnect.h"
#include "ui/HeaderEx.h"
#include "ui/LoadingIcon.h"
#include "ui/MyScene.h"
#include "ui/PopupError.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using rewardtest::FakeDetailPage;

// The kind numbers as this test passes them to the loader and stores them in reward_id. The loader
// fetches for a guardian here, while an item gets no loading scene and no fetch.
constexpr std::uint8_t kEquipment = 1;
constexpr std::uint8_t kGuardian = 2;
constexpr std::uint8_t kItem = 7;

// Swaps the guardian master page for a FakeDetailPage, so a test can see which guardian and detail
// id the loader passed on without building the real page.
class ItemDetailLoadServerTest : public rewardtest::RewardServerTestEnv {
protected:
    void SetUp() override
    {
        RewardServerTestEnv::SetUp();
        // The hook captures this, so it must not outlive the fixture, and TearDown takes it out. A
        // null guardian is recorded as 0, the same value shownGuardian has before the hook has
        // run.
        ItemDetailMasterPages::setGuardianPage([this](std::uint32_t detailId, BaseGuardian* guardian) -> ItemDetailPart* {
            shownGuardian = guardian ? guardian->getGuardianId() : 0;
            page = FakeDetailPage::create(detailId, ItemDetailPart::BaseGuardian);
            return page;
        });
    }
    void TearDown() override
    {
        // Both hooks are cleared before the base tears its environment down, so nothing can call
        // back into this fixture and no opener carries over into the next test.
        ItemDetailMasterPages::setGuardianPage(nullptr);
        RewardOperation::setDetailOpener(nullptr);
        RewardServerTestEnv::TearDown();
    }
    static engine::Director* director() { return engine::Director::getInstance(); }

    // Not owned. It stays null until the hook runs, which is how the tests below tell that no
    // master page was asked for.
    FakeDetailPage* page { nullptr };
    std::uint32_t shownGuardian { 0 };
};

TEST_F(ItemDetailLoadServerTest, TheLoaderFetchesTheRecordAndShowsItsPageUnderTheHeader)
{
    // A kind the loader can't fetch is refused up front: scene() gives null for an item, and
    // create() gives null for kind 0. A caller therefore has to check the result before pushing
    // it.
    EXPECT_EQ(ItemDetailLoadScene::scene(kItem, 1, 1), nullptr);
    EXPECT_EQ(ItemDetailLoadScene::create(0, 1, 1), nullptr);

    MyScene* scene = ItemDetailLoadScene::scene(kGuardian, 102, 50);
    ASSERT_TRUE(scene);
    // Taken before the push, so the pop at the end must bring the stack back to exactly this
    // depth.
    const std::size_t depth = director()->getSceneStackDepth();
    director()->pushScene(scene);
    // The loader is a named child of the scene that scene() returns, not that scene itself, hence
    // the lookup and the cast.
    auto* loader = dynamic_cast<ItemDetailLoadScene*>(scene->getChildByName(ItemDetailLoadScene::kSceneName));
    ASSERT_TRUE(loader);
    ASSERT_TRUE(waitFor([&] { return loader->getPage() != nullptr; }));
    // The second and third arguments of scene() go out as guardian_id and lv, so 102 and 50 must
    // come back from the posted parameters.
    const VariantMap sent = postedParams(GuardianBaseGetConnect::kPath);
    EXPECT_EQ(ServerResponse::getIVal(sent, "guardian_id", 0), 102);
    EXPECT_EQ(ServerResponse::getIVal(sent, "lv", 0), 50);
    EXPECT_EQ(shownGuardian, 102u);
    // The detail id is the loader's own 1 and has nothing to do with the guardian id 102.
    EXPECT_EQ(page->getDetailId(), 1u);
    ASSERT_TRUE(page->getLayer());
    EXPECT_EQ(page->getLayer()->getParent(), loader);
    ASSERT_TRUE(loader->getHeader());
    // The page layer is 30 higher than the space the header leaves. With a visible height of 568
    // and a header of 100, for example, it would be 568 - 100 + 30 = 498.
    EXPECT_EQ(page->getLayer()->getContentSize().height,
        director()->getVisibleSize().height - loader->getHeader()->getContentSize().height + 30);
    EXPECT_EQ(loader->getFetch()->getWaitLayer(), nullptr);
    director()->popScene();
    EXPECT_EQ(director()->getSceneStackDepth(), depth);
}

TEST_F(ItemDetailLoadServerTest, AnAnswerWithoutARecordShowsTheHeaderAlone)
{
    // All four answers carry code 1, so the request itself succeeds and no error path is taken.
    // The record is absent, a string, an array, or a map whose guardian_id is not a number, and
    // none of these may reach the page hook.
    for (const char* answer : { R"({"code": 1})", R"({"code": 1, "guardian_data": "101"})",
             R"({"code": 1, "guardian_data": [101]})", R"({"code": 1, "guardian_data": {"guardian_id": "x"}})" }) {
        SCOPED_TRACE(answer);
        scriptAnswer(GuardianBaseGetConnect::kPath, answer);
        // Each answer gets a scene of its own, popped at the end of the pass, so the stack depth
        // is the same at the start of the next one.
        MyScene* scene = ItemDetailLoadScene::scene(kGuardian, 101, 1);
        ASSERT_TRUE(scene);
        const std::size_t depth = director()->getSceneStackDepth();
        director()->pushScene(scene);
        auto* loader = dynamic_cast<ItemDetailLoadScene*>(scene->getChildByName(ItemDetailLoadScene::kSceneName));
        ASSERT_TRUE(loader);
        // The page never comes here, so the header is the sign that the answer has been handled.
        // The null checks below mean something only after this wait.
        ASSERT_TRUE(waitFor([&] { return loader->getHeader() != nullptr; }));
        EXPECT_EQ(loader->getPage(), nullptr);
        // This is the fixture's pointer, not the loader's: it shows that the hook was not called
        // at all, and it must stay null over the whole loop.
        EXPECT_EQ(page, nullptr);
        EXPECT_EQ(loader->getFetch()->getWaitLayer(), nullptr);
        director()->popScene();
        EXPECT_EQ(director()->getSceneStackDepth(), depth);
    }
}

TEST_F(ItemDetailLoadServerTest, AFailedFetchPopsTheLoaderOnceItsErrorPopupCloses)
{
    scriptAnswer(GuardianBaseGetConnect::kPath, R"({"code": 902})");
    MyScene* scene = ItemDetailLoadScene::scene(kGuardian, 101, 1);
    ASSERT_TRUE(scene);
    const std::size_t depth = director()->getSceneStackDepth();
    director()->pushScene(scene);
    PopupError* error = nullptr;
    // The predicate stores the popup as it looks for it, so error is set by the time the wait
    // succeeds.
    ASSERT_TRUE(waitFor([&] { return (error = topPopup<PopupError>()) != nullptr; }));
    // Closes the popup through its callback, without a touch. The test doesn't call popScene()
    // itself: the loader has to leave the stack on its own within the two steps, back to the depth
    // before the push.
    error->callbackNo(nullptr);
    step(2);
    EXPECT_EQ(director()->getSceneStackDepth(), depth);
    EXPECT_EQ(page, nullptr);
}

TEST_F(ItemDetailLoadServerTest, TheLoadingPageFillsItsPlaceholdersAndFadesItsIcons)
{
    RewardModel reward;
    reward.reward_id = kGuardian;
    reward.reward_u_id = 101;
    reward.reward_lv = 3;
    // RewardDetailPart::create picks the part by the reward's kind. A guardian reward must give
    // the loading part, since any other type makes the cast null and stops the test here.
    engine::RefPtr<ItemDetailLoadPart> loading(dynamic_cast<ItemDetailLoadPart*>(RewardDetailPart::create(7, reward)));
    ASSERT_TRUE(loading);
    EXPECT_EQ(loading->getDetailId(), 7u);
    EXPECT_EQ(loading->getType(), ItemDetailPart::Load);
    screen()->addChild(loading.get());
    // Head and foot are requested before the figure on purpose: they must not start the fetch, and
    // makeChar() must. Asking for the figure first would leave the null check on getFetch()
    // nothing to show.
    engine::Node* head = loading->makeDetailHead(true, false);
    engine::Node* foot = loading->makeDetailFoot(true, false);
    EXPECT_EQ(loading->getFetch(), nullptr) << "the fetch starts with the figure";
    engine::Node* figure = loading->makeChar();
    ASSERT_TRUE(head && foot && figure);
    // The placeholders have the same sizes as the fake page's foot and figure, 210 high and 30 by
    // 30, so the sizes already hold before the record arrives.
    EXPECT_EQ(foot->getContentSize().height, 210);
    EXPECT_EQ(figure->getContentSize(), engine::Size(30, 30));
    EXPECT_TRUE(foot->getChildByName(LoadingIcon::kChildName));
    EXPECT_TRUE(figure->getChildByName(LoadingIcon::kChildName));
    // The caller mounts the placeholders. The master page's nodes are later added inside them, so
    // what is already on the screen stays in place.
    for (engine::Node* node : { head, foot, figure })
        screen()->addChild(node);
    ASSERT_TRUE(loading->getFetch());
    ASSERT_TRUE(waitFor([&] { return loading->getRealPart() != nullptr; }));
    EXPECT_EQ(ServerResponse::getIVal(postedParams(GuardianBaseGetConnect::kPath), "guardian_id", 0), 101);
    // Each node of the master page ends up under the placeholder that was handed out for it.
    EXPECT_EQ(page->foot->getParent(), foot);
    EXPECT_EQ(page->head->getParent(), head);
    EXPECT_EQ(page->figure->getParent(), figure);
    // The foot was requested with view true and update false, yet the master page is asked with
    // view false and update true. The loading part passes its own flags, not those of the first
    // request.
    EXPECT_FALSE(page->lastViewFlg);
    EXPECT_TRUE(page->lastUpdateFlg);
    EXPECT_TRUE(foot->getChildByName(LoadingIcon::kChildName)) << "fading";
    // The icons are still there when the page comes in and must be gone eight steps later.
    step(8);
    EXPECT_FALSE(foot->getChildByName(LoadingIcon::kChildName));
    EXPECT_FALSE(figure->getChildByName(LoadingIcon::kChildName));
    EXPECT_EQ(loading->makeChar(), page->figure) << "then every request goes to the master page";
}

// A loading icon says a record is on its way; with no fetch none is.
TEST_F(ItemDetailLoadServerTest, AnotherKindStartsNoFetchAndShowsNoLoadingIcon)
{
    // Created directly, because RewardDetailPart::create gives an item reward a
    // RewardItemDetailPart and would never reach this case. The arguments are detail id, kind, id
    // and level.
    engine::RefPtr<ItemDetailLoadPart> loading(ItemDetailLoadPart::create(1, kItem, 5, 1));
    ASSERT_TRUE(loading);
    screen()->addChild(loading.get());
    engine::Node* foot = loading->makeDetailFoot(true, true);
    engine::Node* figure = loading->makeChar();
    ASSERT_TRUE(foot && figure);
    EXPECT_EQ(loading->getFetch(), nullptr);
    // Ten steps, more than the eight in which the icons of a real fetch fade out.
    step(10);
    EXPECT_FALSE(foot->getChildByName(LoadingIcon::kChildName));
    EXPECT_FALSE(figure->getChildByName(LoadingIcon::kChildName));
    EXPECT_EQ(loading->getRealPart(), nullptr);
}

// An item drawn from the gacha: its page is whole at once, from the reward
// and the item master, with how many the player now holds.
TEST_F(ItemDetailLoadServerTest, AnItemRewardShowsItsNameTextAndHeldCountAtOnce)
{
    GlobalItem::getInstance()->setAllData(VariantMap { { "7",
        VariantMap { { "item_id", 7 }, { "img_id", 7 }, { "name", "時計" }, { "detail", "時を刻む" } } } });
    // The player holds 3 while the reward below is for 1, so the count label tells the two apart:
    // it must read ×3.
    UserItem::getInstance()->setAllData(
        VariantMap { { "7", VariantMap { { "item_id", 7 }, { "num", 3 }, { "name", "時計" } } } });
    RewardModel reward;
    reward.reward_id = kItem;
    reward.reward_u_id = 7;
    reward.reward_img_id = 7;
    reward.reward_num = 1;
    engine::RefPtr<ItemDetailPart> part(RewardDetailPart::create(0, reward));
    // An item reward takes the part that needs no fetch, unlike the guardian reward in the test
    // above.
    ASSERT_TRUE(dynamic_cast<RewardItemDetailPart*>(part.get()));
    EXPECT_EQ(part->getType(), ItemDetailPart::Reward);
    screen()->addChild(part.get());
    engine::Layer* layer = part->createLayer(500);
    ASSERT_TRUE(layer);
    screen()->addChild(layer);
    // Searches depth first, starting with the node itself, and returns the first match or null. It
    // is a std::function because a lambda held in auto can't name itself in its own body.
    std::function<engine::Node*(engine::Node*, const std::string&)> find
        = [&](engine::Node* node, const std::string& name) -> engine::Node* {
        if (node->getName() == name)
            return node;
        for (engine::Node* child : node->getChildren())
            if (engine::Node* hit = find(child, name))
                return hit;
        return nullptr;
    };
    // A label that is missing, or a node of another type, reads as "(none)", so a failure can be
    // told from a label with empty text.
    const auto textOf = [&](const char* name) {
        auto* label = dynamic_cast<engine::Label*>(find(layer, name));
        return label ? label->getString() : std::string("(none)");
    };
    EXPECT_EQ(textOf(RewardItemDetailPart::kNameName), "時計");
    EXPECT_EQ(textOf(RewardItemDetailPart::kTextName), "時を刻む");
    EXPECT_EQ(textOf(RewardItemDetailPart::kCountName), "所持数 ×3");
    // The thumbnail's own picture is the one thing on its way.
    EXPECT_TRUE(waitFor([&] { return find(layer, LoadingIcon::kChildName) == nullptr; }));
    EXPECT_EQ(layer->getChildrenCount(), 3u) << "background, foot and figure: no figure left to wait for";
    // Both stores are singletons filled by this test alone, so they are dropped here and later
    // tests don't find item 7 in them.
    GlobalItem::delInstance();
    UserItem::delInstance();
}

TEST_F(ItemDetailLoadServerTest, ATouchableGuardianThumbnailOpensTheLoader)
{
    // The fixture sets no opener for thumbnails, so without this call the tap would have nothing
    // to open.
    RewardScreens::install();
    RewardModel reward;
    reward.reward_id = kGuardian;
    reward.reward_u_id = 101;
    reward.reward_lv = 1;
    reward.reward_img_id = 101;
    engine::Node* thumbnail = RewardOperation::getRewardThum(reward, true, true);
    ASSERT_TRUE(thumbnail);
    // Placed on the visible screen, since press() works on the mounted node.
    thumbnail->setPosition(160, 284);
    screen()->addChild(thumbnail);
    const std::size_t depth = director()->getSceneStackDepth();
    press(thumbnail);
    // The scene is pushed by the tap itself, before any answer is in. The running scene carries
    // kSceneName too, the same name as the loader inside it.
    EXPECT_EQ(director()->getSceneStackDepth(), depth + 1);
    EXPECT_EQ(director()->getRunningScene()->getName(), ItemDetailLoadScene::kSceneName);
    // Waits for the page before popping, so the fetch has been answered when the test leaves the
    // scene.
    ASSERT_TRUE(waitFor([&] { return page != nullptr; }));
    director()->popScene();
    (void)kEquipment;
}

} // namespace
