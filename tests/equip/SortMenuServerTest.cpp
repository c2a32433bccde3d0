// The lists' sort menu: what its settings file holds after OK (read back by
// the owned-equipment readers), what cancel and the filter's cancel keep,
// which filter items a branch locks or shades, the outfit filter's colour
// locks, and a damaged file.

#include "equip/EquipScreensTestEnv.h"

#include "equip/data/UserEquipmentManager.h"
#include "equip/screens/EquipListScene.h"
#include "equip/screens/EquipScreens.h"
#include "equip/screens/SortMenu.h"

#include "data/FileAsync.h"
#include "ui/MyScene.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/ui/Widget.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Drives the sort menu through its callbacks instead of touches and then checks its marks, its
// result and the settings file it writes. open() puts a menu for a branch on the scene stack; a
// callback for OK or cancel closes it, and step() lets the change take place. The menu reports
// through m_result, which it holds by pointer: 1 after OK, 0 after cancel. A menu pointer belongs
// to one opening, so a test that goes on calls open() again.
class SortMenuServerTest : public equiptest::EquipScreensTestEnv {
protected:
    // Returns null if no scene was made, hence the assertion after each call. The steps let the
    // pushed scene start before its menu is looked up.
    SortMenu* open(std::uint8_t branch, std::int8_t locked = 0, std::int8_t rarity = 0)
    {
        MyScene* scene = SortMenu::scene(nullptr, branch, &m_result, locked, rarity);
        if (!scene)
            return nullptr;
        engine::Director::getInstance()->pushScene(scene);
        step(2);
        return childOf<SortMenu>(scene);
    }

    static VariantMap file(const char* name) { return FileAsync::getInstance()->readValueMap(name, true); }
    // Sort keys have the low tags, 7 and 8 are ascending and descending, and 9 opens the filter.
    // An unknown tag gives null.
    static engine::ui::Widget* sortItem(SortMenu* menu, int tag)
    {
        return dynamic_cast<engine::ui::Widget*>(menu->getSortBase()->getChildByTag(tag));
    }
    // The same mark child serves two purposes: on an item that was picked it shows the choice, on
    // a locked one it is the shade. Tests tell them apart by whether the item can be touched.
    static bool marked(engine::Node* item) { return item && item->getChildByTag(SortMenu::kMarkTag) != nullptr; }
    // Chosen: marked and untappable.
    static bool chosen(engine::ui::Widget* item) { return marked(item) && !item->isTouchEnabled(); }
    // The filter items that stay tappable.
    static std::set<int> tappable(SortMenu* menu, int count)
    {
        // Items are numbered from 1. One that the branch does not have is skipped, not reported.
        std::set<int> items;
        for (int item = 1; item <= count; ++item) {
            engine::ui::Widget* widget = menu->filterItem(item);
            if (widget && widget->isTouchEnabled())
                items.insert(item);
        }
        return items;
    }

    // Starts at 9, which neither OK nor cancel writes, so an untouched result shows up.
    std::uint8_t m_result { 9 };
};

