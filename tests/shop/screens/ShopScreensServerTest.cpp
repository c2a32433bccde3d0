// The shop's screens against the stand-in server: which popup a tap leads
// to, the confirmations' flag and the starters that send only after "はい",
// the storage list, the shop top's frames and marks, and the offer wall.

#include "data/DataFlowServerFixture.h"
#include "support/FixtureCodes.h"
#include "support/TestImages.h"

#include "shop/data/FirstLimitedBuyModel.h"
#include "shop/data/PaymentCampaign.h"
#include "shop/data/ShopItem.h"
#include "shop/requests/ShopConnect.h"
#include "shop/screens/PointBuyCheckPopup.h"
#include "shop/screens/ShopExtensionPopups.h"
#include "shop/screens/ShopItemPopups.h"
#include "shop/screens/ShopRepositoryPopups.h"
#include "shop/screens/ShopTapjoyScene.h"
#include "shop/screens/ShopTopScene.h"

#include "avatar/NpcBase.h"
#include "avatar/data/AvatarData.h"
#include "core/DeviceClock.h"
#include "core/ServerResponse.h"
#include "core/SoundManager.h"
#include "data/Database.h"
#include "data/DefinePath.h"
#include "data/UserData.h"
#include "equip/data/UserEquipmentRepository.h"
#include "reward/data/UserItem.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/data/UserUnlockSystem.h"
#include "startup/FooterSources.h"
#include "ui/Footer.h"
#include "ui/LimitedTimeIconAnim.h"
#include "ui/MyScene.h"
#include "ui/MySceneManager.h"
#include "ui/PopupBase.h"
#include "ui/SceneTable.h"

#include "anim/AnimNode.h"
#include "device/CallRecorder.h"
#include "device/Tapjoy.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/View.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Outcome = ShopTopScene::Outcome;

class ShopScreensServerTest : public datatest::DataFlowServerFixture {
protected:
    void SetUp() override
    {
        DataFlowServerFixture::SetUp();
        loadCodes();
        support::loadFixtureGeneral();
        // A bare scene with the lobby's name stands in for the lobby, so a path that leads there
        // needs none of the lobby's own data.
        SceneTable::setBuilder(SceneTable::Screen::Lobby, [] {
            engine::Scene* lobby = engine::Scene::create();
            lobby->setName("LobbyScene");
            return lobby;
        });
        device::CallRecorder::getInstance()->clear();
        device::Tapjoy::reset();
        MySceneManager::getInstance()->setPlayDefaultBgmFlg(false);
    }
    void TearDown() override
    {
        // The scenes go first, with two steps to let the change of scene happen, because they use
        // the singletons deleted below. The base fixture, set up first, is taken down last.
        engine::Director::getInstance()->popToRootScene();
        step(2);
        SceneTable::setBuilder(SceneTable::Screen::Lobby, nullptr);
        device::Tapjoy::reset();
        Database::delInstance();
        UserItem::delInstance();
        ShopItem::delInstance();
        PaymentCampaign::delInstance();
        UserEquipmentRepository::delInstance();
        UserUnlockSystem::delInstance();
        DataFlowServerFixture::TearDown();
    }

