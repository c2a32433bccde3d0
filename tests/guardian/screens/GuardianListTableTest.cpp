// The guardian grids: rows of five, numbered multi-selection with its limit
// and renumbering, locked guardians dropped on revalidation, the single
// selection, the evolution candidates, touches during a drag, and the list
// screen over them.

#include "data/DataFlowServerFixture.h"
#include "guardian/GuardianTestEnv.h"

#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/UserGuardian.h"
#include "guardian/data/UserGuardianManager.h"
#include "guardian/screens/GuardianListScene.h"
#include "guardian/screens/GuardianListTableLayer.h"
#include "guardian/screens/GuardianSelectListTableLayer.h"
#include "reward/screens/ItemDetailListView.h"

#include "data/Database.h"
#include "data/Define.h"
#include "data/FileAsync.h"
#include "data/UserData.h"
#include "ui/HeaderEx.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/View.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace {

// Draws the guardian grids from a real database table and checks their rows, choices, touches and
// order. The fixture owns one manager, kept under the screen node; each test fills it and then
// shows a grid that reads through it. Sort and filter settings come from small stored files, which
// a test has to write before the grid is made or told to read them again. Several tests make the
// manager forget its records on purpose, because a grid must keep those it shows and build the
// others when a row asks for them.
constexpr std::int32_t kOwnId = 1001;
constexpr std::int32_t kAvatarId = 2001;

// Builds one owned guardian. The level follows from the uid, so 5007 has level 7. The material is
// a text such as "7:3"; left empty, it keeps the guardian out of the evolution grid.
VariantMap row(std::int32_t uid, std::int32_t rare, const char* material = "")
{
    return VariantMap { { "u_id", uid }, { "own_id", kOwnId }, { "avatar_id", kAvatarId }, { "img_id", 101 },
        { "guardian_id", 101 }, { "name", "G" + std::to_string(uid) }, { "tribe_id", 1 }, { "rare_id", rare },
        { "lv", uid % 50 }, { "evolution_material", material } };
}

// A grid whose records are read one position at a time, as its rows are drawn.
class ProbeListTableLayer final : public GuardianListTableLayer {
public:
    // The size is fixed, so probes differ in their sort file alone. The two readers made public
    // below let a test ask for one position without drawing its row.
    static ProbeListTableLayer* create(UserGuardianManager* manager, const std::string& sortFile)
    {
        auto* layer = new ProbeListTableLayer();
        return engine::autoreleaseIfInitialised(layer, layer->init(manager, { 320, 400 }, sortFile));
    }
    using GuardianListTableLayer::itemAt;
    using GuardianListTableLayer::itemCount;
};

// What a thumbnail, the detail pages and the checks read of a record.
std::string signature(const UserGuardian* guardian)
{
    // A position without a record still gets a text, so a comparison fails with a readable message
    // instead of reading through null.
    if (!guardian)
        return "none";
    std::string text = std::to_string(guardian->getUId()) + " " + guardian->getGuardianName();
    // The casts give all values one type, which the braced list needs. Skills are compared by
    // their number, not by their content.
    for (const auto value : { std::uint32_t(guardian->getLv()), std::uint32_t(guardian->getAtk()),
             std::uint32_t(guardian->getHp()), std::uint32_t(guardian->getSp()), std::uint32_t(guardian->getRareId()),
             std::uint32_t(guardian->getAttrId()), std::uint32_t(guardian->getTribeId()),
             std::uint32_t(guardian->getFavoriteFlg()), std::uint32_t(guardian->getMainFlg()),
             std::uint32_t(guardian->getSkill().size()) })
        text += " " + std::to_string(value);
    return text + " " + guardian->getEvolutionMaterialString();
}

