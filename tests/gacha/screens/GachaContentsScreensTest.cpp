// The rate screen, an event box's contents screen and the featured screen,
// built from a stored contents file: the rate block's lines and colours, the
// tabs and the category they open on, the rows by rarity (one per reward from
// SR up, two names to a row below; four featured thumbnails to a row), the
// campaign mark, the caution button and cell, an event box's counts left and
// its grey rows, the featured banner and a thumbnail tapped while the table
// scrolls.

#include "ui/KitTest.h"

#include "gacha/data/GachaCommonData.h"
#include "gacha/data/GachaData.h"
#include "gacha/screens/EventGachaContentScene.h"
#include "gacha/screens/GachaFeaturedProductScene.h"
#include "gacha/screens/GachaPercentageScene.h"

#include "data/Database.h"
#include "data/Define.h"
#include "data/FileAsync.h"
#include "reward/screens/ItemDetailListView.h"
#include "ui/MyScene.h"

#include "settings/Settings.h"
#include "support/TempDir.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutLookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// These must equal the DEF_EQUIPMENT_* ids that SetUp stores, because the screens sort equipment
// into tabs by those ids. SetUp writes kWeapon and kClothes by name but hair as a plain 7, so
// changing kHair means changing that entry too.
constexpr int kWeapon = 1;
constexpr int kClothes = 2;
constexpr int kHair = 7;

// Builds one entry of a contents file. rewardId takes a DEF_REWARD_KIND_* value (1 equipment, 2
// guardian, 3 item) and kind a DEF_EQUIPMENT_* value, which matters for equipment only; the
// guardian and the items below pass 0. The rate is text, as the screens print it.
VariantMap reward(int rewardId, int kind, int rarity, const std::string& name, const std::string& rate,
    const VariantMap& extra = {})
{
    VariantMap map { { "reward_id", rewardId }, { "reward_kind", kind }, { "reward_rare_id", rarity },
        { "reward_name", name }, { "reward_num", 1 }, { "gacha_rate", rate } };
    // The extras go in last, so they can replace a default as well as add a key: the potion below
    // turns reward_num from 1 into 10.
    for (const auto& [key, value] : extra)
        map[key] = value;
    return map;
}

// Collects every node of that name, the root included, where findNodeByName hands back one. It
// walks with its own stack and takes the last child first, so the result is not in drawing order;
// callers pick nodes by their text, not by position.
std::vector<engine::Node*> namedAll(engine::Node* root, const std::string& name)
{
    std::vector<engine::Node*> found;
    std::vector<engine::Node*> todo { root };
    while (!todo.empty()) {
        engine::Node* node = todo.back();
        todo.pop_back();
        if (node->getName() == name)
            found.push_back(node);
        for (engine::Node* child : node->getChildren())
            todo.push_back(child);
    }
    return found;
}

std::string textOf(engine::Node* root, const std::string& name)
{
    auto* label = dynamic_cast<engine::Label*>(engine::layout::findNodeByName(root, name));
    // "(none)" stands both for a missing node and for a node that is no label. A test can
    // therefore compare against it to prove that a line was left out.
    return label ? label->getString() : std::string("(none)");
}

engine::Color4B colourOf(engine::Node* root, const std::string& name)
{
    auto* label = dynamic_cast<engine::Label*>(engine::layout::findNodeByName(root, name));
    // A missing label gives a default-built colour rather than a failure, so a colour check is
    // best paired with a text check on the same name, as the rate block checks are.
    return label ? label->getTextColor() : engine::Color4B();
}

// The pointer leads into the screen's own tab list. Tests keep it across taps and read the sprites
// again afterwards, which relies on a tab change leaving that list in place. It must not be used
// once the screen is gone.
const GachaPercentageScene::TabStruct* tabOf(const GachaPercentageScene& screen, GachaRewardCategory category)
{
    for (const GachaPercentageScene::TabStruct& tab : screen.getTabList())
        if (tab.category == category)
            return &tab;
    return nullptr;
}