    // An avatar holding the stones and maxima given.
    static void useAvatar(std::uint32_t ownId, std::uint32_t avatarId, std::int32_t stones, std::int32_t equipmentMax)
    {
        // The ids go in before the database is opened and the avatar written, so that what follows
        // belongs to this avatar. The ASSERTs below leave only this helper: after a failure here
        // the calling test still runs on.
        UserData::getInstance()->setOwnId(ownId);
        UserData::getInstance()->setAvatarId(avatarId);
        Database* database = Database::createInstance(static_cast<int>(avatarId));
        ASSERT_TRUE(database);
        // Tests call useAvatar again in mid-test to change stones or limits, so the table may
        // already be there.
        ASSERT_TRUE(database->execQuery("create table if not exists simple_table (file_name text primary key, data text)"));
        // give_point stays 0, so the stones argument is the whole of what the avatar can spend.
        // With a price of 50, 49 is short by one.
        AvatarData::writeAvatarData(VariantMap { { "avatar_id", static_cast<std::int32_t>(avatarId) }, { "purchase_point", stones },
                { "give_point", 0 }, { "equipment_max", equipmentMax }, { "guardian_max", 300 } });
        // Each call opens the guardians again. A test that wants them locked must set
        // guardian_state to 0 after its last useAvatar.
        UserUnlockSystem::getInstance()->setData(VariantMap { { "guardian_state", 1 } });
    }
    static std::size_t depth() { return engine::Director::getInstance()->getSceneStackDepth(); }
    // With no scene running this gives an empty name, so a waitFor on a popup's name simply keeps
    // polling.
    static std::string runningName() { return runningScene() ? runningScene()->getName() : std::string(); }
    static engine::Node* findNamed(engine::Node* node, const std::string& name)
    {
        return findBelow<engine::Node>(node, [&](engine::Node* n) { return n->getName() == name; });
    }
    // Gives the first popup frame under the running scene, or null when there is none. Callers use
    // the result without a check, so a popup must already be on top.
    static PopupBase* frame() { return findBelow<PopupBase>(runningScene(), [](PopupBase*) { return true; }); }
    static std::string labelText(engine::Node* under, const std::string& name)
    {
        // A missing node and a node that is no label both give an empty string, so a comparison
        // with expected words fails as a normal test failure and not as a crash.
        auto* label = dynamic_cast<engine::Label*>(findNamed(under, name));
        return label ? label->getString() : std::string();
    }