class GuardianListTableTest : public datatest::DataFlowServerFixture {
protected:
    void SetUp() override
    {
        DataFlowServerFixture::SetUp();
        // These ids must equal own_id and avatar_id in the rows, so that the stored guardians
        // belong to the player who is logged in.
        UserData::getInstance()->setOwnId(kOwnId);
        UserData::getInstance()->setAvatarId(kAvatarId);
        DefineUtil::getInstance()->setDefineContents(guardian_test::guardianDefines());
        Database* database = Database::createInstance(kAvatarId);
        ASSERT_TRUE(database);
        // The tables have to exist before the manager is made and the first rows are stored.
        ASSERT_TRUE(database->execQuery(guardian_test::userGuardianTableSql()));
        ASSERT_TRUE(database->execQuery("create table simple_table (file_name text primary key, data text)"));
        m_manager = MyUserGuardianManager::create();
        screen()->addChild(m_manager.get());
    }
    void TearDown() override
    {
        // The fixture gives up its own reference before the base class takes down what the manager
        // was working on.
        m_manager = nullptr;
        DataFlowServerFixture::TearDown();
    }

    // Replaces all owned guardians, so own(0) empties the list. The uids run from 5001 and the
    // rarities cycle through 2, 3, 4, 1.
    void own(int count, const char* material = "")
    {
        VariantMap rows;
        for (int i = 1; i <= count; ++i)
            rows[std::to_string(i)] = row(5000 + i, 1 + i % 4, material);
        ASSERT_TRUE(m_manager->replaceAllData(rows));
    }
    // Hands the grid over to the screen node, which keeps it alive, and steps two frames so that
    // the first rows are drawn. Returns the same pointer for further calls.
    template <class T> T* show(T* table)
    {
        EXPECT_TRUE(table);
        screen()->addChild(table);
        step(2);
        return table;
    }
    // The number of thumbnails in each drawn row, top row first.
    static std::vector<std::size_t> rowsOf(GuardianListTableLayer* table)
    {
        std::vector<std::size_t> rows;
        // Asks for each row by number. A row that has no cell at the moment is counted as 0, so
        // the later rows keep their places in the result.
        for (ssize_t i = 0; i < table->numberOfCellsInTableView(table->getTableView()); ++i) {
            engine::ui::TableViewCell* cell = table->getTableView()->cellAtIndex(i);
            engine::Node* content = cell ? cell->getChildByTag(GuardianListTableLayer::kContentTag) : nullptr;
            rows.push_back(content ? content->getChildrenCount() : 0);
        }
        return rows;
    }
    // Takes a position in the sorted list, not a uid, and returns the grid's entry for the
    // guardian there.
    GuardianListTableIndex* indexOf(GuardianListTableLayer* table, std::size_t at)
    {
        return table->getIndex(table->getItems().at(at));
    }
    // A guardian without an entry or a touch node counts as not touchable too.
    static bool touchable(GuardianListTableIndex* index)
    {
        // Untouchable thumbnails answer the long press alone, without press scaling.
        return index && index->touchNode && index->touchNode->isScaleFlg();
    }

    engine::RefPtr<MyUserGuardianManager> m_manager;
};

// Eleven guardians need three rows, two full ones and one with a single thumbnail. An empty list
// must give zero rows, not one blank row.
TEST_F(GuardianListTableTest, rowsHoldFiveAndAnEmptyListDrawsNothing)
{
    own(0);
    auto* empty = show(GuardianListTableLayer::create(m_manager.get(), { 320, 400 }, "GuSorLiDa.plist"));
    EXPECT_EQ(empty->numberOfCellsInTableView(empty->getTableView()), 0);
    own(11);
    auto* table = show(GuardianListTableLayer::create(m_manager.get(), { 320, 400 }, "GuSorLiDa.plist"));
    EXPECT_EQ(rowsOf(table), (std::vector<std::size_t> { 5, 5, 1 }));
    GuardianListTableIndex* last = indexOf(table, 10);
    ASSERT_TRUE(last);
    // The index counts through the whole list, not within the row: the eleventh guardian has 10
    // although it stands first in the third row.
    EXPECT_EQ(last->index, 10);
    // Being first in its row, the thumbnail sits at the left edge: a margin of 1, half its width
    // and a gap of 3.
    EXPECT_FLOAT_EQ(last->thumbNode->getPositionX(), 1 + last->thumbNode->getContentSize().width / 2 + 3);
    EXPECT_EQ(table->cellSizeForTable(nullptr), engine::Size(315, 115));
}

