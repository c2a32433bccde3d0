// The guardian sort menu: the marks a stored setting opens with (a missing
// or damaged one reads as obtained order, descending), what confirming
// stores, and the two pages' way back.

#include "data/DataFlowServerFixture.h"

#include "guardian/screens/GuardianSortMenu.h"

#include "core/ServerResponse.h"
#include "data/Database.h"
#include "data/FileAsync.h"
#include "data/UserData.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks how the sort menu turns two stored numbers into marks on its buttons and back again. Each
// test works on one setting name: it writes or leaves out a setting, builds the menu, presses
// through its callbacks with buttons looked up by tag, and reads the setting again through
// stored(). Edits live in the menu until it is confirmed, so the stored map and the finished
// counter together tell a confirmed menu from a cancelled one.
constexpr const char* kSetting = "GuSorLiDa.plist";

class GuardianSortMenuTest : public datatest::DataFlowServerFixture {
protected:
    void SetUp() override
    {
        DataFlowServerFixture::SetUp();
        // The avatar id and the database opened below have to agree on 2001. The table is made by
        // hand, before any test writes a setting.
        UserData::getInstance()->setAvatarId(2001);
        Database* database = Database::createInstance(2001);
        ASSERT_TRUE(database);
        ASSERT_TRUE(database->execQuery("create table simple_table (file_name text primary key, data text)"));
    }

    // Searches all depths but only among buttons, so another kind of node with the same tag is
    // passed over. Gives null if no button has the tag.
    static engine::Node* button(GuardianSortMenu* menu, int tag)
    {
        return findBelow<engine::ui::Button>(menu, [tag](engine::ui::Button* b) { return b->getTag() == tag; });
    }
    // The button that carries the mark, among the tags.
    static int marked(GuardianSortMenu* menu, engine::Node* mark, std::initializer_list<int> tags)
    {
        // A mark is a child of the button it marks, so its parent identifies the choice. The
        // result is 0 when there is no mark or when it sits on none of the listed buttons.
        for (int tag : tags) {
            if (mark && mark->getParent() == button(menu, tag))
                return tag;
        }
        return 0;
    }
    // Reads the setting afresh at each call; an empty map means that nothing has been stored.
    static VariantMap stored() { return FileAsync::getInstance()->readValueMap(kSetting, false); }
};

TEST_F(GuardianSortMenuTest, aStoredSettingOpensWithItsMarksAndAMissingOrDamagedOneWithTheDefault)
{
    struct Case {
        const char* name;
        VariantMap setting;
        int key;
        int direction;
        std::int16_t sort;
        std::int16_t filter;
    };
    // The low byte of the sort value picks the button, counted from 414, and bit 0x100 means
    // ascending. So 0x105 marks 414 + 5 - 1 = 418 and 421. In 0x109 the key 9 would be 422,
    // outside the six keys, so no key is marked though the direction still is. The huge number
    // reads as -1, whose bits are all set: ascending, with a key beyond the buttons.
    const Case cases[] {
        { "none", {}, 414, 422, 1, 0 },
        { "hit points ascending", { { "sort", 0x105 }, { "filter", 0x201 } }, 418, 421, 0x105, 0x201 },
        { "texts", { { "sort", "x" }, { "filter", VariantMap {} } }, 414, 422, 1, 0 },
        { "a key beyond the buttons", { { "sort", 0x109 } }, 0, 421, 0x109, 0 },
        { "huge", { { "sort", 1e300 }, { "filter", -1 } }, 0, 421, -1, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the one before; an empty map plays the part of a missing setting.
        FileAsync::getInstance()->writeValueMap(kSetting, c.setting, false);
        engine::RefPtr<GuardianSortMenu> menu(GuardianSortMenu::create(kSetting, nullptr));
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->getSortValue(), c.sort);
        EXPECT_EQ(menu->getFilterValue(), c.filter);
        EXPECT_EQ(marked(menu.get(), menu->getSortMark(), { 414, 415, 416, 417, 418, 419 }), c.key);
        EXPECT_EQ(marked(menu.get(), menu->getOrderMark(), { 421, 422 }), c.direction);
        EXPECT_TRUE(menu->getSortPage()->isVisible());
        EXPECT_FALSE(menu->getFilterPage()->isVisible());
        // Button 426 stands for bit 0 of the filter, so 0x201 and -1 mark it and 0 does not.
        const bool attribute1 = button(menu.get(), 426)->getChildByTag(GuardianSortMenu::kFilterMarkTag) != nullptr;
        EXPECT_EQ(attribute1, (c.filter & 1) != 0);
    }
}

