// The item master, the owned items and their drawings.

#include "ui/KitTest.h"

#include "reward/data/GlobalItem.h"
#include "reward/data/UserItem.h"

#include "data/Define.h"
#include "data/ResourceSimple.h"
#include "support/WritableDir.h"

#include "engine/Label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks how item records are read, grouped, filtered and drawn. Raw maps built by a helper go
// into the master or the owned list, and the tests compare the ids, fields or label texts that
// come out. Both lists are singletons, and the element numbers come from defines, so the fixture
// sets the defines up before a test and drops the singletons after it. These five values are the
// ones fed into the defines, which lets the icon test name elements by constant.
constexpr int kFire = 1, kWater = 2, kWood = 3, kShine = 4, kDark = 5;

// Serves both the master and the owned list; master records leave num at 0. Name and detail are
// not part of it, so a test that shows text sets them itself.
VariantMap record(std::uint32_t id, std::uint8_t kind, std::uint8_t detailKind, std::uint32_t sortId, std::int32_t num = 0)
{
    return VariantMap { { "item_id", id }, { "kind", kind }, { "detail_kind", detailKind }, { "sort_id", sortId },
        { "num", num } };
}

// Reduces the list to its ids in the order given, so one comparison checks both membership and
// order.
std::vector<std::uint32_t> ids(const std::vector<UserItemData>& items)
{
    std::vector<std::uint32_t> out;
    for (const UserItemData& item : items)
        out.push_back(item.item_id);
    return out;
}

class ItemTest : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // Wiped both before and after, so files left by an earlier run can't feed a test and this
        // one leaves none behind.
        support::wipeWritable();
        DefineUtil::getInstance()->setDefineContents({
            { "DEF_ATTR_FIRE", Variant(kFire) },
            { "DEF_ATTR_WATER", Variant(kWater) },
            { "DEF_ATTR_WOOD", Variant(kWood) },
            { "DEF_ATTR_SHINE", Variant(kShine) },
            { "DEF_ATTR_DARK", Variant(kDark) },
            { "DEF_ITEMFRAME_GRAY", Variant(1) },
        });
    }
    void TearDown() override
    {
        // The singletons outlive a test unless dropped, and their items would show up in the next
        // one; they go before the base fixture is torn down.
        GlobalItem::delInstance();
        UserItem::delInstance();
        ResourceSimple::delInstance();
        DefineUtil::delInstance();
        support::wipeWritable();
        KitTest::TearDown();
    }
};

} // namespace

TEST_F(ItemTest, AMasterRecordReadsEveryFieldAndItsLineBreaks)
{
    // The id arrives as the string "12" and must still read as a number. The detail holds a
    // backslash followed by the letter n, two characters, which reading turns into one real line
    // break.
    const ItemData item = Item::setBaseData(VariantMap { { "item_id", "12" }, { "img_id", 40 }, { "frame_id", 2 },
        { "sort_id", 7 }, { "name", "回復薬" }, { "detail", "HPを\\n回復する" }, { "kind", 1 }, { "detail_kind", 3 },
        { "personality", 4 }, { "attr_id", 5 }, { "rising_value", 6 }, { "shop_flg", 1 }, { "price", 300 } });
    EXPECT_EQ(item.item_id, 12u);
    EXPECT_EQ(item.img_id, 40u);
    EXPECT_EQ(item.frame_id, 2);
    EXPECT_EQ(item.sort_id, 7u);
    EXPECT_EQ(item.name, "回復薬");
    EXPECT_EQ(item.detail, "HPを\n回復する");
    EXPECT_EQ(item.kind, 1);
    EXPECT_EQ(item.detail_kind, 3);
    EXPECT_EQ(item.personality, 4);
    EXPECT_EQ(item.attr_id, 5);
    EXPECT_EQ(item.rising_value, 6);
    EXPECT_EQ(item.shop_flg, 1);
    EXPECT_EQ(item.price, 300);

    // Hostile values read 0 or empty, never throw.
    const ItemData odd = Item::setBaseData(VariantMap { { "item_id", VariantMap {} }, { "name", 5 },
        { "detail", "\\n\\n\\" }, { "kind", "x" }, { "price", -9 } });
    EXPECT_EQ(odd.item_id, 0u);
    EXPECT_EQ(odd.name, "5");
    // Two escaped breaks become line breaks, while the lone backslash at the end has no n after it
    // and stays as it is.
    EXPECT_EQ(odd.detail, "\n\n\\");
    EXPECT_EQ(odd.kind, 0);
    // A negative price is a readable number and is kept; it is not raised to 0.
    EXPECT_EQ(odd.price, -9);
}