// Gives each test a writable directory of its own, a database with an empty simple_table and a
// fixed set of defines. Tests then store their data and go through open(), so the screens read it
// back from files as they would in the program.
class GachaContentsScreensTest : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // Read before the first assertion: a failed ASSERT leaves SetUp early, yet TearDown still
        // runs and needs the old value to put back.
        m_previousWritable = settings::Settings::get(settings::Setting::WritableDir);
        m_dir = std::make_unique<support::TempDir>("gacha-contents");
        ASSERT_TRUE(settings::Settings::set(settings::Setting::WritableDir, m_dir->path()));
        std::filesystem::create_directories(m_dir->path() + "sysFiles");
        // Purged after the directory has changed, here and in TearDown, so that no lookup
        // remembered from one directory answers for the other.
        files()->purgeCachedEntries();
        // The caution texts are a row of the avatar's database.
        Database* database = Database::createInstance(3101);
        ASSERT_TRUE(database);
        // The table starts empty, so a test that does not call GachaCommonData::writeFile runs
        // without caution texts. The second test depends on this.
        ASSERT_TRUE(database->execQuery("create table simple_table (file_name text primary key, data text)"));
        // Ids that are absent here matter as much as those present: rarity 0 and equipment kind 99
        // belong to no define, and tests use them as rewards that must not be listed.
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_RARE_N", 1 }, { "DEF_RARE_R", 2 },
            { "DEF_RARE_SR", 3 }, { "DEF_RARE_UR", 4 }, { "DEF_REWARD_KIND_EQUIPMENT", 1 },
            { "DEF_REWARD_KIND_GUARDIAN", 2 }, { "DEF_REWARD_KIND_ITEM", 3 }, { "DEF_EQUIPMENT_WEAPON", kWeapon },
            { "DEF_EQUIPMENT_CLOTHES", kClothes }, { "DEF_EQUIPMENT_ACCESSORY", 3 }, { "DEF_EQUIPMENT_HAIR", 7 },
            { "DEF_EQUIPMENT_SPECIAL", 8 } });
        // A plain scene lies at the bottom of the stack, so that open() can push over it and a
        // test can pop its screen and still have a scene running.
        director()->replaceScene(MyScene::create());
        step();
    }
    void TearDown() override
    {
        // The order counts: the base fixture finishes first, then the two singletons go, then the
        // setting is restored, and the directory is deleted last, when the setting no longer names
        // it.
        KitTest::TearDown();
        Database::delInstance();
        DefineUtil::delInstance();
        settings::Settings::set(settings::Setting::WritableDir, m_previousWritable);
        files()->purgeCachedEntries();
        m_dir.reset();
    }
    // Stores the gacha and its contents, and opens its screen over the running one.
    template <typename Screen>
    Screen* open(int id, int kind, const VariantMap& contents, VariantMap gacha = {})
    {
        // The map is the function's own copy, and id and kind are written over whatever the caller
        // put in it. Callers pass only the extra fields, such as rare_rate or banner_img.
        gacha["gacha_id"] = id;
        gacha["kind"] = kind;
        GachaData::writeFile(static_cast<std::uint32_t>(id), gacha);
        FileAsync::getInstance()->writeValueMap(GachaData::getFilePathGachaList(static_cast<std::uint32_t>(id)),
            contents, true);
        // The member holds the record for as long as the screen may need it. The next open()
        // replaces it, which is why the looping tests pop their screen at the end of each turn.
        m_record = GachaData::createWithFile(static_cast<std::uint32_t>(id));
        MyScene* scene = Screen::scene(m_record.get());
        // Null here means the screen refused the record; null at the end means the scene has no
        // direct child of the wanted type. Callers assert on the result before using it.
        if (!scene)
            return nullptr;
        director()->pushScene(scene);
        step(2);
        for (engine::Node* child : scene->getChildren())
            if (auto* screen = dynamic_cast<Screen*>(child))
                return screen;
        return nullptr;
    }

    // Held by pointer so that TearDown can choose the moment the directory is removed instead of
    // leaving it to the fixture's destructor.
    std::unique_ptr<support::TempDir> m_dir;
    std::string m_previousWritable;
    engine::RefPtr<GachaData> m_record;
};

