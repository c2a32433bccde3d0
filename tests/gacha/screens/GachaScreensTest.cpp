// The gacha road's screens on the package: the top's tabs packed from the
// left and their grey covers, the scroll offset of the first page only, the
// list panels by their price blocks and an unsafe banner name, the event
// tab's chip counter and the ticket list, a tap during a drag, the
// confirmation's optional message, the staging's swipe, taps and skip, the
// result's notice chain, ring and back button, and the way back from a
// refused draw that leaves the new top alone on the stack.

#include "ui/KitTest.h"

#include "gacha/data/GachaData.h"
#include "gacha/data/GachaManager.h"
#include "gacha/screens/GachaAnimScene.h"
#include "gacha/screens/GachaConfirmPopScene.h"
#include "gacha/screens/GachaListView.h"
#include "gacha/screens/GachaPriceErrPop.h"
#include "gacha/screens/GachaResultScene.h"
#include "gacha/screens/GachaRunScene.h"
#include "gacha/screens/GachaScene.h"

#include "core/SoundManager.h"

#include "guardian/GuardianTestEnv.h"

#include "data/Database.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "event/data/UserSpecialEventChip.h"
#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/UserGuardian.h"
#include "guardian/screens/GuardianDetailPart.h"
#include "reward/screens/ItemDetailListView.h"
#include "ui/NewIcon.h"
#include "tutorial/data/UserUnlockSystem.h"
#include "ui/HeaderEx.h"
#include "ui/MyScene.h"
#include "ui/ScrollViewEx.h"
#include "ui/TouchNode.h"
#include "ui/UnlockView.h"

#include "settings/Settings.h"
#include "support/NodeSearch.h"
#include "support/TempDir.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Random.h"
#include "engine/RefPtr.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Builds one price entry as gacha() files it under "once" or "multi". The count is the number of
// draws the price buys, so block(1, 50, 10, "m11") stands for ten draws at 50 of price kind 1.
VariantMap block(int priceKind, int price, int count, const std::string& check)
{
    return VariantMap { { "price_kind", priceKind }, { "price", price }, { "gacha_num", count },
        { "check_str", check } };
}

// A price block is written just when its flag is 1, so the flags and the blocks agree in every map
// made here. Passing false for one of them gives a panel with a single price. The name and check
// strings carry the id: gacha 11 is "g11", with "s11" for its single draw and "m11" for its multi
// draw.
VariantMap gacha(int id, int kind, bool single, bool multi, int multiCount = 10)
{
    VariantMap map { { "gacha_id", id }, { "kind", kind }, { "name", "g" + std::to_string(id) },
        { "once_flg", single ? 1 : 0 }, { "multi_flg", multi ? 1 : 0 } };
    if (single)
        map["once"] = block(1, 5, 1, "s" + std::to_string(id));
    if (multi)
        map["multi"] = block(1, 50, multiCount, "m" + std::to_string(id));
    return map;
}

// The rarity uses the numbers SetUp defines: hit(1) is an N item, hit(4) a UR item. Reward id 3 is
// neither the equipment kind (1) nor the guardian kind (2) defined in these tests, so a plain hit
// is an ordinary item unless the caller overwrites the id. The present flag marks a reward sent to
// the present box.
RewardModel hit(std::uint8_t rarity, bool present = false)
{
    RewardModel reward;
    reward.reward_id = 3;
    reward.reward_num = 100;
    reward.reward_rare_id = rarity;
    reward.reward_present_flg = present ? 1 : 0;
    return reward;
}

// Dereferences the running scene without a check, so it needs a scene on the stack. After a
// replaceScene the tests call step() first, so that the new scene is the one asked for its name.
std::string runningName() { return engine::Director::getInstance()->getRunningScene()->getName(); }

// Looks through the direct children only and returns the first one of type T, or nullptr. Nothing
// deeper is searched, and the node passed in must not be null. The pointer is borrowed from the
// parent, so it must not be used once that scene is gone.
template <typename T> T* layerOf(engine::Node* scene)
{
    for (engine::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<T*>(child))
            return layer;
    return nullptr;
}