// The limit of ten is the last argument of create(). Selecting up to it makes the unselected
// thumbnails untouchable, while the chosen ones stay touchable so that they can be taken off
// again.
TEST_F(GuardianListTableTest, theMultiSelectionNumbersInOrderStopsAtItsLimitAndRenumbers)
{
    own(12);
    int changes = 0;
    auto* table = show(GuardianSelectListTableLayer::create(m_manager.get(), { 320, 600 }, "GuSorSaDa.plist", 10));
    table->setOnChangeSelectlist([&changes] { ++changes; });
    for (std::size_t i = 0; i < 10; ++i)
        table->touchItem(indexOf(table, i));
    EXPECT_EQ(changes, 10);
    EXPECT_EQ(table->getSelect().size(), 10u);
    EXPECT_FALSE(touchable(indexOf(table, 10))) << "the limit reached, the others dim";
    EXPECT_TRUE(touchable(indexOf(table, 9)));
    table->resetSelect();
    EXPECT_TRUE(touchable(indexOf(table, 10)));

    // The uids are noted because they still name the same guardians after a reload, whatever
    // happens to positions and records.
    std::vector<std::uint32_t> uids;
    for (std::size_t i = 0; i < 3; ++i) {
        uids.push_back(table->getItems()[i]->getUId());
        table->touchItem(indexOf(table, i));
    }
    // Tapping a chosen thumbnail takes it off and closes the gap: numbers 1, 2, 3 become none, 1,
    // 2. A number of 0 means not chosen.
    table->touchItem(indexOf(table, 0));
    EXPECT_EQ(table->getSelectNumber(uids[0]), 0);
    EXPECT_EQ(table->getSelectNumber(uids[1]), 1);
    EXPECT_EQ(table->getSelectNumber(uids[2]), 2);
    const std::vector<UserGuardian*> chosen = table->getSelect();
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0]->getUId(), uids[1]);

    // The first chosen one becomes a favourite elsewhere: revalidation drops it once.
    VariantMap locked = row(static_cast<std::int32_t>(uids[1]), 1);
    locked["favorite_flg"] = 1;
    ASSERT_TRUE(m_manager->setData({ { "0", locked } }));
    changes = 0;
    table->reload(true, true);
    // One report covers the whole revalidation, although one guardian was dropped and another
    // moved up from 2 to 1.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(table->getSelectNumber(uids[1]), 0);
    EXPECT_EQ(table->getSelectNumber(uids[2]), 1);
    EXPECT_FALSE(touchable(table->getIndex(m_manager->getData(uids[1], false))));
}

// The same tap sets and clears the single choice. The second half swaps the owned guardians for
// four with different materials and shows the evolution grid.
TEST_F(GuardianListTableTest, theSingleSelectionTogglesAndTheEvolutionGridKeepsEvolvableOnes)
{
    own(4);
    auto* one = show(GuardianSelectOneListTableLayer::create(m_manager.get(), { 320, 400 }, "GuSorFoDa.plist"));
    int changes = 0;
    one->setOnChangeSelectlist([&changes] { ++changes; });
    one->touchItem(indexOf(one, 1));
    EXPECT_EQ(one->getSelect(), one->getItems()[1]);
    one->touchItem(indexOf(one, 1));
    EXPECT_EQ(one->getSelect(), nullptr);
    one->setSelectUid(one->getItems()[2]->getUId());
    EXPECT_EQ(one->getSelect()->getUId(), one->getItems()[2]->getUId());
    // A uid that is not in the list clears the choice instead of keeping the old one.
    one->setSelectUid(999);
    EXPECT_EQ(one->getSelect(), nullptr);
    // Two taps and two calls of setSelectUid make four reports, so clearing the choice and setting
    // it from code are reported like a tap.
    EXPECT_EQ(changes, 4);

    VariantMap rows { { "0", row(6001, 1, "7:3") }, { "1", row(6002, 1, "") }, { "2", row(6003, 2, "8:1") } };
    // 6004 has a material but is away, so it is listed and cannot be touched. 6002 has none and is
    // not listed at all, which leaves three of the four.
    VariantMap away = row(6004, 3, "7:1");
    away["treasure_flg"] = 1;
    rows["3"] = away;
    ASSERT_TRUE(m_manager->replaceAllData(rows));
    auto* evolve = show(GuardianEvolveListLayer::create(m_manager.get(), { 320, 400 }, "GuSorEvDa.plist"));
    ASSERT_EQ(evolve->getItems().size(), 3u);
    for (UserGuardian* guardian : evolve->getItems()) {
        EXPECT_NE(guardian->getUId(), 6002u);
        EXPECT_EQ(touchable(evolve->getIndex(guardian)), guardian->getUId() != 6004u);
    }
}