TEST_F(GachaContentsScreensTest, TheRateScreenShowsItsBlockOpensOnTheLeftmostTabWithRewardsAndPairsTheLowRarities)
{
    // Must be stored before open(), as the screen decides on its caution button and cell while it
    // is built.
    GachaCommonData::writeFile(VariantMap { { "content_caution_title", VariantMap { { "1", "ご注意" } } },
        { "content_caution_msg", VariantMap { { "1", "◆rates vary" } } } });
    VariantMap contents;
    // Contents are keyed by rarity, so "3" is SR. The coat is marked as raised by gacha_change_add
    // alone; its printed rate stays the 2.5 of gacha_rate and does not become 3. The Wyrm shares
    // the rarity but belongs to the guardian tab.
    contents["3"] = std::vector<Variant> { Variant(reward(1, kClothes, 3, "Coat", "2.5", { { "gacha_change_add", 0.5 } })),
        Variant(reward(2, 0, 3, "Wyrm", "1")) };
    std::vector<Variant> low;
    // Five names are an odd count on purpose of the pairing: two to a row gives 2, 2 and 1, which
    // covers the half-filled last row.
    for (const char* name : { "c1", "c2", "c3", "c4", "c5" })
        low.push_back(Variant(reward(1, kClothes, 1, name, "10")));
    contents["1"] = low;
    // Kind 99 matches no equipment define, so this reward must not slip into the clothes tab. The
    // cell numbers checked below leave no room for an R heading.
    contents["2"] = std::vector<Variant> { Variant(reward(1, 99, 2, "Odd", "1")) };

    // Each part of rare_rate is rarity, rate and, if present, changed rate. So 1 goes from 4 to 0,
    // 2 stays at 85, 4 rises from 3 to 6 and 3 falls from 12 to 9. The parts are not in rarity
    // order.
    GachaPercentageScene* screen = open<GachaPercentageScene>(
        7, 1, contents, VariantMap { { "rare_rate", "1:4:0,2:85,4:3:6,3:12:9" } });
    ASSERT_TRUE(screen);
    engine::Node* block = engine::layout::findNodeByName(screen, GachaPercentageScene::kRateBlockName);
    ASSERT_TRUE(block);
    EXPECT_EQ(textOf(block, "rare_rate_title"), "提供割合");
    // A raised rate shows the changed one in the highlight; a lowered one keeps
    // the text colour; a changed rate of 0 leaves its rarity out.
    EXPECT_EQ(textOf(block, "rare_rate_4"), "6％");
    EXPECT_EQ(colourOf(block, "rare_rate_4"), engine::Color4B(GachaPercentageScene::kHighlightColor, 255));
    EXPECT_EQ(textOf(block, "rare_rate_3"), "9％");
    EXPECT_EQ(colourOf(block, "rare_rate_3"), engine::Color4B(GachaPercentageScene::kTextColor, 255));
    EXPECT_EQ(textOf(block, "rare_rate_2"), "85％");
    EXPECT_EQ(textOf(block, "rare_rate_1"), "(none)");

    // Kind 1: six tabs; only clothes and guardians have rewards, so clothes is chosen.
    ASSERT_EQ(screen->getTabList().size(), 6u);
    EXPECT_EQ(screen->getSelectCategory(), GachaRewardCategory::Clothes);
    const auto* weapon = tabOf(*screen, GachaRewardCategory::Weapon);
    ASSERT_TRUE(weapon);
    EXPECT_EQ(weapon->normalSprite->getColor(), engine::Color3B::GRAY);
    EXPECT_FALSE(weapon->activeSprite->isVisible());
    const auto* clothes = tabOf(*screen, GachaRewardCategory::Clothes);
    ASSERT_TRUE(clothes);
    EXPECT_TRUE(clothes->activeSprite->isVisible());
    EXPECT_FALSE(clothes->normalSprite->isVisible());

    // Cells: SR heading, the coat, N heading, three rows of names (2, 2, 1),
    // then the caution, the way to the top and the spacer.
    ASSERT_EQ(screen->getCellRewardMap().size(), 1u);
    EXPECT_EQ(screen->getCellRewardMap().begin()->first, 1);
    const auto& pairs = screen->getCellPairMap();
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs.at(3).size(), 2u);
    EXPECT_EQ(pairs.at(4).size(), 2u);
    ASSERT_EQ(pairs.at(5).size(), 1u);
    EXPECT_EQ(pairs.at(5)[0].reward_name, "c5");
    EXPECT_EQ(screen->getCautionCellIndex(), 6);
    EXPECT_TRUE(engine::layout::findNodeByName(screen, GachaPercentageScene::kCautionButtonName));
    ASSERT_TRUE(screen->getTableView());
    engine::Node* table = screen->getTableView();
    EXPECT_TRUE(engine::layout::findNodeByName(table, "campaign")) << "the raised coat carries the mark";
    bool coatHighlighted = false;
    // Several rows may hold a label of this name, so the coat's is found by its text. If none
    // matches, the flag stays false and the check fails.
    for (engine::Node* node : namedAll(table, "reward_value"))
        if (static_cast<engine::Label*>(node)->getString() == "2.5％")
            coatHighlighted = static_cast<engine::Label*>(node)->getTextColor()
                == engine::Color4B(GachaPercentageScene::kHighlightColor, 255);
    EXPECT_TRUE(coatHighlighted);

    // A grey tab takes no tap; the guardian tab shows the guardian.
    tap(centreOf(weapon->normalSprite));
    step();
    EXPECT_EQ(screen->getSelectCategory(), GachaRewardCategory::Clothes);
    const auto* guardian = tabOf(*screen, GachaRewardCategory::Guardian);
    ASSERT_TRUE(guardian);
    // An unselected tab shows its normal sprite and a selected one its active sprite, so the tap
    // aims at the normal one.
    tap(centreOf(guardian->normalSprite));
    step();
    EXPECT_EQ(screen->getSelectCategory(), GachaRewardCategory::Guardian);
    // Changing tab refills the map: the coat is gone and the guardian is its one entry.
    ASSERT_EQ(screen->getCellRewardMap().size(), 1u);
    EXPECT_EQ(screen->getCellRewardMap().begin()->second.reward_name, "Wyrm");
    EXPECT_TRUE(guardian->activeSprite->isVisible());
    EXPECT_FALSE(clothes->activeSprite->isVisible());
}