// Gives each test a writable folder of its own, because the gachas reach the screens through
// files, and drops the singletons that the tests fill. What one test unlocks, counts or stores
// there is gone before the next one starts.
class GachaScreensTest : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // Read before the setting is overwritten below, because TearDown needs the former folder
        // to put it back.
        m_previousWritable = settings::Settings::get(settings::Setting::WritableDir);
        m_dir = std::make_unique<support::TempDir>("gacha-screens");
        // A failed assertion here ends SetUp, and GoogleTest then skips the test body but still
        // runs TearDown, so no test goes on to write into the former folder.
        ASSERT_TRUE(settings::Settings::set(settings::Setting::WritableDir, m_dir->path()));
        // The name is appended without a separator, so this relies on the temporary path ending in
        // a slash. The cache is purged afterwards, so that a lookup remembered from the former
        // folder does not answer for the new one.
        std::filesystem::create_directories(m_dir->path() + "sysFiles");
        files()->purgeCachedEntries();
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_RARE_N", 1 }, { "DEF_RARE_R", 2 },
            { "DEF_RARE_SR", 3 }, { "DEF_RARE_UR", 4 }, { "DEF_REWARD_KIND_EQUIPMENT", 1 } });
    }
    // The temporary folder goes last: first the setting points back to the former folder and the
    // lookup cache is emptied, then the folder is removed, so that no remembered path leads into
    // it. The previous setting is restored even when the test body stopped at a failed assertion.
    void TearDown() override
    {
        UserUnlockSystem::delInstance();
        UserSpecialEventChip::delInstance();
        KitTest::TearDown();
        Database::delInstance();
        UserData::delInstance();
        DefineUtil::delInstance();
        settings::Settings::set(settings::Setting::WritableDir, m_previousWritable);
        files()->purgeCachedEntries();
        m_dir.reset();
    }
    // Splits each map in two: the whole map goes to the gacha's own file, while the manager
    // receives only the id and the kind. Both halves are needed for a panel to show its prices.
    // The list keeps the order given, which the event test uses to put id 8 before id 7. Every map
    // needs "gacha_id" and "kind", as at() throws without them.
    static void store(const std::vector<VariantMap>& gachas)
    {
        std::vector<SimpleGacha> list;
        for (const VariantMap& map : gachas) {
            const int id = map.at("gacha_id").getInt();
            GachaData::writeFile(static_cast<std::uint32_t>(id), map);
            list.push_back(SimpleGacha { id, map.at("kind").getInt() });
        }
        GachaManager::setSimpleGachaMap(list);
    }
    // Opens the top with a scroll offset of 0 and runs one frame before handing out the layer, so
    // that the scene has been started when a test looks at it. Returns nullptr if the scene holds
    // no GachaScene layer.
    static GachaScene* openTop(GachaKind kind)
    {
        MyScene* top = GachaScene::scene(kind, false, 0);
        director()->replaceScene(top);
        step();
        return layerOf<GachaScene>(top);
    }

    std::unique_ptr<support::TempDir> m_dir;
    std::string m_previousWritable;
};

// Gacha 31 is the only one stored, yet three tabs appear: Standard, Foppery and RecycleTrade have
// a tab even without a usable gacha, while the absent PickUp and EventBox kinds have none and
// leave no gap.
TEST_F(GachaScreensTest, TabsArePackedFromTheLeftAndTheMissingOrLockedKindsAreGrey)
{
    // No standard gacha, an outfit gacha while outfits are locked.
    store({ gacha(31, 3, true, false) });
    GachaScene* top = openTop(GachaKind::Standard);
    ASSERT_TRUE(top);
    const auto& tabs = top->getTabs();
    ASSERT_EQ(tabs.size(), 3u);
    // Counts the slots from 0 to 2 in the order of the loop. An empty slot between two tabs would
    // shift every later tab away from its expected x.
    int placed = 0;
    for (GachaKind kind : { GachaKind::Standard, GachaKind::Foppery, GachaKind::RecycleTrade }) {
        ASSERT_TRUE(tabs.count(kind));
        engine::Node* tab = tabs.at(kind);
        EXPECT_FLOAT_EQ(tab->getPositionX(), GachaScene::tabX(320, placed++, tab->getContentSize().width));
        EXPECT_FLOAT_EQ(tab->getPositionY(), GachaScene::kTabY);
    }
    // Missing and locked look alike at this level: both tabs carry the grey cover and both lack
    // the touch node, so a tap cannot select them.
    for (GachaKind kind : { GachaKind::Standard, GachaKind::Foppery }) {
        EXPECT_TRUE(tabs.at(kind)->getChildByName(GachaScene::kGrayName));
        EXPECT_FALSE(tabs.at(kind)->getChildByName(TouchNode::kName));
    }
    // The store holds no exchange gacha either, but this tab stays uncovered, so an empty list
    // alone does not turn a tab grey.
    EXPECT_FALSE(tabs.at(GachaKind::RecycleTrade)->getChildByName(GachaScene::kGrayName));
    // The locked outfit tab's cover carries the unlock hint.
    EXPECT_TRUE(layerOf<UnlockView>(tabs.at(GachaKind::Foppery)->getChildByName(GachaScene::kGrayName)));
    // The hint tells the two grey cases apart: a tab that is grey because its gacha is missing has
    // nothing to unlock.
    EXPECT_FALSE(layerOf<UnlockView>(tabs.at(GachaKind::Standard)->getChildByName(GachaScene::kGrayName)));
    // The grey standard tab still shows its (empty) page.
    auto* page = dynamic_cast<GachaListView*>(top->getPage());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->getKind(), GachaKind::Standard);
    EXPECT_TRUE(page->getChildByName(GachaListView::kErrText));
    EXPECT_FALSE(page->getScrollView());
    EXPECT_TRUE(tabs.at(GachaKind::Standard)->getChildByName(GachaScene::kSelectName));

    // Calls the selection directly, since the grey tab takes no touch. Selecting builds another
    // page, so the page pointer is fetched again instead of being kept from above.
    top->changeSelect(GachaKind::Foppery);
    page = dynamic_cast<GachaListView*>(top->getPage());
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->getGachaData(31));
    EXPECT_FALSE(tabs.at(GachaKind::Standard)->getChildByName(GachaScene::kSelectName));
}