TEST_F(GuardianListTableTest, theGridAndItsChoiceStayReadableAfterTheManagerLetsItsRecordsGo)
{
    own(12);
    auto* one = show(GuardianSelectOneListTableLayer::create(m_manager.get(), { 320, 400 }, "GuSorFoDa.plist"));
    // Plain uids are copied now, so the comparisons below do not lean on the records being tested.
    const std::uint32_t chosenUid = one->getItems()[7]->getUId();
    one->touchItem(indexOf(one, 7));
    GuardianListTableIndex* kept = indexOf(one, 3);
    ASSERT_TRUE(kept);
    const std::uint32_t keptUid = kept->guardian->getUId();

    // The manager forgets every record it handed out; the grid is drawn again
    // (cells reused) and touched before it reads the list anew.
    m_manager->retainStackAllPop();
    step(2);
    // This redraws the cells without reading the guardians again, so the rows must come from
    // records the grid itself keeps alive.
    one->getTableView()->reloadData();
    EXPECT_EQ(rowsOf(one), (std::vector<std::size_t> { 5, 5, 2 }));
    ASSERT_TRUE(one->getSelect());
    EXPECT_EQ(one->getSelect()->getUId(), chosenUid);
    // The entry was fetched before the records were let go, and its guardian pointer must still be
    // good.
    EXPECT_EQ(kept->guardian->getUId(), keptUid);
    EXPECT_EQ(kept->guardian->getGuardianName(), m_manager->getData(keptUid, false)->getGuardianName());
    GuardianListTableIndex* seen = nullptr;
    one->setSelectIndexCallBack([&seen](GuardianListTableIndex* index) { seen = index; });
    // The choice was at position 7; a tap on the old entry for position 3 has to move it there,
    // not be ignored or clear it.
    one->touchItem(kept);
    ASSERT_TRUE(seen);
    EXPECT_EQ(one->getSelect()->getUId(), keptUid) << "the tap moved the choice to the thumbnail touched";
}

TEST_F(GuardianListTableTest, aTapOnAThumbnailReachesTheCallbackWithItsIndex)
{
    own(3);
    auto* table = show(GuardianListTableLayer::create(m_manager.get(), { 320, 300 }, "GuSorLiDa.plist"));
    GuardianListTableIndex* seen = nullptr;
    table->setSelectIndexCallBack([&seen](GuardianListTableIndex* index) { seen = index; });
    // Presses the node itself, where most tests here call touchItem directly, so the path from a
    // touch to the callback is covered too.
    press(indexOf(table, 2)->thumbNode);
    step(2);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->index, 2);
    // The pointers are compared, not the uids: the entry and the list must share one record.
    EXPECT_EQ(seen->guardian, table->getItems()[2]);
}