TEST_F(ItemTest, TheMasterGroupsItsItemsByKindInIdOrder)
{
    GlobalItem* master = GlobalItem::getInstance();
    // Six records leave three items: "e" is no map and "f" has id 0, so both are dropped, while
    // "b" and "d" share id 10 and "d" wins with detail_kind 1. Ids 10 and 30 are of kind 2, and 20
    // is of kind 1.
    master->setAllData(VariantMap { { "a", record(30, 2, 0, 1) }, { "b", record(10, 2, 0, 9) },
        { "c", record(20, 1, 0, 5) }, { "d", record(10, 2, 1, 4) }, { "e", "no map" }, { "f", record(0, 1, 0, 0) } });
    ASSERT_EQ(master->getBaseAllData().size(), 3u);
    ASSERT_NE(master->getBaseData(10), nullptr);
    EXPECT_EQ(master->getBaseData(10)->detail_kind, 1) << "a later record of an id replaces the earlier";
    EXPECT_EQ(master->getBaseData(99), nullptr);
    std::vector<std::uint32_t> kind2;
    for (const ItemData* item : master->getKindData(2))
        kind2.push_back(item->item_id);
    EXPECT_EQ(kind2, (std::vector<std::uint32_t> { 10, 30 }));
    EXPECT_TRUE(master->getKindData(9).empty());

    // An empty answer must clear the kind groups along with the items, or a group would still
    // offer items the master no longer has.
    master->setAllData(VariantMap {});
    EXPECT_TRUE(master->getBaseAllData().empty());
    EXPECT_TRUE(master->getKindData(2).empty());
}

TEST_F(ItemTest, TheOwnedListIsReplacedWholeAndFiltersByKind)
{
    UserItem* owned = UserItem::getInstance();
    // Sorting by sort_id alone would put item 9 first, since its value is 1; the expected order
    // has it last, after the three items of kind 1.
    owned->setAllData(VariantMap { { "0", record(4, 1, 2, 30, 5) }, { "1", record(2, 1, 1, 10, 1) },
        { "2", record(3, 1, 2, 20, 7) }, { "3", record(9, 2, 0, 1, 1) } });
    EXPECT_EQ(ids(owned->getAllVectorData()), (std::vector<std::uint32_t> { 2, 3, 4, 9 }));
    // A detail kind of 0 means no filter on it: items 2, 3 and 4 all pass, while asking for 2
    // leaves out item 2, whose detail kind is 1.
    EXPECT_EQ(ids(owned->getVectorKindFilterData(1, 0)), (std::vector<std::uint32_t> { 2, 3, 4 }));
    EXPECT_EQ(ids(owned->getVectorKindFilterData(1, 2)), (std::vector<std::uint32_t> { 3, 4 }));
    EXPECT_TRUE(owned->getVectorKindFilterData(3, 0).empty());
    EXPECT_EQ(owned->getData(3).num, 7);

    // An unknown id gives an empty record instead of failing, so a caller tells it by item_id 0.
    const UserItemData none = owned->getData(77);
    EXPECT_EQ(none.item_id, 0u);
    EXPECT_EQ(none.num, 0);

    owned->setAllData(VariantMap { { "0", record(5, 1, 0, 1, 2) } });
    EXPECT_EQ(owned->getAllData().size(), 1u);
    // Item 4 was held five times before; the second answer lacks it, so nothing of the old count
    // may remain.
    EXPECT_EQ(owned->getNum(4), 0);
}

TEST_F(ItemTest, SoulIconsByElementAndSize)
{
    // Sizes 1 to 3 pick Small, Large and ExtraLarge, and kShine is spelled Light in the file name.
    // An unknown element or a size outside that range gives an empty path.
    const struct {
        int attr;
        int size;
        const char* path;
    } cases[] = {
        { kFire, 1, "Parts/Thum/IconTamashiFireSmall.png" },
        { kWater, 2, "Parts/Thum/IconTamashiWaterLarge.png" },
        { kWood, 3, "Parts/Thum/IconTamashiWoodExtraLarge.png" },
        { kShine, 3, "Parts/Thum/IconTamashiLightExtraLarge.png" },
        { kDark, 1, "Parts/Thum/IconTamashiDarkSmall.png" },
        { kShine, 4, "" },
        { kShine, 0, "" },
        { 0, 1, "" },
        { 99, 2, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(GlobalItem::getSoulIconName(static_cast<std::uint8_t>(c.attr), static_cast<std::uint8_t>(c.size)),
            c.path)
            << c.attr << "/" << c.size;
}

TEST_F(ItemTest, TheListCellShowsNameDetailAndCount)
{
    UserItemData item = UserItem::setData(record(2, 1, 0, 1, 14));
    item.name = "チケット";
    item.detail = "ガチャを一回";
    const engine::Size size(280, 70);
    engine::Node* cell = Item::getItemInfoCellImage(item, size);
    ASSERT_NE(cell, nullptr);
    std::vector<std::string> texts;
    // The lambda calls itself, so it needs a named std::function captured by reference. It walks
    // the whole tree because labels may sit below the cell's direct children.
    std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
        for (engine::Node* child : node->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child))
                texts.push_back(label->getString());
            walk(child);
        }
    };
    walk(cell);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "チケット"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "ガチャを一回"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "×14"), texts.end());
}