// Gacha 11 offers only the multi draw, 12 offers both, and 51 is of the exchange kind with a multi
// block that draws one. Together they cover a centred single block, a pair of blocks and a hidden
// block.
TEST_F(GachaScreensTest, PanelsShowTheirBlocksAndAnUnsafeBannerNameKeepsThePlaceholder)
{
    VariantMap multiOnly = gacha(11, 1, false, true);
    // The name climbs out of its folder with "../" steps and points into sysFiles. The checks
    // below expect it to be dropped: the placeholder is still there, no banner node was added, and
    // no evil.zip appeared under sysFiles.
    multiOnly["banner_img"] = "../../sysFiles/evil";
    store({ multiOnly, gacha(12, 1, true, true), gacha(51, 5, true, true, 1) });
    GachaScene* top = openTop(GachaKind::Standard);
    auto* page = dynamic_cast<GachaListView*>(top->getPage());
    ASSERT_TRUE(page && page->getScrollView());
    // Panels are tagged upwards from kPanelTagBase in list order, so the base tag is gacha 11 and
    // the base plus one is gacha 12.
    engine::Node* first = page->getGachaView(GachaListView::kPanelTagBase);
    ASSERT_TRUE(first);
    engine::Node* area = engine::layout::findNodeByTag(first, GachaListView::kPriceArea);
    ASSERT_TRUE(area);
    EXPECT_FALSE(engine::layout::findNodeByTag(area, GachaListView::kSinglePanel));
    engine::Node* multi = engine::layout::findNodeByTag(area, GachaListView::kMultiPanel);
    ASSERT_TRUE(multi);
    // A block without its neighbour moves to the middle of the price area: in an area 200 wide it
    // would stand at x 100.
    EXPECT_FLOAT_EQ(multi->getPositionX(), area->getContentSize().width / 2);
    EXPECT_TRUE(engine::layout::findNodeByTag(first, GachaListView::kBanner)) << "the placeholder stays";
    EXPECT_FALSE(first->getChildByName("gacha_banner"));
    EXPECT_FALSE(std::filesystem::exists(m_dir->path() + "sysFiles/evil.zip"));
    engine::Node* second = page->getGachaView(GachaListView::kPanelTagBase + 1);
    ASSERT_TRUE(second);
    EXPECT_TRUE(engine::layout::findNodeByTag(second, GachaListView::kSinglePanel));
    EXPECT_TRUE(engine::layout::findNodeByTag(second, GachaListView::kMultiPanel));
    EXPECT_EQ(page->getGachaDataBegin()->getGachaId(), 11u);

    // An exchange-kind gacha whose multi block draws one hides it.
    auto* exchange = GachaListView::create(top, GachaKind::RecycleTrade, { 320, 400 }, 0);
    // The list view is made here without a place on any scene and without a frame in between, so
    // its panels have to be filled by create() itself.
    ASSERT_TRUE(exchange);
    engine::Node* panel = exchange->getGachaView(GachaListView::kPanelTagBase);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(engine::layout::findNodeByTag(panel, GachaListView::kSinglePanel));
    // The multi flag of gacha 51 is 1 and its block exists, so only the draw count of 1 can hide
    // the panel. Gacha 12 above, with a count of 10, keeps its own.
    EXPECT_FALSE(engine::layout::findNodeByTag(panel, GachaListView::kMultiPanel));
}

// The list stacks each panel by its size: a part hanging under a panel's foot
// lies under the next panel or the caution box.
TEST_F(GachaScreensTest, EveryPanelLayoutHoldsItsPartsAboveItsFoot)
{
    for (const char* file : { "Layouts/Gacha/GachaLayout.csb", "Layouts/Gacha/GachaLayoutEvent.csb",
             "Layouts/Gacha/GachaLayoutRecycle.csb" }) {
        // The bare layout is loaded, before any list view has filled or removed parts, so the
        // check covers the parts as the layout file places them.
        engine::Node* panel = engine::layout::createNode(file);
        ASSERT_TRUE(panel) << file;
        // A bounding box is given in the parent's coordinates, so y 0 is the panel's foot. A part
        // 20 high that is centred at y 8 would reach down to -2 and fail.
        for (engine::Node* part : panel->getChildren())
            EXPECT_GE(part->getBoundingBox().getMinY(), 0) << file << " " << part->getName();
    }
}