// Covers the screen's fallbacks when no tab can be opened: it shows the lowest category that has
// rewards, or None with a notice when there are none.
TEST_F(GachaContentsScreensTest, WithoutTabRewardsTheLowestCategoryShowsAndWithoutACautionThereIsNoCautionCell)
{
    struct Case {
        const char* name;
        int gachaKind;
        VariantMap contents;
        GachaRewardCategory shown;
        std::size_t pairRows;
    };
    VariantMap items;
    items["1"] = std::vector<Variant> { Variant(reward(3, 0, 1, "Potion", "50", { { "reward_num", 10 } })) };
    VariantMap nothing;
    // The rarity is present with an empty list, which has to count as having no rewards.
    nothing["2"] = std::vector<Variant> {};
    // The potion has rarity 1, below SR, so it sits in a name row and pairRows is 1. As an item it
    // lights no tab, which is why the first two cases expect the same category.
    for (const Case& c : { Case { "only items", 1, items, GachaRewardCategory::NotEquipment, 1 },
             Case { "a kind without tabs", 9, items, GachaRewardCategory::NotEquipment, 1 },
             Case { "no rewards", 1, nothing, GachaRewardCategory::None, 0 } }) {
        SCOPED_TRACE(c.name);
        GachaPercentageScene* screen = open<GachaPercentageScene>(8, c.gachaKind, c.contents);
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->getSelectCategory(), c.shown);
        // Every tab present must be grey. For a kind without tabs the loop has nothing to visit
        // and passes by itself.
        for (const GachaPercentageScene::TabStruct& tab : screen->getTabList())
            EXPECT_EQ(tab.normalSprite->getColor(), engine::Color3B::GRAY);
        EXPECT_EQ(screen->getCellPairMap().size(), c.pairRows);
        EXPECT_FALSE(engine::layout::findNodeByName(screen, GachaPercentageScene::kCautionButtonName));
        EXPECT_FALSE(engine::layout::findNodeByName(screen, "caution_cell"));
        engine::Node* table = screen->getTableView();
        ASSERT_TRUE(table);
        // The way to the top is expected in all three cases, even under an empty list.
        EXPECT_TRUE(engine::layout::findNodeByName(table, "back_to_top"));
        if (c.pairRows)
            EXPECT_EQ(textOf(table, "reward_name"), "Potion × 10");
        else
            EXPECT_EQ(textOf(table, "nothing"), GachaPercentageScene::kNothing);
        director()->popScene();
        step(2);
    }
}