// Scrolls with a real touch and calls the tap handlers in the middle of it. They must do nothing
// while the grid is moving and work again once it has come to rest.
TEST_F(GuardianListTableTest, touchesDuringADragDoNothingAndAReloadCanKeepTheOffset)
{
    own(30);
    auto* table = show(GuardianListTableLayer::create(m_manager.get(), { 320, 300 }, "GuSorLiDa.plist"));
    int taps = 0;
    int longs = 0;
    table->setSelectIndexCallBack([&taps](GuardianListTableIndex*) { ++taps; });
    table->setSelectLongIndexCallBack([&longs](GuardianListTableIndex*) { ++longs; });
    engine::View* view = engine::Director::getInstance()->getView();
    // The middle of the 320 x 300 grid, taken through world coordinates to screen coordinates,
    // which is what the view's touch handlers are given.
    const engine::Vec2 start = view->convertWorldToScreen(table->convertToWorldSpace({ 160, 150 }));
    view->handleTouchBegan(3, start);
    view->handleTouchMoved(3, start + engine::Vec2(0, -40));
    step();
    ASSERT_TRUE(table->isScroll());
    // Called directly, so the handlers themselves have to check for the drag; the calls do not
    // depend on how touches are passed on.
    table->touchItem(indexOf(table, 0));
    table->touchItemLong(indexOf(table, 0));
    EXPECT_EQ(taps + longs, 0);
    view->handleTouchEnded(3, start + engine::Vec2(0, -40));
    // The list can go on moving after the finger is lifted, so it gets thirty frames to settle.
    step(30);
    ASSERT_FALSE(table->isScroll());
    table->touchItem(indexOf(table, 0));
    table->touchItemLong(indexOf(table, 0));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(longs, 1);

    // An offset 100 away from the present one, so that a reload which jumped back to the start
    // would be noticed.
    const engine::Vec2 moved(0, table->getTableView()->getContentOffset().y + 100);
    table->getTableView()->setContentOffset(moved, false);
    table->reload(true);
    EXPECT_EQ(table->getTableView()->getContentOffset(), moved);
    table->loadSortFile("");
    EXPECT_NE(table->getTableView()->getContentOffset(), moved) << "a new sort starts at the top";
}

// Goes through the whole list screen: its count when empty, its order after a new sort setting,
// and the detail page opened from a thumbnail.
TEST_F(GuardianListTableTest, theListScreenCountsFollowsANewSortAndOpensTheDetailOnTheTappedGuardian)
{
    own(0);
    MyScene* empty = GuardianListScene::scene();
    engine::Director::getInstance()->replaceRootScene(empty);
    step(2);
    auto* none = childOf<GuardianListScene>(runningScene());
    ASSERT_TRUE(none);
    auto* count = findBelow<engine::Label>(none, [](engine::Label* l) { return l->getName() == "ownedCount"; });
    ASSERT_TRUE(count);
    // rfind with position 0 matches at the beginning alone, so this tests the start of the text
    // and leaves the maximum after the slash open.
    EXPECT_EQ(count->getString().rfind("所持数[0/", 0), 0u);

    own(7);
    engine::Director::getInstance()->replaceRootScene(GuardianListScene::scene());
    step(2);
    auto* list = childOf<GuardianListScene>(runningScene());
    ASSERT_TRUE(list);
    const std::vector<UserGuardian*> before = list->getTable()->getItems();
    ASSERT_EQ(before.size(), 7u);
    // Rarity ascending.
    ASSERT_TRUE(FileAsync::getInstance()->writeValueMap(GuardianListScene::kSortFile, { { "sort", 0x102 }, { "filter", 0 } }, false));
    // The new setting is in the file but the screen still shows the old order; onSort() makes it
    // read the file again. In 0x102 the key is 2, and the added 0x100 asks for ascending order.
    list->onSort();
    const std::string sortName = UserGuardianManager::getNowSortTypeName(GuardianListScene::kSortFile);
    EXPECT_TRUE(findBelow<engine::Label>(list->getHeader(), [&](engine::Label* l) { return l->getString() == sortName; }))
        << "the header's sort button names the new order";
    EXPECT_EQ(findBelow<engine::Label>(list->getHeader(), [](engine::Label* l) { return l->getString() == "並び順"; }) != nullptr, true);
    const std::vector<UserGuardian*> after = list->getTable()->getItems();
    ASSERT_EQ(after.size(), 7u);
    // Several guardians share a rarity, so the order may not fall but can stay level; nothing is
    // said about the order among equals.
    for (std::size_t i = 1; i < after.size(); ++i)
        EXPECT_LE(after[i - 1]->getRareId(), after[i]->getRareId());

    // The fourth guardian is used, not the first, so a detail page that simply opened at the
    // beginning of the list would fail.
    list->onIndexSelect(list->getTable()->getIndex(after[3]));
    step(3);
    auto* view = findBelow<ItemDetailListView>(runningScene(), [](ItemDetailListView*) { return true; });
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->getNowPart());
    EXPECT_EQ(view->getNowPart()->getDetailId(), after[3]->getUId());
}