// Replaces the staging's way to the result scene by a counter. The running scene therefore stays
// in place, and a test can still read the staging after its end.
class StagingProbe final : public GachaAnimScene {
public:
    // Follows the engine's usual create pattern with the probe as the concrete type. Callers add
    // the layer to the scene before their first step, which keeps it alive beyond its autorelease.
    static StagingProbe* make(const GachaRunResult& result)
    {
        auto* layer = new StagingProbe();
        return engine::autoreleaseIfInitialised(layer, layer->init(result));
    }
    void finish() override { ++finished; }
    // Compared with exactly 1 after the end, so a second call of finish() would fail the tests as
    // well as a missing one.
    int finished = 0;
};

TEST_F(GachaScreensTest, TheStagingOpensOnADownwardSwipeAndTapsLeadThroughEveryItem)
{
    GachaRunResult result;
    result.hitItems = { hit(4), hit(1) };
    StagingProbe* staging = StagingProbe::make(result);
    ASSERT_TRUE(staging);
    scene->addChild(staging);
    step();
    // Directions are degrees, with 180 pointing down. Since 109 and 221 must be ignored and 180
    // must be taken, the accepted range lies within 110 to 220.
    for (std::int16_t direction : { 0, 90, 109, 221, 270 })
        staging->onFlick(direction);
    step(2);
    EXPECT_EQ(staging->getItemCounter(), 0);
    EXPECT_TRUE(staging->getItemSections().empty());

    staging->onFlick(180);
    step(2);
    // A tap during the opening starts item 1 at once. Seed 42 shows the
    // first UR item as it is (see the staging plan's vectors).
    engine::Random::shared().seed(42);
    // The shared generator is seeded after the opening's frames and directly before the tap that
    // starts the item, so that no earlier random draw can shift the numbers the choice of sections
    // depends on.
    tap(centreOf(staging->getTouchNode()));
    step(30);
    EXPECT_EQ(staging->getItemCounter(), 1);
    EXPECT_EQ(staging->getItemSections(),
        (std::vector<std::string> { "choice_ur", "cutin_ur", "rarity_ur", "rarity_ur_repeat" }));
    // The second item, then no further one: finish.
    staging->animEndCallback();
    // Calling the end callback by hand stands for the end of item 1. Item 2 is set up within that
    // call, as its sections are read without a step. An N item has three sections, where the UR
    // item before it had four with its cut-in.
    EXPECT_EQ(staging->getItemSections(),
        (std::vector<std::string> { "choice_n_r", "rarity_n", "rarity_n_repeat" }));
    // With two items, the first callback moves from item 1 to item 2 and must not finish. Only the
    // second callback finds no item left.
    EXPECT_EQ(staging->finished, 0);
    staging->animEndCallback();
    EXPECT_EQ(staging->finished, 1);
}

TEST_F(GachaScreensTest, AnUntouchedSingleDrawSoundsEachSectionOfItsOpeningAndItsItem)
{
    GachaRunResult result;
    result.hitItems = { hit(1) };
    StagingProbe* staging = StagingProbe::make(result);
    ASSERT_TRUE(staging);
    scene->addChild(staging);
    step();
    EXPECT_TRUE(SoundManager::getInstance()->isPlayingSe("Se/General/GachaWaiting.ogg"));
    staging->onFlick(180);
    // Seven sounds are watched but only five are expected. The multi-shot sound and the fireworks
    // are in the list so that hearing them makes the comparison below fail.
    const std::vector<std::string> sounds { "Se/General/GachainjectionOne.ogg", "Se/General/Battle/EnergyMax.ogg",
        "Se/General/GachaEnergy.ogg", "Se/General/GachaBeforePopping.ogg", "Jingle/General/LevelUp.ogg",
        "Se/General/GachainjectionMultiple.ogg", "Se/General/Fireworks.ogg" };
    std::set<std::string> heard;
    // A sound can be over before the staging ends, so each frame asks for it. The set keeps one
    // entry however many frames a sound lasts, and it records no order. The limit of 600 frames,
    // ten seconds, ends the loop if finish() is never reached.
    for (int frame = 0; frame < 600 && staging->finished == 0; ++frame) {
        step();
        for (const std::string& sound : sounds)
            if (SoundManager::getInstance()->isPlayingSe(sound))
                heard.insert(sound);
    }
    EXPECT_EQ(staging->finished, 1) << "the item's closing leads on to the result";
    // An N item is never faked: its own reveal's jingle, no fireworks; a
    // single draw has no multi-shot sound.
    EXPECT_EQ(heard,
        (std::set<std::string> { "Se/General/GachainjectionOne.ogg", "Se/General/Battle/EnergyMax.ogg",
            "Se/General/GachaEnergy.ogg", "Se/General/GachaBeforePopping.ogg", "Jingle/General/LevelUp.ogg" }));
}