TEST_F(SortMenuServerTest, OkWritesTheChoiceTheListsReadBackAndReopensWithIt)
{
    SortMenu* menu = open(1);
    ASSERT_TRUE(menu);
    EXPECT_TRUE(chosen(sortItem(menu, 1))) << "no file: acquisition order";
    EXPECT_TRUE(chosen(sortItem(menu, 7))) << "ascending";
    // Key and order are two separate groups: choosing 3 frees 1 and choosing 8 frees 7, but
    // neither affects the other group.
    menu->callBackSortItem(sortItem(menu, 3));
    menu->callBackSortItem(sortItem(menu, 8));
    EXPECT_TRUE(chosen(sortItem(menu, 3)));
    EXPECT_FALSE(marked(sortItem(menu, 1)));
    EXPECT_TRUE(sortItem(menu, 1)->isTouchEnabled());
    menu->callBackSortItem(sortItem(menu, 9));
    ASSERT_TRUE(menu->isFilterMode());
    // The flags fill as keys are looked up or toggled, so with no file there are none yet.
    EXPECT_TRUE(menu->getFilterFlags().empty()) << "nothing looked up without a file";
    menu->callBackFilterItem(menu->filterItem(12));
    menu->callBackSortItem(sortItem(menu, 2)) /* ignored in the filter */;
    menu->callBackOk(nullptr);
    step(2);
    EXPECT_EQ(m_result, 1);
    const VariantMap written = file("SMTELiEDat.plist");
    EXPECT_EQ(written.at("select_item").getString(), "3");
    EXPECT_EQ(written.at("select_order").getString(), "8");
    // filter_type is stored as a number while the choices and flags are stored as text, so the
    // type is checked as well as the value.
    EXPECT_TRUE(written.at("filter_type").isNumber());
    EXPECT_EQ(written.at("filter_type").getInt(), 1);
    EXPECT_EQ(written.at("equip_attr_1").getString(), "1");
    // Only the one toggled flag is written, next to the two choices and filter_type.
    EXPECT_EQ(written.size(), 4u);

    UserEquipmentManager* manager = UserEquipmentManager::createWithNowAvatar();
    ASSERT_TRUE(manager);
    // The lists build their query from the same file: key 3 becomes lv, order 8 becomes desc, and
    // equip_attr_1 becomes attribute 1.
    EXPECT_EQ(manager->sortDataEquipOrder("SMTELiEDat.plist"), "lv desc, sort_id desc, u_id");
    EXPECT_EQ(manager->filterDataEquipWhere("SMTELiEDat.plist"), "attr_id in (1)");

    menu = open(1);
    ASSERT_TRUE(menu);
    EXPECT_TRUE(chosen(sortItem(menu, 3)));
    EXPECT_TRUE(chosen(sortItem(menu, 8)));
    EXPECT_FALSE(marked(sortItem(menu, 1)));
    menu->callBackSortItem(sortItem(menu, 9));
    EXPECT_TRUE(marked(menu->filterItem(12)));
    EXPECT_EQ(menu->getFilterFlags().size(), 23u) << "every item looked up from the file";
    menu->callBackOk(nullptr);
    step(2);
    // Entering the filter looked up all 23 flags, and OK writes them with the three other keys: 23
    // + 3 = 26.
    EXPECT_EQ(file("SMTELiEDat.plist").size(), 26u);
}

TEST_F(SortMenuServerTest, CancelWritesNothingAndTheFilterCancelDropsItsToggles)
{
    // Branch 8 has a file of its own. One filter flag is already on, so a lost or flipped flag can
    // be told from one never set.
    ASSERT_TRUE(FileAsync::getInstance()->writeValueMap(
        "SMTEPoBDat.plist", { { "select_item", "2" }, { "select_order", "7" }, { "equip_rarity_1", "1" } }, true));
    const VariantMap before = file("SMTEPoBDat.plist");
    SortMenu* menu = open(8);
    ASSERT_TRUE(menu);
    menu->callBackSortItem(sortItem(menu, 5));
    menu->callBackCancell(nullptr);
    step(2);
    EXPECT_EQ(m_result, 0);
    // The whole map is compared, so a key added by a cancelled menu would fail too.
    EXPECT_EQ(file("SMTEPoBDat.plist"), before);

    menu = open(8);
    ASSERT_TRUE(menu);
    EXPECT_TRUE(chosen(sortItem(menu, 2)));
    menu->callBackSortItem(sortItem(menu, 9));
    EXPECT_TRUE(marked(menu->filterItem(17)));
    // Item 17 stands for equip_rarity_1 and goes off, item 1 goes on. Leaving by the return button
    // must undo both.
    menu->callBackFilterItem(menu->filterItem(17));
    menu->callBackFilterItem(menu->filterItem(1));
    menu->callBackReturnSort(nullptr);
    EXPECT_FALSE(menu->isFilterMode());
    EXPECT_TRUE(menu->getSortBase()->getParent()->isVisible());
    menu->callBackSortItem(sortItem(menu, 9));
    EXPECT_TRUE(marked(menu->filterItem(17))) << "the toggles were dropped";
    EXPECT_FALSE(marked(menu->filterItem(1)));
    menu->callBackOk(nullptr);
    step(2);
    // OK after a dropped filter writes the flags as the file had them: rarity 1 still on, and
    // weapon 1, looked up but never set, as "0".
    EXPECT_EQ(file("SMTEPoBDat.plist").at("equip_rarity_1").getString(), "1");
    EXPECT_EQ(file("SMTEPoBDat.plist").at("equip_kind_weapon_1").getString(), "0");
}