    // The assistant's figure as the download leaves it: her three expressions.
    static void writeAssistant()
    {
        // The motion folder is defined before anything looks her up, and must agree with the
        // directory made below: "Npc/" plus "Ch02/".
        DefinePathUtil::getInstance()->setDefineContents(VariantMap { { "DEF_PATH_REFERENCE_NPC_MOTION", "Npc/" } });
        engine::FileUtils* files = engine::FileUtils::getInstance();
        const std::string dir = files->getWritablePath() + "Npc/Ch02/";
        std::filesystem::create_directories(dir);
        // An 8 by 8 grey picture is enough, as the tests look at her position and section and not
        // at her pixels.
        const std::vector<std::uint8_t> png = support::makePng(8, 8, 90, 90, 90, 255);
        std::ofstream(dir + "Ch02_488x959.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        // Three sections of 6 frames at 60 a second last a tenth of a second each. The stream is a
        // temporary, so the file is closed and complete at the end of this statement, before the
        // lookup below is refreshed.
        std::ofstream(dir + "Ch02.sam") << R"({"size": [100, 200], "fps": 60, "sections": [)"
                                        << R"({"label": "ch02_normal", "frames": 6}, {"label": "ch02_happy", "frames": 6},)"
                                        << R"({"label": "ch02_fun", "frames": 6}], "parts": [)"
                                        << R"({"name": "Ch02_488x959.png", "position": [50, 100]}]})";
        // An earlier lookup may have been remembered from before these files existed, so the cache
        // is dropped after the last one is written.
        files->purgeCachedEntries();
    }

    // The shop from a banner (or the footer), once its list has come and its frames stand.
    ShopTopScene* openShop(bool footerFlg = false)
    {
        // The shop layer sits below the MyScene that scene() returns, so both are needed: the
        // scene to push, the layer to hand back.
        MyScene* scene = ShopTopScene::scene(footerFlg);
        engine::Director::getInstance()->pushScene(scene);
        ShopTopScene* shop = childOf<ShopTopScene>(scene);
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        // Callers must therefore check the returned pointer themselves.
        EXPECT_TRUE(shop);
        // The offer wall banner serves as the sign that the list's answer has been handled.
        // Looking for frames such as "sale" earlier would find nothing yet.
        EXPECT_TRUE(waitFor([&] { return findNamed(scene, "offerWallBanner") != nullptr; }));
        step(2);
        return shop;
    }
    static void tapFrame(ShopTopScene* shop, const std::string& name)
    {
        engine::Node* node = findNamed(shop, name);
        ASSERT_TRUE(node);
        // A frame's own button is known by kButtonTag. A frame without that tag gives the first
        // button found anywhere below it.
        press(node->getChildByTag(ShopTopScene::kButtonTag) ? node->getChildByTag(ShopTopScene::kButtonTag)
                                                            : findBelow<engine::ui::Button>(node, [](auto*) { return true; }));
        // The popup's scale-in.
        step(20);
    }
};

// A plain TEST without the fixture: the outcomes are static and depend only on their arguments, so
// neither a scene nor the server is needed.
TEST(ShopTopOutcomeTest, EachTapLeadsToOnePopupByLimitUnlockAndStones)
{
    struct Case {
        Outcome got;
        Outcome expected;
    };
    // The pairs sit on either side of each boundary and also fix the order of the checks. 500 of
    // 500 with 999 stones is Limit, so stones cannot buy past the maximum; 300 of 300 with no
    // stones is Limit and not Shortfall; and a locked guardian gives Warning before either. A
    // price met exactly, 50 for 50, is enough.
    const Case cases[] = {
        { ShopTopScene::equipmentOutcome(500, 500, 999, 50), Outcome::Limit },
        { ShopTopScene::equipmentOutcome(499, 500, 49, 50), Outcome::Shortfall },
        { ShopTopScene::equipmentOutcome(499, 500, 50, 50), Outcome::Check },
        { ShopTopScene::guardianOutcome(false, 300, 300, 0, 50), Outcome::Warning },
        { ShopTopScene::guardianOutcome(true, 300, 300, 0, 50), Outcome::Limit },
        { ShopTopScene::guardianOutcome(true, 10, 300, 0, 50), Outcome::Shortfall },
        { ShopTopScene::repositoryOutcome(0, 999, 100), Outcome::Limit },
        { ShopTopScene::repositoryOutcome(3, 99, 100), Outcome::Shortfall },
        { ShopTopScene::repositoryOutcome(3, 100, 100), Outcome::Check },
        { ShopTopScene::repositorySizeOutcome(false, 999, 50), Outcome::Warning },
        { ShopTopScene::repositorySizeOutcome(true, 49, 50), Outcome::Shortfall },
        { ShopTopScene::repositorySizeOutcome(true, 50, 50), Outcome::List },
        { ShopTopScene::itemOutcome(9, 10), Outcome::Shortfall },
        { ShopTopScene::itemOutcome(10, 10), Outcome::Check },
    };
    // The table keeps no line of its own for a failing row, so the index is added to the message;
    // it counts from 0.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].got, cases[i].expected) << "case " << i;
}

TEST_F(ShopScreensServerTest, TheShopShowsTheLowestSaleEntryAndPlacesTheStoneBannerByIt)
{
    useAvatar(1001, 2001, 60, 100);
    // Past the beginning tutorial, whose footer shows no marks.
    ASSERT_TRUE(UserTutorialData::writeData(VariantMap { { "tutorial_begin_flg", 100 } }));
    // The footer's sources must be in place before the shop builds its footer, or the shop
    // button's mark checked below has nothing to go by.
    FooterSources::install();
    ShopTopScene* shop = openShop();
    ASSERT_TRUE(shop);
    // The footer, reloaded once the list has come, marks the shop while something is on sale.
    Footer* footer = findBelow<Footer>(shop, [](Footer*) { return true; });
    ASSERT_TRUE(footer);
    EXPECT_TRUE(childOf<LimitedTimeIconAnim>(footer->getButtonNode(Footer::Shop)));
    // Two entries are on sale, yet one frame shows: the checks below expect item 31, the lower id,
    // on its button.
    EXPECT_EQ(shop->getSaleList().size(), 2u);
    engine::Node* sale = findNamed(shop, "sale");
    ASSERT_TRUE(sale);
    EXPECT_TRUE(sale->getChildByTag(31)) << "the sale button carries the lowest item id";
    EXPECT_EQ(labelText(sale, "name"), "時計セット");
    // With a sale frame the stone banner stands 380 above the visible origin. The second half
    // expects 320 without one, so the banner moves down by 60.
    EXPECT_EQ(findNamed(shop, "stoneBanner")->getPositionY(), engine::Director::getInstance()->getVisibleOrigin().y + 380);
    // The first shop is popped before the next answer is scripted, so the second opening builds
    // its frames from the new list alone.
    engine::Director::getInstance()->popScene();
    step(2);

    scriptAnswer(ShopListConnect::kPath, R"({"code":1,"shop_list":{},"user_first_limited_buy_data":{"first_limited_id":"4"}})");
    shop = openShop();
    ASSERT_TRUE(shop);
    EXPECT_FALSE(findNamed(shop, "sale"));
    engine::Node* banner = findNamed(shop, "stoneBanner");
    EXPECT_EQ(banner->getPositionY(), engine::Director::getInstance()->getVisibleOrigin().y + 320);
    // The first-limited mark goes once the offer is bought.
    ASSERT_TRUE(banner->getChildByName("campaign_mark"));
    // The same id written again must leave the mark alone. No step lies between the writes and the
    // checks, so the open banner has to follow the data at once, without being rebuilt.
    FirstLimitedBuyModel::writeData(VariantMap { { "first_limited_id", "4" } });
    EXPECT_TRUE(banner->getChildByName("campaign_mark"));
    FirstLimitedBuyModel::writeData(VariantMap { { "first_limited_id", "" } });
    EXPECT_FALSE(banner->getChildByName("campaign_mark"));
}

// The sale plate counts to the entry's end, past 2038 too: 2100-12-31
// 23:59:59 in Japan is 4133948399, 27241 days and a half after the clock.
TEST_F(ShopScreensServerTest, TheSalePlateCountsToAnEndPast2038)
{
    useAvatar(1001, 2001, 60, 100);
    // The clock is declared before the ScopedDeviceClock that installs it, so it is destroyed
    // after it and the device clock does not point at a dead object.
    ManualDeviceClock clock;
    clock.setNow(1780282800);
    ScopedDeviceClock scoped(clock);
    // The end is 4133948399 and the clock 1780282800, which leaves 2353665599 seconds. Both the
    // end and the difference exceed 2147483647, the most a signed 32-bit number holds, so either
    // one kept in 32 bits would spoil the count.
    scriptAnswer(ShopListConnect::kPath,
        R"({"code":1,"shop_list":{"0":{"item_id":31,"name":"時計セット","base_name":"時計","base_num":3,"base_id":7,)"
        R"("price":10,"shop_flg":1,"start_date":"2020-01-01 00:00:00","end_date":"2100-12-31 23:59:59"}}})");
    ShopTopScene* shop = openShop();
    ASSERT_TRUE(shop);
    engine::Node* plate = findNamed(shop, "remain");
    ASSERT_TRUE(plate);
    auto* text = findBelow<engine::Label>(plate, [](engine::Label*) { return true; });
    ASSERT_TRUE(text);
    // 2353665599 / 86400 is 27241 with 43199 seconds over. The plate drops the rest and does not
    // round up to 27242.
    EXPECT_EQ(text->getString(), "残り27241日");
}

TEST_F(ShopScreensServerTest, TheAssistantSlidesInOnlyFromTheFooterAndHerBalloonSitsByTheSale)
{
    useAvatar(1001, 2001, 60, 100);
    writeAssistant();
    // Without her files no figure would appear, and the waits below would run out with a less
    // telling failure.
    ASSERT_TRUE(NpcAnim::hasMotion(ShopTopScene::kNpcId));
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();

    // From the footer she starts half outside the left edge.
    MyScene* scene = ShopTopScene::scene(true);
    // The scene is pushed by hand because openShop() takes further steps after the list has come,
    // and the start of her slide would be missed.
    engine::Director::getInstance()->pushScene(scene);
    ShopTopScene* shop = childOf<ShopTopScene>(scene);
    ASSERT_TRUE(shop);
    ASSERT_TRUE(waitFor([&] { return shop->getNpc() != nullptr; }));
    NpcAnim* npc = shop->getNpc();
    const float width = npc->getContentSize().width;
    // Where she rests: her box centred in the visible width, then moved 40 to the right. It is
    // taken from her measured width, so it holds for any screen size.
    const float rest = origin.x + visible.width / 2 - width / 2 + 40;
    EXPECT_LT(npc->getPositionX(), rest);
    step(30);
    EXPECT_FLOAT_EQ(npc->getPositionX(), rest);
    EXPECT_FLOAT_EQ(npc->getPositionY(), origin.y + visible.height / 2 - 40);
    EXPECT_EQ(npc->getAnimNode()->getCurrentSection(), "ch02_happy") << "a campaign runs and something is on sale";
    engine::Node* balloon = npc->getChildByTag(ShopTopScene::kBalloonTag);
    ASSERT_TRUE(balloon);
    // Kept as a plain number because the balloon goes with this scene, while its height is
    // compared with the second shop's further down.
    const float withSale = balloon->getPositionY();
    EXPECT_EQ(labelText(balloon, "words"), "キャンペーン実施中です！\nこの機会をお見逃しなく♪");
    engine::Director::getInstance()->popScene();
    step(2);

    // From a banner she stands where she rests; with nothing on sale she is merely glad to see you.
    scriptAnswer(ShopListConnect::kPath, R"({"code":1,"shop_list":{}})");
    // The campaign lives in a singleton that outlasts the popped scene. Left there, it would still
    // count as running beside the empty sale list.
    PaymentCampaign::delInstance();
    scene = ShopTopScene::scene(false);
    engine::Director::getInstance()->pushScene(scene);
    shop = childOf<ShopTopScene>(scene);
    ASSERT_TRUE(waitFor([&] { return shop->getNpc() != nullptr; }));
    // Checked before any further step: opened from a banner she must already be at rest, not on
    // her way there.
    EXPECT_FLOAT_EQ(shop->getNpc()->getPositionX(), rest);
    step(30);
    EXPECT_EQ(shop->getNpc()->getAnimNode()->getCurrentSection(), "ch02_fun");
    balloon = shop->getNpc()->getChildByTag(ShopTopScene::kBalloonTag);
    ASSERT_TRUE(balloon);
    EXPECT_FLOAT_EQ(withSale - balloon->getPositionY(), 60) << "her balloon sits 120 below her top, not 60";
    const std::string said = labelText(balloon, "words");
    // Either greeting may be chosen, so the test accepts both and prints the one it got if it is
    // neither.
    EXPECT_TRUE(said == "いらっしゃいませ♪\n今日は何をお探しですか？" || said == "おつかれさまです♪\n商品説明はおまかせください！")
        << said;
    shop->npcTalk("");
    EXPECT_EQ(labelText(shop->getNpc()->getChildByTag(ShopTopScene::kBalloonTag), "words"),
        "いらっしゃいませ♪\n今日は何をお探しですか？")
        << "an empty text is the welcome, and a new balloon replaces the old";
}

TEST_F(ShopScreensServerTest, AConfirmationSendsOnlyAfterYesAndTheResultCountsFromTheStep)
{
    useAvatar(1001, 2001, 60, 100);
    ShopTopScene* shop = openShop();
    ASSERT_TRUE(shop);
    control("POST", "reset", "{}");

    tapFrame(shop, "equipment");
    ASSERT_EQ(runningName(), "ShopEquipmentExtensionCheck");
    // Refusing must leave the shop on top with its check flag at 0, since that flag is what lets
    // the shop send once a confirmation has closed.
    press(frame()->getNoButton());
    step(20);
    EXPECT_EQ(runningName(), "ShopTopScene");
    EXPECT_EQ(shop->getCheckFlg(), 0);
    EXPECT_TRUE(httpLog(ShopExtensionEquipmentConnect::kPath).empty()) << "no sends nothing";

    tapFrame(shop, "equipment");
    press(frame()->getYesButton());
    // The result popup depends on the server's answer, which takes no fixed number of steps, so
    // this waits on the name and does not count steps.
    EXPECT_TRUE(waitFor([] { return runningName() == "ShopEquipmentExtensionEndPopup"; }));
    step(20);
    EXPECT_EQ(httpLog(ShopExtensionEquipmentConnect::kPath).size(), 1u);
    engine::Node* change = findNamed(runningScene(), "change");
    ASSERT_TRUE(change);
    // 100 is the maximum useAvatar wrote and 105 the one after the purchase, so one extension adds
    // five places.
    EXPECT_EQ(labelText(change, "before"), "100");
    EXPECT_EQ(labelText(change, "after"), "105");
    press(frame()->getYesButton());
    step(20);
    EXPECT_EQ(runningName(), "ShopTopScene");
    // These steps give the shop time to act on a flag that was still set. A second request would
    // then show in the log below.
    step(20);
    EXPECT_EQ(httpLog(ShopExtensionEquipmentConnect::kPath).size(), 1u) << "the flag was spent";

    // At the limit, or short of stones, the popup says so and nothing goes out.
    useAvatar(1001, 2001, 60, 500);
    tapFrame(shop, "equipment");
    EXPECT_EQ(runningName(), "ShopEquipmentExtensionLimitPopup");
    EXPECT_EQ(labelText(runningScene(), "value"), "500");
    engine::Director::getInstance()->popScene();
    step(2);
    useAvatar(1001, 2001, 49, 100);
    // One storage with a maximum above 0 counts as open. Without it the tap would end in the
    // warning before the 49 stones were looked at.
    UserEquipmentRepository::getInstance()->setData(
        VariantMap { { "0", VariantMap { { "slot_id", 1 }, { "max", 20 } } }, { "release_slot", VariantMap {} } });
    tapFrame(shop, "repositorySize");
    EXPECT_EQ(runningName(), "PointBuyCheckPopup");
    engine::Director::getInstance()->popScene();
    step(2);
    // This comes after useAvatar, which unlocks the guardians. The avatar still has only 49
    // stones, and the warning must win over the shortfall.
    UserUnlockSystem::getInstance()->setData(VariantMap { { "guardian_state", 0 } });
    tapFrame(shop, "guardian");
    EXPECT_EQ(runningName(), "ShopGuardianExtensionWarningPopup");
    engine::Director::getInstance()->popScene();
    step(2);
    // A storage with a maximum of 0 is not open, so there is nothing to enlarge and the warning
    // comes, again ahead of the shortfall.
    UserEquipmentRepository::getInstance()->setData(
        VariantMap { { "0", VariantMap { { "slot_id", 1 }, { "max", 0 } } }, { "release_slot", VariantMap {} } });
    tapFrame(shop, "repositorySize");
    EXPECT_EQ(runningName(), "ShopEquipmentRepositoryWarningPopup");
    engine::Director::getInstance()->popScene();
    step(2);
    // Every storage open or opened by rank: none is left to buy.
    VariantMap all { { "release_slot", VariantMap { { "5", 10 } } } };
    // The entries are keyed from 0 while slot ids start at 1, so slot 4 is stored under "3".
    for (int slot = 1; slot <= 4; ++slot)
        all[std::to_string(slot - 1)] = VariantMap { { "slot_id", slot }, { "max", 20 } };
    UserEquipmentRepository::getInstance()->setData(all);
    // 999 stones rule out a shortfall, which leaves the lack of a storage to buy as the reason for
    // the popup.
    useAvatar(1001, 2001, 999, 100);
    tapFrame(shop, "repository");
    EXPECT_EQ(runningName(), "ShopEquipmentRepositoryLimitPopup");
    EXPECT_EQ(labelText(runningScene(), "value"), "4") << "the open storages, not the highest id";
}

TEST_F(ShopScreensServerTest, AnItemBoughtCountsUpByItsBundle)
{
    useAvatar(1001, 2001, 60, 100);
    // The item store starts empty, so the count read at the end comes from this purchase's answer
    // and not from an earlier test.
    UserItem::getInstance()->setAllData(VariantMap {});
    ShopTopScene* shop = openShop();
    ASSERT_TRUE(shop);
    tapFrame(shop, "sale");
    ASSERT_EQ(runningName(), "ShopItemCheck");
    engine::Node* counts = findNamed(runningScene(), "counts");
    ASSERT_TRUE(counts);
    press(frame()->getYesButton());
    EXPECT_TRUE(waitFor([] { return runningName() == "ShopItemEndPopup"; }));
    step(20);
    // The stand-in holds 3 of item 7: the result shows the bundle's step, whatever the count.
    engine::Node* change = findNamed(runningScene(), "change");
    ASSERT_TRUE(change);
    // std::stoi throws on text without a number, so a missing label ends the test here as a
    // failure.
    const int after = std::stoi(labelText(change, "after"));
    EXPECT_EQ(std::stoi(labelText(change, "before")), after - 3);
    // The popup's figure and the item store must agree, which shows that the answer was stored as
    // well as displayed.
    EXPECT_EQ(after, UserItem::getInstance()->getNum(7));
    // The message names the base item, 時計, and not the sale entry 時計セット that the shop's frame
    // shows.
    EXPECT_EQ(labelText(runningScene(), "message"), "時計を購入しました");
}

TEST_F(ShopScreensServerTest, TheStorageListHasAButtonPerOpenStorageAndRefusesAtTheLimit)
{
    support::loadFixtureGeneral(VariantMap { { "DEF_EQUIPMENT_REPOSITORY_MAX", 3 } });
    useAvatar(1001, 2001, 60, 100);
    UserEquipmentRepository::getInstance()->setData(VariantMap {
        { "0", VariantMap { { "slot_id", 1 }, { "max", 30 }, { "name", "一" } } },
        { "1", VariantMap { { "slot_id", 2 }, { "max", 0 }, { "name", "二" } } },
        { "2", VariantMap { { "slot_id", 3 }, { "max", 200 }, { "name", "三" } } },
    });
    // The list is pushed directly, without the shop below it, so the refusals further down are the
    // list's own work.
    engine::Director::getInstance()->pushScene(ShopEquipmentRepositoryList::scene());
    step(20);
    auto* list = topPopup<ShopEquipmentRepositoryList>();
    ASSERT_TRUE(list);
    // Storage 2 has a maximum of 0 and gets no button. The buttons are tagged with their slot ids,
    // which is why the second one is found under 3 and not under 2.
    EXPECT_EQ(list->getButtonSlots(), (std::vector<std::uint8_t> { 1, 3 }));
    EXPECT_EQ(list->getContent()->getContentSize().height, 112);
    engine::Node* first = list->getContent()->getChildByTag(1);
    engine::Node* third = list->getContent()->getChildByTag(3);
    ASSERT_TRUE(first && third);
    EXPECT_EQ(first->getPositionY() - third->getPositionY(), 40);
    // A finger on a storage grows its button to 1.05 until it leaves.
    engine::View* view = engine::Director::getInstance()->getView();
    // The view takes touches in screen coordinates, so the button's centre goes from its own space
    // to world space and then to the screen.
    const engine::Vec2 at = first->convertToWorldSpace(
        engine::Vec2(first->getContentSize().width / 2, first->getContentSize().height / 2));
    view->handleTouchBegan(1, view->convertWorldToScreen(at));
    step(2);
    EXPECT_FLOAT_EQ(first->getScaleX(), 1.05f);
    // Cancelled and not ended, with the same touch id 1: the button shrinks back, but no tap is
    // made, so the list is still on top below.
    view->handleTouchCancelled(1, view->convertWorldToScreen(at));
    step(2);
    EXPECT_FLOAT_EQ(first->getScaleX(), 1.0f);
    EXPECT_EQ(runningName(), "ShopEquipmentRepositoryList");

    // The handler is called with the button itself, as a tap would do. Storage 3 already holds
    // 200, so it is refused although the avatar has 60 stones.
    list->callBackCheckScene(third);
    step(20);
    EXPECT_EQ(runningName(), "ShopEquipmentRepositorySizeExtensionLimitPopup");
    EXPECT_EQ(labelText(runningScene(), "value"), "200");
    engine::Director::getInstance()->popScene();
    step(2);
    // Storage 1, at 30, still has room, so with 49 stones only the price can stand in the way.
    useAvatar(1001, 2001, 49, 100);
    list->callBackCheckScene(first);
    step(2);
    auto* shortfall = topPopup<PointBuyCheckPopup>();
    ASSERT_TRUE(shortfall);
    engine::Director::getInstance()->popScene();
    step(2);
    EXPECT_TRUE(httpLog(ShopExtensionEquipmentRepositorySizeConnect::kPath).empty());
}

TEST_F(ShopScreensServerTest, TheOfferWallShowsItsContentAndClosesOnDismissOrFailure)
{
    // A screen of default music below, as the shop is; it keeps the music it came with.
    SoundManager::getInstance()->playBgm("Bgm/Marker.ogg", true);
    engine::Director::getInstance()->pushScene(MyScene::create());
    step(2);
    // The depth is taken before the offer wall is pushed, so the checks can tell that exactly that
    // one scene was removed and the screen below kept.
    const std::size_t below = depth();
    engine::Director::getInstance()->pushScene(ShopTapjoyScene::scene(nullptr));
    step(2);
    EXPECT_EQ(SoundManager::getInstance()->getNowBgmPath(), "") << "the offer wall stops the music";
    const device::TJPlacement::Handle placement = device::Tapjoy::latestPlacement(ShopTapjoyScene::kPlacementName);
    ASSERT_NE(placement, 0u);
    EXPECT_EQ(device::Tapjoy::placements().back().contentRequests, 1);
    EXPECT_EQ(device::CallRecorder::getInstance()->count("trackEvent"), 1u);
    device::Tapjoy::deliverContentReady(placement);
    step(2);
    EXPECT_EQ(device::Tapjoy::placements().back().contentShows, 1);
    device::Tapjoy::deliverContentDismiss(placement);
    step(2);
    // The dismissal alone takes the offer wall off the stack; the test pops nothing here.
    EXPECT_EQ(depth(), below);
    const std::string music = SoundManager::getInstance()->getNowBgmPath();
    EXPECT_FALSE(music.empty() || music == "Bgm/Marker.ogg") << "the screen's own music plays again: " << music;

    engine::Director::getInstance()->pushScene(ShopTapjoyScene::scene(nullptr));
    step(2);
    // This time no content is ever ready. The failure has to close the scene by itself, or the
    // player would be left on an empty screen.
    device::Tapjoy::deliverRequestFailure(device::Tapjoy::latestPlacement(ShopTapjoyScene::kPlacementName), 5, "none");
    step(2);
    EXPECT_EQ(depth(), below);
    EXPECT_EQ(SoundManager::getInstance()->getNowBgmPath(), "") << "after a failure the music stays off";
    EXPECT_TRUE(device::Tapjoy::placements().empty()) << "a closed offer wall releases its placement";
}

// The test delivers neither content nor failure, so the back key is the one thing that can end the
// scene.
TEST_F(ShopScreensServerTest, TheBackKeyLeavesTheOfferWallThatWaitsForTheSdk)
{
    engine::Director::getInstance()->pushScene(MyScene::create());
    step(2);
    const std::size_t below = depth();
    engine::Director::getInstance()->pushScene(ShopTapjoyScene::scene(nullptr));
    step(2);
    // Makes sure the offer wall is really on top; otherwise the depth check after the key could
    // pass without a scene having been closed.
    ASSERT_EQ(depth(), below + 1);
    engine::Director::getInstance()->getView()->handleKeyReleased(engine::KeyCode::Back);
    step(2);
    EXPECT_EQ(depth(), below) << "a request the SDK never answers must not hold the player";
    EXPECT_TRUE(device::Tapjoy::placements().empty()) << "a late answer reaches no scene";
}

} // namespace