TEST_F(GachaScreensTest, TheSkipButtonGoesToTheResultWithEveryItem)
{
    GachaRunResult result;
    result.hitItems = { hit(1), hit(2), hit(3) };
    director()->replaceScene(GachaAnimScene::scene(result));
    step();
    engine::Node* layer = layerOf<GachaAnimScene>(director()->getRunningScene());
    ASSERT_TRUE(layer);
    engine::Node* skip = layer->getChildByName(GachaAnimScene::kSkipName);
    ASSERT_TRUE(skip);
    // No swipe came before this tap, so the button has to work while the staging still waits for
    // its opening. The 60 frames leave time for the change of scene.
    tap(centreOf(skip));
    step(60);
    ASSERT_EQ(runningName(), "GachaResultScene");
    auto* shown = layerOf<GachaResultScene>(director()->getRunningScene());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->getResult().hitItems.size(), 3u);
}

TEST_F(GachaScreensTest, TheResultsNoticesComeOneAfterAnotherAndTheResetLiesOnTop)
{
    // The second of two ring items stands straight above the centre at a distance of 144. The
    // tolerance allows for rounding in the angle's sine and cosine.
    const engine::Vec2 above = GachaResultScene::ringPosition(1, 2);
    EXPECT_NEAR(above.x, 0, 1e-4);
    EXPECT_NEAR(above.y, 144, 1e-4);
    EXPECT_EQ(GachaResultScene::presentNotice({ hit(1), hit(2) }), "");
    EXPECT_EQ(GachaResultScene::presentNotice({ hit(1, true), hit(2, true) }), GachaResultScene::kAllSent);
    EXPECT_EQ(GachaResultScene::presentNotice({ hit(1, true), hit(2) }), GachaResultScene::kSomeSent);

    GachaRunResult result;
    // The result is put together so that three notices are due: both hits are flagged for the
    // present box, there is a bonus item with a title, and the event box flag is set.
    result.hitItems = { hit(1, true), hit(2, true) };
    result.presentItems = { hit(1) };
    result.presentTitle = "おまけ";
    result.eventBoxFlg = true;
    director()->replaceScene(GachaResultScene::scene(result));
    step();
    auto* shown = layerOf<GachaResultScene>(director()->getRunningScene());
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shown->getNoticesDone());
    // With the frame already run this makes 21 frames, about 0.35 s, so the first notice is not
    // due yet. The 15 frames further down bring it to 36, or 0.6 s, past the half second.
    step(20);
    EXPECT_EQ(runningName(), "GachaResultScene") << "nothing before 0.5 s";
    step(15);
    ASSERT_EQ(runningName(), "GachaPresentBoxNotice");
    // The notice's close button pops it and goes on at once.
    director()->popScene();
    shown->resultPopUp();
    step();
    // One call of resultPopUp() has put two scenes on the stack: the result at the bottom, the
    // bonus popup over it and the reset notice on top. The player therefore closes the reset
    // notice first.
    const std::size_t depth = director()->getSceneStackDepth();
    ASSERT_GE(depth, 3u);
    EXPECT_EQ(director()->getSceneAt(depth - 1)->getName(), "GachaBoxResetNotice");
    EXPECT_EQ(director()->getSceneAt(depth - 2)->getName(), "GachaPresentPopup");
    EXPECT_FALSE(shown->getNoticesDone());
    // With the reset notice closed, the next call finds nothing more to show, and that is what
    // marks the notices as done.
    director()->popScene();
    shown->resultPopUp();
    EXPECT_TRUE(shown->getNoticesDone());
}

