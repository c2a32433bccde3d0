// The item list: its default size and cell size, the owned items when no
// list is given, the owned count of each row, and taps that reach the
// callback only when one is set.

#include "ui/KitTest.h"

#include "reward/data/UserItem.h"
#include "reward/screens/ItemListTable.h"

#include "ui/TouchNode.h"

#include "engine/Label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The owned items live in the UserItem singleton, so it is dropped after each test. Otherwise the
// items of one test would turn up as rows or counts in the next.
class ItemListTableTest : public kittest::KitTest {
protected:
    void TearDown() override
    {
        UserItem::delInstance();
        KitTest::TearDown();
    }
    // The image id simply follows the item id, and the detail text is fixed, so a row built from
    // this item has a text in its second label.
    static ItemData item(std::uint32_t id, const std::string& name)
    {
        ItemData data;
        data.item_id = id;
        data.img_id = id;
        data.name = name;
        data.detail = "説明";
        return data;
    }
    static void own(const VariantMap& items) { UserItem::getInstance()->setAllData(items); }
    // The texts of a row's labels.
    static std::vector<std::string> texts(ItemListTable* list, ssize_t row)
    {
        // A missing cell or mount gives an empty list, so the comparison fails instead of
        // following a null pointer. Just the mount's direct children are read, in child order:
        // name, detail, count.
        std::vector<std::string> out;
        engine::ui::TableViewCell* cell = list->getTable()->cellAtIndex(row);
        engine::Node* mount = cell ? cell->getChildByTag(ItemListTable::kMountTag) : nullptr;
        if (!mount)
            return out;
        for (engine::Node* child : mount->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child))
                out.push_back(label->getString());
        return out;
    }
};

TEST_F(ItemListTableTest, ADefaultSizedListShowsTheOwnedItemsWithTheirCounts)
{
    // The keys run against the item ids: item 5 is stored under "0" and item 2 under "1". Row 0
    // showing item 2 therefore proves the order is by id and not by key.
    own(VariantMap { { "0", VariantMap { { "item_id", 5 }, { "num", 3 }, { "name", "回復薬" } } },
        { "1", VariantMap { { "item_id", 2 }, { "num", 1 }, { "name", "鍵" } } } });
    // A zero size asks for the default size, and an empty vector asks for the owned items.
    ItemListTable* list = ItemListTable::create(engine::Size(0, 0), std::vector<ItemData> {}, nullptr);
    ASSERT_TRUE(list);
    scene->addChild(list);
    EXPECT_EQ(list->getContentSize(), engine::Size(250, 300));
    EXPECT_EQ(list->getCellSize(), engine::Size(206.25f, 70));
    ASSERT_EQ(list->getItems().size(), 2u);
    EXPECT_EQ(list->getItems()[0].item_id, 2u) << "in item id order";
    // Row 1 is item 5. Its record has no detail, but the label is still there with empty text, so
    // the count stays third.
    EXPECT_EQ(texts(list, 1), (std::vector<std::string> { "回復薬", "", "×3" }));
}

TEST_F(ItemListTableTest, AnItemNotOwnedShowsZeroAndNoOwnedItemsShowNoRows)
{
    // The list is given by the caller and nothing is owned, so the row is still shown, with a
    // count of zero.
    ItemListTable* list = ItemListTable::create(engine::Size(200, 200), std::vector<ItemData> { item(9, "羽") }, nullptr);
    ASSERT_TRUE(list);
    scene->addChild(list);
    EXPECT_EQ(texts(list, 0), (std::vector<std::string> { "羽", "説明", "×0" }));
    // The empty list falls back to the owned items, of which there are none in this test, so the
    // table has no rows.
    ItemListTable* empty = ItemListTable::create(engine::Size(0, 0), std::vector<UserItemData> {}, nullptr);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->numberOfCellsInTableView(empty->getTable()), 0);
}

TEST_F(ItemListTableTest, RowsReportTheirItemOnlyWithACallback)
{
    std::vector<std::uint32_t> picked;
    // A named local, because the list is created from its address and the item has to stay valid
    // while the test uses that list.
    const ItemData feather = item(9, "羽");
    ItemListTable* list = ItemListTable::create(engine::Size(250, 300), std::vector<const ItemData*> { &feather },
        [&](std::uint32_t id) { picked.push_back(id); });
    ASSERT_TRUE(list);
    list->setPosition(35, 134);
    scene->addChild(list);
    // Gives the table a step before its cells are looked up and tapped.
    step();
    engine::Node* mount = list->getTable()->cellAtIndex(0)->getChildByTag(ItemListTable::kMountTag);
    ASSERT_TRUE(mount);
    // The touch node is what makes a row tappable. It is there because a callback was given; the
    // list at the end of the test has none.
    ASSERT_TRUE(mount->getChildByName(TouchNode::kName));
    tap(centreOf(mount));
    // The pick and the button sound are read after twenty steps, which leaves time for the tap to
    // be reported.
    step(20);
    EXPECT_EQ(picked, std::vector<std::uint32_t> { 9 });
    EXPECT_EQ(log, std::vector<std::string> { "se Se/General/ButtonSelect.ogg" });
    // A drag over the row is the list's, not a pick.
    const engine::Vec2 at = centreOf(mount);
    // The finger goes up 30 units in two moves and is lifted there, so the touch begins on the row
    // without being a tap. The pick count must stay at the one from before.
    touchBegan(2, at);
    touchMoved(2, at + engine::Vec2(0, 15));
    touchMoved(2, at + engine::Vec2(0, 30));
    touchEnded(2, at + engine::Vec2(0, 30));
    step(20);
    EXPECT_EQ(picked.size(), 1u);

    // Same item and size but a null callback, so the row must come without a touch node.
    ItemListTable* still = ItemListTable::create(engine::Size(250, 300), std::vector<ItemData> { feather }, nullptr);
    scene->addChild(still);
    step();
    EXPECT_FALSE(still->getTable()->cellAtIndex(0)->getChildByTag(ItemListTable::kMountTag)->getChildByName(TouchNode::kName));
}

} // namespace