// More guardians than three pages of the grid, every sort key and filter
// group varied, a favourite, the main guardian and an evolution material
// now and then.
void ownVaried(UserGuardianManager& manager, int count)
{
    // Chosen by i % 4, so one guardian in four has each text. Only the second and the fourth name
    // items; "garbage" must count as no material.
    static const char* const kMaterials[] = { "", "7:3", "garbage", "101:1,6:2" };
    VariantMap rows;
    for (int i = 1; i <= count; ++i) {
        VariantMap one = row(5000 + i, 1 + i % 4, kMaterials[i % 4]);
        one["attr_id"] = 1 + i % 5;
        one["tribe_id"] = 1 + (i / 3) % 4;
        // The steps spread the values over their ranges. Levels repeat after 60 guardians, so 5001
        // and 5061 are both at level 8, and sorting by level also has to deal with ties.
        one["lv"] = 1 + (i * 7) % 60;
        one["atk"] = 10 + (i * 53) % 400;
        one["hp"] = 100 + (i * 37) % 900;
        one["sp"] = 5 + (i * 11) % 90;
        one["favorite_flg"] = i % 9 == 0 ? 1 : 0;
        one["main_flg"] = i == 17 ? 1 : 0;
        one["skill_id_1"] = R"({"skill_id":11,"lv":1})";
        rows[std::to_string(i)] = one;
    }
    ASSERT_TRUE(manager.replaceAllData(rows));
}