// A drawn guardian is in the own list by the time the result shows: its page
// is the owned guardian's, marked new, alone or in the ring's paged view.
TEST_F(GachaScreensTest, ADrawnGuardianShowsItsOwnedPage)
{
    UserData::getInstance()->setOwnId(guardian_test::kOwnId);
    UserData::getInstance()->setAvatarId(guardian_test::kAvatarId);
    VariantMap defines = guardian_test::guardianDefines();
    // The guardian environment's defines are completed with the three this test needs: rarity 1
    // for the plain hit, and the reward kinds 1 and 2, which tell equipment from a guardian.
    defines["DEF_RARE_N"] = 1;
    defines["DEF_REWARD_KIND_EQUIPMENT"] = 1;
    defines["DEF_REWARD_KIND_GUARDIAN"] = 2;
    DefineUtil::getInstance()->setDefineContents(defines);
    Database* database = Database::createInstance(static_cast<int>(guardian_test::kAvatarId));
    ASSERT_TRUE(database);
    ASSERT_TRUE(database->execQuery(guardian_test::userGuardianTableSql()));
    const engine::RefPtr<MyUserGuardianManager> own(MyUserGuardianManager::create());
    // The unique id 41 is the link in this test: the drawn reward names it, the own list holds it,
    // and the page shown must report it. The row carries the same owner and avatar ids as the user
    // data set above.
    ASSERT_TRUE(own->addSetData({ { "0",
        VariantMap { { "u_id", 41 }, { "own_id", static_cast<int>(guardian_test::kOwnId) },
            { "avatar_id", static_cast<int>(guardian_test::kAvatarId) }, { "guardian_id", 101 }, { "img_id", 101 },
            { "name", "ペルモ" }, { "rare_id", 2 }, { "lv", 1 }, { "grade", 1 } } } }));
    // Turns a plain hit into a guardian reward by its id of 2. One that went to the present box
    // has a unique id of 0, because no owned guardian exists for it yet, so the result has nothing
    // in the own list to show.
    auto guardianHit = [](bool present) {
        RewardModel reward = hit(2, present);
        reward.reward_id = 2;
        reward.reward_user_u_id = present ? 0 : 41;
        reward.reward_new_flg = 1;
        return reward;
    };
    auto show = [](const std::vector<RewardModel>& hits) {
        GachaRunResult result;
        result.hitItems = hits;
        director()->replaceScene(GachaResultScene::scene(result));
        step();
        return layerOf<GachaResultScene>(director()->getRunningScene());
    };

    GachaResultScene* single = show({ guardianHit(false) });
    ASSERT_TRUE(single);
    auto* page = support::findKind<UserGuardianDetailPart>(single);
    ASSERT_TRUE(page) << "the owned guardian's page";
    EXPECT_EQ(page->getUserGuardian()->getUId(), 41u);
    EXPECT_TRUE(support::findKind<NewIcon>(single)) << "marked new";

    GachaResultScene* sent = show({ guardianHit(true) });
    ASSERT_TRUE(sent);
    EXPECT_FALSE(support::findKind<UserGuardianDetailPart>(sent)) << "a guardian sent to the present box has none yet";
    EXPECT_TRUE(support::findKind<ItemDetailPart>(sent)) << "the reward's own page";

    GachaResultScene* ring = show({ guardianHit(false), hit(1) });
    ASSERT_TRUE(ring);
    // 40 frames, about 0.67 s, pass the half second before the notices. The ring item is touched
    // only after they are done.
    step(40);
    ASSERT_TRUE(ring->getNoticesDone());
    // Index 0 is the guardian, because the hits were handed in with it first. The touch opens the
    // paged view as the running scene.
    ring->callbackEquipTouch(0);
    step();
    auto* view = support::findKind<ItemDetailListView>(director()->getRunningScene());
    ASSERT_TRUE(view);
    auto* paged = dynamic_cast<UserGuardianDetailPart*>(view->getNowPart());
    ASSERT_TRUE(paged);
    EXPECT_EQ(paged->getUserGuardian()->getUId(), 41u);
}

TEST_F(GachaScreensTest, TheWayBackFromARefusedDrawLeavesNothingOfTheOldScreens)
{
    store({ gacha(11, 1, true, true) });
    // The old top is opened on PickUp on purpose. The Standard kind found at the bottom of the
    // stack afterwards can then only belong to a new top, not to the old one left underneath.
    director()->replaceScene(GachaScene::scene(GachaKind::PickUp, false, 0));
    step();
    director()->pushScene(MyScene::create());
    director()->pushScene(MyScene::create());
    step();
    ASSERT_EQ(director()->getSceneStackDepth(), 3u);
    GachaRunScene::backToGachaTop();
    step();
    ASSERT_GE(director()->getSceneStackDepth(), 1u);
    engine::Scene* root = director()->getSceneAt(0);
    EXPECT_EQ(root->getName(), "GachaScene");
    auto* top = layerOf<GachaScene>(root);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->getKind(), GachaKind::Standard);
    // Above the new top stands at most the start request's own error popup
    // (no server here), never the old screens.
    EXPECT_LE(director()->getSceneStackDepth(), 2u);
}

TEST_F(GachaScreensTest, AnEmptyConfirmMessageLeavesOutItsLabelOnly)
{
    VariantMap withMessage = gacha(11, 1, true, false);
    // The block is replaced by one with the same price, count and check string plus the message,
    // so the two gachas differ in nothing the popup's price line shows.
    withMessage["once"] = VariantMap { { "price_kind", 1 }, { "price", 5 }, { "gacha_num", 1 },
        { "check_str", "s11" }, { "confirm_msg", "一回引きます" } };
    store({ withMessage, gacha(12, 1, true, false) });
    // Makes the popup scene without putting it on the stack, and the test reads both popups
    // without a step in between. A refused order gives nullptr, which the assertion below catches.
    auto confirmOf = [](std::uint32_t id) {
        GachaConnectData order;
        order.gachaId = id;
        MyScene* popup = GachaConfirmPopScene::scene(order);
        return popup ? layerOf<GachaConfirmPopScene>(popup) : nullptr;
    };
    GachaConfirmPopScene* shown = confirmOf(11);
    GachaConfirmPopScene* bare = confirmOf(12);
    ASSERT_TRUE(shown && bare);
    EXPECT_TRUE(engine::layout::findNodeByName(shown, "confirm_msg"));
    EXPECT_FALSE(engine::layout::findNodeByName(bare, "confirm_msg"));
    for (GachaConfirmPopScene* popup : { shown, bare }) {
        auto* price = dynamic_cast<engine::Label*>(engine::layout::findNodeByName(popup, "price_text"));
        ASSERT_TRUE(price);
        EXPECT_EQ(price->getString(), "ルモストーン5個");
        EXPECT_TRUE(engine::layout::findNodeByName(popup, "caution"));
    }
}