TEST_F(GachaContentsScreensTest, AnEventBoxShowsWhatIsLeftPerRarityAndGreysTheRewardsThatRanOut)
{
    VariantMap contents;
    // In an event box gacha_rate is the number a reward starts with, so rarity 1 holds 10 + 5 + 3
    // = 18, the right-hand number of "4/18" below. The rows take what is left from gacha_rest_num.
    contents["1"] = std::vector<Variant> {
        Variant(reward(1, kWeapon, 1, "Blade", "10", { { "ukey", "a" }, { "gacha_rest_num", 2 }, { "gacha_option", "e" } })),
        Variant(reward(1, kClothes, 1, "Robe", "5", { { "ukey", "b" }, { "gacha_rest_num", 0 } })),
        Variant(reward(1, kClothes, 1, "Cape", "3", { { "ukey", "c" }, { "gacha_rest_num", 2 } })),
    };
    contents["3"] = std::vector<Variant> { Variant(reward(3, 0, 3, "Elixir", "1", { { "ukey", "d" } })) };
    // box_num 3 appears in the title as the third round. user_gacha_list is keyed by ukey; "a" has
    // 4 there but gacha_rest_num 2, and the blade's row must print "2/10", so the two sources can
    // be told apart.
    EventGachaContentScene* screen = open<EventGachaContentScene>(9, 4, contents,
        VariantMap { { "box_num", 3 }, { "user_gacha_list", VariantMap { { "a", 4 }, { "d", 1 } } } });
    ASSERT_TRUE(screen);
    engine::Node* block = engine::layout::findNodeByName(screen, GachaPercentageScene::kRateBlockName);
    ASSERT_TRUE(block);
    EXPECT_EQ(textOf(block, "rare_rate_title"), "ガチャの残りを見る(3回目)");
    EXPECT_EQ(textOf(block, "rare_rate_1"), "4/18");
    EXPECT_EQ(textOf(block, "rare_rate_3"), "1/1");

    // The weapon marked "e" is an event reward: the event tab, leftmost, opens.
    ASSERT_EQ(screen->getTabList().size(), 5u);
    EXPECT_EQ(screen->getSelectCategory(), GachaRewardCategory::Event);
    ASSERT_EQ(screen->getCellRewardMap().size(), 1u);
    engine::Node* table = screen->getTableView();
    ASSERT_TRUE(table);
    EXPECT_EQ(textOf(table, "reward_value"), "2/10");

    const auto* clothes = tabOf(*screen, GachaRewardCategory::Clothes);
    ASSERT_TRUE(clothes);
    tap(centreOf(clothes->normalSprite));
    step(2);
    ASSERT_EQ(screen->getSelectCategory(), GachaRewardCategory::Clothes);
    EXPECT_EQ(screen->getCellRewardMap().size(), 2u) << "one row per reward whatever the rarity";
    EXPECT_TRUE(screen->getCellPairMap().empty());
    // Fetched again after the tab change instead of trusting the pointer taken before the tap.
    table = screen->getTableView();
    // Both counters are needed: the colour checks sit inside the loop, so without them a table
    // lacking the robe or the cape would pass unnoticed.
    int greyRows = 0;
    int plainRows = 0;
    for (engine::Node* node : namedAll(table, "reward_value")) {
        auto* count = static_cast<engine::Label*>(node);
        if (count->getString() == "0/5") {
            EXPECT_EQ(count->getTextColor(), engine::Color4B(engine::Color3B::GRAY, 255));
            ++greyRows;
        } else if (count->getString() == "2/3") {
            EXPECT_EQ(count->getTextColor(), engine::Color4B(engine::Color3B::WHITE, 255));
            ++plainRows;
        }
    }
    EXPECT_EQ(greyRows, 1);
    EXPECT_EQ(plainRows, 1);
}