TEST_F(GuardianSortMenuTest, filterEditsSurviveTheWayBackAndConfirmingStoresBothValuesOnce)
{
    int finished = 0;
    MyScene* scene = GuardianSortMenu::scene(kSetting, [&finished] { ++finished; });
    ASSERT_TRUE(scene);
    engine::Director::getInstance()->pushScene(scene);
    step(2);
    auto* menu = findBelow<GuardianSortMenu>(runningScene(), [](GuardianSortMenu*) { return true; });
    ASSERT_TRUE(menu);
    // 416 is the third key and 421 adds the ascending bit, which together make the 0x103 expected
    // in the store.
    menu->callBackSortItem(button(menu, 416));
    menu->callBackOrderItem(button(menu, 421));
    EXPECT_EQ(marked(menu, menu->getSortMark(), { 414, 416 }), 416);
    menu->callBackFilterView();
    step(20);
    EXPECT_FALSE(menu->getSortPage()->isVisible());
    EXPECT_TRUE(menu->getFilterPage()->isVisible());
    menu->callBackFilterItem(button(menu, 443)); // rarity 1: bit 9
    // Pressing the same filter twice sets and clears its bit, leaving 0x200 from rarity alone.
    menu->callBackFilterItem(button(menu, 290)); // tribe 1: bit 5
    menu->callBackFilterItem(button(menu, 290));
    EXPECT_FALSE(button(menu, 290)->getChildByTag(GuardianSortMenu::kFilterMarkTag));
    menu->callBackSortView();
    step(20);
    EXPECT_TRUE(menu->getSortPage()->isVisible());
    EXPECT_EQ(menu->getFilterValue(), 0x200);
    EXPECT_TRUE(stored().empty()) << "nothing is stored before confirming";
    menu->callBackOk();
    // The second confirmation comes before any frame has passed, while the menu still exists. It
    // must neither store again nor call back again, hence finished == 1.
    menu->callBackOk();
    step(20);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(ServerResponse::getIVal(stored(), "sort", 0), 0x103);
    EXPECT_EQ(ServerResponse::getIVal(stored(), "filter", 0), 0x200);
    EXPECT_FALSE(findBelow<GuardianSortMenu>(runningScene(), [](GuardianSortMenu*) { return true; }));
}

TEST_F(GuardianSortMenuTest, cancellingOnTheSortPageStoresNothing)
{
    FileAsync::getInstance()->writeValueMap(kSetting, { { "sort", 0x102 }, { "filter", 3 } }, false);
    int finished = 0;
    engine::Director::getInstance()->pushScene(GuardianSortMenu::scene(kSetting, [&finished] { ++finished; }));
    step(2);
    auto* menu = findBelow<GuardianSortMenu>(runningScene(), [](GuardianSortMenu*) { return true; });
    ASSERT_TRUE(menu);
    menu->callBackSortItem(button(menu, 419));
    // Both values are changed before cancelling, so the old 0x102 and 3 in the store show that
    // neither edit leaked out.
    menu->callBackFilterItem(button(menu, 430));
    menu->callBackCancell();
    step(20);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(ServerResponse::getIVal(stored(), "sort", 0), 0x102);
    EXPECT_EQ(ServerResponse::getIVal(stored(), "filter", 0), 3);
}

} // namespace