TEST_F(GachaScreensTest, TheResultsBackButtonWaitsForTheNoticesAndReturnsToTheDrawnKind)
{
    store({ gacha(21, 2, true, false) });
    GachaRunResult result;
    // Only the gacha id is handed in. The kind of the top at the end, PickUp, has to be found
    // through the stored gacha 21, which is of kind 2.
    result.gachaId = 21;
    result.hitItems = { hit(1), hit(2) };
    result.scrollOffset = -30;
    director()->replaceScene(GachaResultScene::scene(result));
    step();
    auto* shown = layerOf<GachaResultScene>(director()->getRunningScene());
    ASSERT_TRUE(shown);
    engine::Node* back = engine::layout::findNodeByName(shown, GachaResultScene::kBackName);
    ASSERT_TRUE(back);
    // This tap comes within the first half second, before the notices are settled, and is ignored
    // instead of being remembered: 60 frames later the result still stands.
    tap(centreOf(back));
    step(60);
    ASSERT_EQ(runningName(), "GachaResultScene") << "the back button waits for the notices";
    EXPECT_TRUE(shown->getNoticesDone()) << "no notice for this draw";
    tap(centreOf(back));
    step(60);
    auto* top = layerOf<GachaScene>(director()->getSceneAt(0));
    ASSERT_TRUE(top);
    EXPECT_EQ(top->getKind(), GachaKind::PickUp);
}

TEST_F(GachaScreensTest, TheScrollOffsetHandedInAppliesToTheFirstPageOnly)
{
    // Three gachas with both prices make the Standard list long enough to be scrolled by 60. The
    // PickUp gacha is there to give the test another tab to change to and back.
    store({ gacha(11, 1, true, true), gacha(12, 1, true, true), gacha(13, 1, true, true), gacha(21, 2, true, false) });
    MyScene* made = GachaScene::scene(GachaKind::Standard, false, -60);
    director()->replaceScene(made);
    step();
    GachaScene* top = layerOf<GachaScene>(made);
    ASSERT_TRUE(top);
    // Asks the top for its page on every call, because changeSelect() puts another page in its
    // place. The cast is not checked, so it may only be called while a list with a scroll view is
    // shown.
    auto offsetOf = [top] { return dynamic_cast<GachaListView*>(top->getPage())->getScrollView()->getContentOffset(); };
    EXPECT_FLOAT_EQ(offsetOf().y, -60);
    top->changeSelect(GachaKind::PickUp);
    top->changeSelect(GachaKind::Standard);
    auto* page = dynamic_cast<GachaListView*>(top->getPage());
    // The smallest y offset shows the head of the list. The offset of -60 was used up by the first
    // page and must not return with the second visit.
    EXPECT_FLOAT_EQ(offsetOf().y, page->getScrollView()->minContainerOffset().y) << "from its top";
}

TEST_F(GachaScreensTest, APriceButtonTouchedWhileTheListIsDraggedStartsNothing)
{
    UserUnlockSystem::getInstance()->setData(VariantMap { { "foppery_state", 1 } });
    store({ gacha(11, 1, true, true), gacha(12, 1, true, true), gacha(13, 1, true, true) });
    GachaScene* top = openTop(GachaKind::Standard);
    auto* page = dynamic_cast<GachaListView*>(top->getPage());
    ASSERT_TRUE(page && page->getScrollView());
    engine::Node* single = engine::layout::findNodeByTag(
        page->getGachaView(GachaListView::kPanelTagBase), GachaListView::kSinglePanel);
    ASSERT_TRUE(single);
    // Taken before the drag, while the list is at rest. The final tap uses the panel's place
    // again, after the list has sprung back.
    const engine::Vec2 at = centreOf(single);
    const std::size_t depth = director()->getSceneStackDepth();
    touchBegan(1, at);
    step();
    for (int i = 1; i <= 6; ++i) {
        touchMoved(1, at - engine::Vec2(0, 10.0f * static_cast<float>(i)));
        step();
    }
    // A precondition: unless the scroll view has recognised the drag, the check that nothing
    // starts would prove nothing.
    ASSERT_TRUE(page->getScrollView()->isTouchMoved());
    // A tap that reaches the panel while the list is dragged.
    page->gachaTap(page->getGachaData(11), false);
    // Leaves a few frames in which a popup started by mistake would reach the stack.
    step(5);
    EXPECT_EQ(director()->getSceneStackDepth(), depth);
    // Pulled down from the top, the list springs back once let go.
    touchEnded(1, at - engine::Vec2(0, 60));
    step(180);
    EXPECT_EQ(director()->getSceneStackDepth(), depth);
    // Price kind 1 with no avatar holds nothing: the stones' shortfall popup,
    // so a plain tap does start the price check.
    tap(centreOf(single));
    step(5);
    // The counterpart to the checks above: the same button does open a popup once the list is at
    // rest, so its silence before came from the drag. The stack is indexed from 0, so the old
    // depth is the index of the new scene.
    ASSERT_EQ(director()->getSceneStackDepth(), depth + 1);
    EXPECT_EQ(director()->getSceneAt(depth)->getName(), "PointBuyCheckPopup");
}