// Both scene() functions answer null instead of building a screen: the event one for a record of
// kind 1, the rate one for no record at all.
TEST_F(GachaContentsScreensTest, OnlyAnEventBoxRecordOpensTheEventContents)
{
    const engine::RefPtr<GachaData> plain(GachaData::create(VariantMap { { "gacha_id", 3 }, { "kind", 1 } }));
    EXPECT_FALSE(EventGachaContentScene::scene(plain.get()));
    EXPECT_FALSE(GachaPercentageScene::scene(nullptr));
}

TEST_F(GachaContentsScreensTest, FeaturedRewardsComeFourToARowAndOnlyTheFourListedRaritiesShow)
{
    std::vector<Variant> weapons;
    // Nine marked weapons at four to a row give 4, 4 and 1. The option "p" is what makes a reward
    // featured; the tenth weapon lacks it.
    for (int i = 1; i <= 9; ++i)
        weapons.push_back(Variant(reward(1, kWeapon, 3, "w" + std::to_string(i), "1",
            { { "gacha_option", "p" }, { "reward_img_id", 100 + i } })));
    weapons.push_back(Variant(reward(1, kWeapon, 3, "plain", "1", { { "reward_img_id", 200 } })));
    VariantMap contents;
    contents["3"] = weapons;
    // Rarity 0 has no heading on this screen, so this weapon is marked as featured but must appear
    // only in the detail pages.
    contents["0"] = std::vector<Variant> { Variant(reward(1, kWeapon, 0, "odd", "1", { { "gacha_option", "p" } })) };
    contents["1"] = std::vector<Variant> { Variant(reward(3, 0, 1, "potion", "1", { { "gacha_option", "p" } })) };
    GachaFeaturedProductScene* screen = open<GachaFeaturedProductScene>(
        21, 1, contents, VariantMap { { "banner_img", "spring" } });
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->getSelectCategory(), GachaRewardCategory::Weapon);
    // Spacer, SR heading, then the rows: four, four and one; the unmarked
    // weapon is no featured reward, the rarity-0 weapon is never listed.
    const auto& rows = screen->getRowRewardMap();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows.at(2).size(), 4u);
    EXPECT_EQ(rows.at(3).size(), 4u);
    ASSERT_EQ(rows.at(4).size(), 1u);
    EXPECT_EQ(rows.at(4)[0].reward_name, "w9");
    // Detail pages are asked for by rarity and category, not by row: all nine weapons come back
    // although the rows split them.
    EXPECT_EQ(screen->getDetailPages(3, GachaRewardCategory::Weapon).size(), 9u);
    EXPECT_EQ(screen->getDetailPages(0, GachaRewardCategory::Weapon).size(), 1u) << "sorted, yet not listed";
    std::vector<std::string> separators;
    for (int index = 2; index <= 4; ++index) {
        // Rows are built directly by index, so the check does not depend on which ones the table
        // has on show. The reference pointer releases each row at the end of its turn. Only the
        // last row goes without a separator.
        const engine::RefPtr<engine::Node> row(screen->makeViewItemContents(index));
        separators.push_back(row->getChildByName("row_separator") ? "line" : "none");
    }
    EXPECT_EQ(separators, (std::vector<std::string> { "line", "line", "none" }));
    // The banner waits hidden for its pack.
    engine::Node* banner = screen->getChildByName(GachaFeaturedProductScene::kBannerName);
    ASSERT_TRUE(banner);
    EXPECT_FALSE(banner->isVisible());

    // A thumbnail tapped while the table scrolls opens nothing; once it rests
    // it opens the detail pages.
    MyTableViewLayer* table = screen->getTableView();
    ASSERT_TRUE(table && table->getTableView());
    // Looked up anew at each use, because scrolling may change which cells the table holds and an
    // old node pointer could be stale.
    auto firstThumb = [&] { return engine::layout::findNodeByName(table, "featured_thum"); };
    ASSERT_TRUE(firstThumb());
    const std::size_t depth = director()->getSceneStackDepth();
    // A small shift of the offset sets the table scrolling without a drag. The assertion on
    // getScrollFlg() below then makes sure that the first tap really falls within the scroll;
    // otherwise an unchanged depth would prove nothing.
    table->getTableView()->setContentOffset(table->getTableView()->getContentOffset() + engine::Vec2(0, 3));
    step(7);
    ASSERT_TRUE(table->getScrollFlg());
    tap(centreOf(firstThumb()));
    step();
    EXPECT_EQ(director()->getSceneStackDepth(), depth);
    // The table may bounce back into its bounds first.
    for (int frame = 0; frame < 240 && table->getScrollFlg(); ++frame)
        step();
    ASSERT_FALSE(table->getScrollFlg());
    tap(centreOf(firstThumb()));
    step();
    // The view opens; without a server its page's master request shows its
    // error popup as well.
    bool opened = false;
    // Looks at every scene pushed since depth was taken rather than at the top one alone, since
    // the popup may lie above the detail view.
    for (std::size_t i = depth; i < director()->getSceneStackDepth(); ++i)
        opened = opened || director()->getSceneAt(i)->getName() == ItemDetailListView::kSceneLayerName;
    EXPECT_TRUE(opened);
}