// Reads the whole list at once as the reference, then lets a probe build the same records one
// position at a time. Each sort and filter is walked forwards, backwards and in jumps, as the
// order of asking must not change what stands at a position.
TEST_F(GuardianListTableTest, recordsBuiltAsTheirRowsAreDrawnEqualTheWholeListReadAtOnce)
{
    ownVaried(*m_manager, 130);
    // sort (key, bit 8 ascending), filter (attributes 0-4, tribes 5-8, rarities 9-12)
    const std::pair<std::uint16_t, std::uint16_t> settings[] = { { 0, 0 }, { 1, 0 }, { 0x101, 0 }, { 2, 0 }, { 0x103, 0 },
        { 4, 0x3 }, { 5, 1 << 5 | 1 << 7 }, { 0x106, 1 << 9 | 1 << 11 }, { 3, 0x1 | 1 << 6 | 1 << 10 }, { 2, 0x7FF } };
    // Positions in the order a player's scrolling asks for them.
    std::vector<std::size_t> forward(130);
    std::iota(forward.begin(), forward.end(), 0);
    const std::vector<std::vector<std::size_t>> walks { forward, { forward.rbegin(), forward.rend() },
        { 95, 3, 129, 41, 40, 80, 79, 0 } };
    // The setting { 0x106, 1 << 9 | 1 << 11 }, for example, is key 6 ascending, narrowed to two of
    // the rarities.
    for (const auto& [sort, filter] : settings) {
        ASSERT_TRUE(FileAsync::getInstance()->writeValueMap("GuSorLiDa.plist", { { "sort", sort }, { "filter", filter } }, false));
        // Kept as texts, so the reference outlasts the records, which the manager is made to
        // forget before each walk.
        std::vector<std::string> eager;
        for (const UserGuardian* guardian : m_manager->getDataVectorWithSettingFile("GuSorLiDa.plist", "", "", false))
            eager.push_back(signature(guardian));
        for (const std::vector<std::size_t>& walk : walks) {
            // Without this the probe could be given records left over from the full read, and
            // building them one by one would not be tested.
            m_manager->retainStackAllPop();
            auto* table = show(ProbeListTableLayer::create(m_manager.get(), "GuSorLiDa.plist"));
            ASSERT_EQ(table->itemCount(), eager.size()) << "sort " << sort << " filter " << filter;
            for (std::size_t at : walk) {
                // A filter can leave fewer than 130 guardians, so the positions of the walk past
                // the end are passed over.
                if (at < eager.size()) {
                    ASSERT_EQ(signature(table->itemAt(at)), eager[at]) << "sort " << sort << " filter " << filter << " at " << at;
                }
            }
            table->removeFromParent();
        }
    }

    // The evolution grid keeps the guardians whose material names an item.
    ASSERT_TRUE(FileAsync::getInstance()->writeValueMap("GuSorEvDa.plist", { { "sort", 0x104 }, { "filter", 0 } }, false));
    // The reference is taken in the sorted order and then narrowed by material, so the comparison
    // below covers the order as well as the choice.
    std::vector<std::string> evolvable;
    for (const UserGuardian* guardian : m_manager->getDataVectorWithSettingFile("GuSorEvDa.plist", "", "", false))
        if (!guardian->getEvolutionMaterial().empty())
            evolvable.push_back(signature(guardian));
    auto* evolve = show(GuardianEvolveListLayer::create(m_manager.get(), { 320, 400 }, "GuSorEvDa.plist"));
    std::vector<std::string> shown;
    for (const UserGuardian* guardian : evolve->getItems())
        shown.push_back(signature(guardian));
    EXPECT_EQ(shown, evolvable);
    // Among i = 1 to 130, the remainder 1 comes 33 times and the remainder 3 comes 32 times, which
    // makes 65.
    EXPECT_EQ(shown.size(), 65u) << "two materials of four name items";
}

// The list knows its length before all its records are built, so a guardian can disappear in
// between. Its place must then give null, its row must be drawn without it, and the full list must
// close the gap.
TEST_F(GuardianListTableTest, aGuardianGoneBeforeItsRowIsDrawnIsLeftOutOfTheRowAndTheList)
{
    ownVaried(*m_manager, 300);
    auto* table = show(ProbeListTableLayer::create(m_manager.get(), "GuSorLiDa.plist"));
    ASSERT_EQ(table->itemCount(), 300u);
    // Sold from another screen after the list was read, before it scrolled
    // there (the rows drawn so far: the top ones and the bottom ones).
    const std::uint32_t gone = m_manager->getDataVectorWithSettingFile("GuSorLiDa.plist", "", "", false).at(152)->getUId();
    ASSERT_TRUE(m_manager->removeData({ { "0", static_cast<std::int32_t>(gone) } }));
    // The probe has not built this position yet, so it has to look the record up now and finds it
    // gone.
    EXPECT_EQ(table->itemAt(152), nullptr);
    // Row 30 holds positions 150 to 154, so the missing 152 leaves four thumbnails. The cell is
    // asked for directly, with no scrolling.
    engine::ui::TableViewCell* cell = table->tableCellAtIndex(table->getTableView(), 30);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->getChildByTag(GuardianListTableLayer::kContentTag)->getChildrenCount(), 4u);
    // The full list is asked for after the removal, so it must build all remaining positions and
    // skip the empty one: 300 - 1 = 299, with no null among them.
    const std::vector<UserGuardian*>& items = table->getItems();
    ASSERT_EQ(items.size(), 299u);
    for (const UserGuardian* guardian : items) {
        ASSERT_TRUE(guardian);
        EXPECT_NE(guardian->getUId(), gone);
    }
}

} // namespace