TEST_F(GachaScreensTest, TheEventTabCountsTheChipsOfItsFirstGachasEventAndTheOthersOpenTheTicketList)
{
    VariantMap event = gacha(7, 4, true, false);
    event["special_event_id"] = 9;
    VariantMap later = gacha(8, 4, true, false);
    later["special_event_id"] = 3;
    // The gacha with the higher id is listed first. If the header took the first one listed, it
    // would show the 5 chips of event 3 instead of the 41 of event 9.
    store({ later, event });
    UserSpecialEventChip::getInstance()->setData(VariantMap { { "9", 41 }, { "3", 5 } });
    GachaScene* top = openTop(GachaKind::EventBox);
    ASSERT_TRUE(top);
    auto* page = dynamic_cast<GachaListView*>(top->getPage());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->getGachaDataBegin()->getGachaId(), 7u) << "the smallest id, not the first listed";
    engine::Node* chips = engine::layout::findNodeByName(top->getHeader(), "TitleHeadEventChip");
    ASSERT_TRUE(chips);
    // The path goes down by tags: the child tagged 1, then that child's own child tagged 2, which
    // holds the number.
    auto* count = dynamic_cast<engine::ui::Text*>(engine::layout::getChildByTagPath(chips, { 1, 2 }));
    ASSERT_TRUE(count);
    EXPECT_EQ(count->getString(), "41");
    EXPECT_FALSE(engine::layout::findNodeByName(top->getHeader(), "gacha_ticket_button"));

    top->changeSelect(GachaKind::Standard);
    EXPECT_FALSE(engine::layout::findNodeByName(top->getHeader(), "TitleHeadEventChip"));
    engine::Node* tickets = engine::layout::findNodeByName(top->getHeader(), "gacha_ticket_button");
    ASSERT_TRUE(tickets);
    const std::size_t depth = director()->getSceneStackDepth();
    tap(centreOf(tickets));
    step(5);
    ASSERT_EQ(director()->getSceneStackDepth(), depth + 1);
    EXPECT_EQ(director()->getSceneAt(depth)->getName(), "GachaTicketPopup");
}

} // namespace

// The shortfall notice shows the recycle-point balance; the back key turns the button's touch off before closing, the
// button alone closes.
TEST_F(GachaScreensTest, TheShortfallNoticeShowsTheHeldCurrencyAndClosesOnce)
{
    // A plain scene at the bottom of the stack, so that a popup closed exactly once leaves a depth
    // of 1.
    director()->replaceScene(MyScene::create());
    step();
    // Follows a path of tags from the popup's node. A missing or different node gives "(none)", so
    // a changed layout fails with a readable comparison instead of a crash.
    auto textAt = [](GachaPtErrPop* popup, std::initializer_list<int> tags) {
        auto* text = dynamic_cast<engine::ui::Text*>(engine::layout::getChildByTagPath(popup->getPopupNode(), tags));
        return text ? text->getString() : std::string("(none)");
    };
    for (const bool byBackKey : { true, false }) {
        SCOPED_TRACE(byBackKey ? "back key" : "button");
        MyScene* scene = GachaPtErrPop::scene(40);
        ASSERT_TRUE(scene);
        // The popup and its button are held by references, as the button is still asked for its
        // touch state after the scene has been closed.
        const engine::RefPtr<GachaPtErrPop> popup(layerOf<GachaPtErrPop>(scene));
        ASSERT_TRUE(popup);
        const engine::RefPtr<engine::ui::Widget> close(popup->getCloseButton());
        EXPECT_EQ(textAt(popup.get(), { GachaPtErrPop::kFrameTag, GachaPtErrPop::kCaptionTag }), "所持リサイクルポイント");
        EXPECT_EQ(
            textAt(popup.get(), { GachaPtErrPop::kFrameTag, GachaPtErrPop::kHeldTag, GachaPtErrPop::kHeldTextTag }), "40");
        director()->pushScene(scene);
        step(30);
        ASSERT_TRUE(close);
        if (!byBackKey) {
            // Two taps in a row with no step between them: the second one must not close another
            // scene, which the depth of 1 below confirms.
            tap(centreOf(close.get()));
            tap(centreOf(close.get()));
            EXPECT_TRUE(close->isTouchEnabled());
        } else {
            backKey();
            step();
            EXPECT_FALSE(close->isTouchEnabled());
        }
        step(2);
        EXPECT_EQ(director()->getSceneStackDepth(), 1u) << "closed once";
    }
    MyScene* chips = GachaEventChipErrPop::scene();
    ASSERT_TRUE(chips);
    auto* text = dynamic_cast<engine::Label*>(engine::layout::findNodeByName(chips, "chip_shortfall"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->getString(), "チップが不足しています");
}