TEST_F(GachaContentsScreensTest, FeaturedTabsGreyWhatHasNoFeaturedRewardAndAnUnsafeBannerLoadsNothing)
{
    struct Case {
        const char* name;
        int gachaKind;
        int rewardId;
        int kind;
        const char* banner;
        GachaRewardCategory shown;
        std::size_t greyTabs;
    };
    // Kinds 1 and 2 have six tabs, so a lone hair reward leaves five grey and a lone item all six.
    // The event box expects no grey tab and no row, although its weapon is marked as featured.
    for (const Case& c : { Case { "only hair", 1, 1, kHair, "../evil", GachaRewardCategory::Hair, 5 },
             Case { "only an item", 2, 3, 0, "a/b", GachaRewardCategory::None, 6 },
             Case { "an event box", 4, 1, kWeapon, "..", GachaRewardCategory::None, 0 } }) {
        SCOPED_TRACE(c.name);
        VariantMap contents;
        contents["2"] = std::vector<Variant> { Variant(reward(c.rewardId, c.kind, 2, "r", "1", { { "gacha_option", "p" } })) };
        GachaFeaturedProductScene* screen
            = open<GachaFeaturedProductScene>(22, c.gachaKind, contents, VariantMap { { "banner_img", c.banner } });
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->getSelectCategory(), c.shown);
        std::size_t grey = 0;
        for (const GachaFeaturedProductScene::TabStruct& tab : screen->getTabList())
            grey += tab.normalSprite->getColor() == engine::Color3B::GRAY ? 1 : 0;
        EXPECT_EQ(grey, c.greyTabs);
        // Each of these names contains a slash or is "..", and no banner node may be made at all.
        // That differs from the "spring" banner above, whose node exists but stays hidden.
        EXPECT_FALSE(screen->getChildByName(GachaFeaturedProductScene::kBannerName));
        const bool listed = c.shown == GachaRewardCategory::Hair;
        EXPECT_EQ(screen->getRowRewardMap().size(), listed ? 1u : 0u);
        // The notice and the rows exclude each other: the hair case has one row and no notice, the
        // other two have the notice and no row.
        EXPECT_EQ(engine::layout::findNodeByName(screen->getTableView(), "nothing") != nullptr, !listed);
        director()->popScene();
        step(2);
    }
    EXPECT_FALSE(std::filesystem::exists(m_dir->path() + "evil.zip"));
}

} // namespace