TEST_F(SortMenuServerTest, ABranchLocksAndShadesItsFilterItems)
{
    // An item that cannot be tapped is either shaded or, if it is the value the branch fixes, left
    // plain. The last set names these plain ones.
    struct Case {
        std::uint8_t branch;
        std::int8_t locked, rarity;
        std::set<int> tappable;
        std::set<int> unshadedUntappable;
    };
    std::set<int> all;
    for (int item = 1; item <= SortMenu::kEquipFilterItems; ++item)
        all.insert(item);
    // Items 12 to 16 are the attributes and 17 to 20 the rarities; item 10 is clothes.
    std::set<int> attributes { 12, 13, 14, 15, 16 };
    std::set<int> clothesList { 12, 13, 14, 15, 16, 17, 18, 19, 20 };
    // In the second case locked 2 fixes weapon item 2, and rarity 2 fixes item 18, the second from
    // 17 on.
    const Case cases[] = {
        { 1, 0, 0, all, {} },
        // The card slot: a spear cell of rarity R.
        { 10, 2, 2, attributes, { 2, 18 } },
        // The change list's clothes slot locks clothes whatever the caller gives.
        { 4, 0, 0, clothesList, { 10 } },
    };
    for (const Case& c : cases) {
        SortMenu* menu = open(c.branch, c.locked, c.rarity);
        ASSERT_TRUE(menu) << int(c.branch);
        menu->callBackSortItem(sortItem(menu, 9));
        EXPECT_EQ(tappable(menu, SortMenu::kEquipFilterItems), c.tappable) << int(c.branch);
        for (int item = 1; item <= SortMenu::kEquipFilterItems; ++item) {
            if (c.tappable.count(item))
                continue;
            // For an untappable item the mark means the shade, so it must be there exactly when
            // the item is not one of the fixed ones.
            EXPECT_EQ(marked(menu->filterItem(item)), c.unshadedUntappable.count(item) == 0)
                << int(c.branch) << " item " << item;
        }
        // The callback is called directly, past the touch lock, so it has to refuse a locked item
        // itself. Only branch 1 has item 2 free, and there the flag appears.
        menu->callBackFilterItem(menu->filterItem(c.branch == 4 ? 10 : 2));
        EXPECT_EQ(menu->getFilterFlags().count(c.branch == 4 ? "equip_kind_clothes" : "equip_kind_weapon_2"),
            c.branch == 1 ? 1u : 0u)
            << "a locked item does not toggle";
        menu->callBackCancell(nullptr);
        step(2);
    }
}

TEST_F(SortMenuServerTest, TheOutfitFilterLocksTheColoursOfPartsNotChosen)
{
    SortMenu* menu = open(11);
    ASSERT_TRUE(menu);
    menu->callBackSortItem(sortItem(menu, 9));
    ASSERT_TRUE(menu->getFilterBase());
    // Branch 11 lists hair alone, so the other parts are locked and the eye colours with them,
    // while the hair colours stay open.
    EXPECT_FALSE(menu->filterItem(6)->isTouchEnabled()) << "eyes on the hair list";
    EXPECT_TRUE(marked(menu->filterItem(6)));
    EXPECT_FALSE(menu->getHairColorFilterLimit());
    EXPECT_TRUE(menu->getEyeColorFilterLimit());
    menu->callBackFilterItem(menu->filterItem(30));
    EXPECT_FALSE(marked(menu->filterItem(30))) << "eye colours locked";
    menu->callBackFilterItem(menu->filterItem(10));
    EXPECT_TRUE(marked(menu->filterItem(10)));
    menu->callBackCancell(nullptr);
    step(2);

    // The outfit list: mouth alone locks both colour groups; hair frees its own.
    menu = open(2);
    ASSERT_TRUE(menu);
    menu->callBackSortItem(sortItem(menu, 9));
    // The mask is a sibling of the colour items and is found through their common parent. With no
    // part chosen it is clear: an empty choice limits nothing.
    engine::Node* hairMask = menu->filterItem(9)->getParent()->getChildByName("mask");
    ASSERT_TRUE(hairMask);
    EXPECT_EQ(hairMask->getOpacity(), 0);
    // Once any part is chosen, a colour group is open only if its own part is among those chosen.
    // Item 8 is the mouth, item 5 the hair.
    menu->callBackFilterItem(menu->filterItem(8));
    EXPECT_TRUE(menu->getHairColorFilterLimit());
    EXPECT_TRUE(menu->getEyeColorFilterLimit());
    EXPECT_EQ(hairMask->getOpacity(), 175);
    menu->callBackFilterItem(menu->filterItem(5));
    EXPECT_FALSE(menu->getHairColorFilterLimit());
    // Hair frees only the hair colours; the eyes are still not chosen.
    EXPECT_TRUE(menu->getEyeColorFilterLimit());
    EXPECT_EQ(hairMask->getOpacity(), 0);
    menu->callBackCancell(nullptr);
    step(2);
}

TEST_F(SortMenuServerTest, ADamagedFileOrAnUnknownBranchOpensSafely)
{
    // Tag 9 is the filter button, not a sort key, and 0 is no order.
    ASSERT_TRUE(FileAsync::getInstance()->writeValueMap(
        "SMTESaEDat.plist", { { "select_item", "9" }, { "select_order", "0" } }, true));
    SortMenu* menu = open(6);
    ASSERT_TRUE(menu);
    EXPECT_TRUE(chosen(sortItem(menu, 1))) << "read as the lists read it";
    // A bad order reads as descending, whereas a missing file gives ascending.
    EXPECT_TRUE(chosen(sortItem(menu, 8)));
    // The stored 9 must not mark the filter button as chosen, or the filter could not be opened.
    EXPECT_TRUE(sortItem(menu, 9)->isTouchEnabled());
    menu->callBackCancell(nullptr);
    step(2);

    // No filter belongs to this branch, so the button is shaded and its callback does nothing even
    // when called directly.
    menu = open(99);
    ASSERT_TRUE(menu);
    EXPECT_FALSE(sortItem(menu, 9)->isTouchEnabled());
    EXPECT_TRUE(marked(sortItem(menu, 9))) << "shaded";
    menu->callBackSortItem(sortItem(menu, 9));
    EXPECT_FALSE(menu->isFilterMode());
    menu->callBackOk(nullptr);
    step(2);
    // The result tells that OK was pressed, not that a file was written.
    EXPECT_EQ(m_result, 1) << "nothing to write without a file";
}

TEST_F(SortMenuServerTest, TheEquipmentListsSortButtonOpensTheMenuAndRebuildsOnOk)
{
    // The screens are installed before the list is built, as the sort button needs them to open
    // the menu.
    EquipScreens::install();
    MyScene* scene = EquipListScene::scene();
    ASSERT_TRUE(scene);
    engine::Director::getInstance()->replaceRootScene(scene);
    step(2);
    EquipListScene* list = childOf<EquipListScene>(scene);
    ASSERT_TRUE(list);
    // The menu is pushed on top of the list's scene, so the list pointer stays valid and is
    // checked again after the menu closes.
    list->sortCallback();
    step(2);
    auto* running = dynamic_cast<MyScene*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_TRUE(running);
    // The name is checked first, so the lookup below searches the menu's scene and not the list's.
    ASSERT_EQ(running->getName(), "SortMenu");
    SortMenu* menu = childOf<SortMenu>(running);
    ASSERT_TRUE(menu);
    menu->callBackSortItem(sortItem(menu, 9));
    menu->callBackFilterItem(menu->filterItem(10));
    menu->callBackOk(nullptr);
    step(3);
    EXPECT_EQ(list->getCountLabel()->getString(), "通常数 [2/6]") << "the two clothes";
}

} // namespace
