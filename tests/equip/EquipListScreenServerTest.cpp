// The equipment list: the count labels per tab, rows of five, the marks, a
// tap opening the pager from the tapped item in the list's order, and the
// return from the pager keeping the scroll position.

#include "equip/EquipScreensTestEnv.h"

#include "equip/screens/EquipListScene.h"
#include "reward/screens/ItemDetailListView.h"

#include "ui/MyScene.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/layout/LayoutLookup.h"

#include <gtest/gtest.h>

namespace {

// Puts the equipment list on the screen as the root scene and calls its handlers directly, so a
// tab change or a tap takes effect without simulated touch input. Labels, cell counts and scroll
// offsets are then read back from the same list node.
class EquipListScreenServerTest : public equiptest::EquipScreensTestEnv {
protected:
    EquipListScene* showList()
    {
        MyScene* scene = EquipListScene::scene();
        // EXPECT_TRUE records a failure but does not stop, so the tests check the returned list
        // with ASSERT_TRUE before using it.
        EXPECT_TRUE(scene);
        engine::Director::getInstance()->replaceRootScene(scene);
        step(2);
        return childOf<EquipListScene>(scene);
    }
};

TEST_F(EquipListScreenServerTest, TheCountsRowsAndMarksFollowTheTab)
{
    EquipListScene* list = showList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->getCountLabel()->getString(), "通常数 [6/6]");
    EXPECT_EQ(list->numberOfCellsInTableView(list->getTable()), 2) << "6 items: a second row of one";
    EXPECT_EQ(list->markOf(11), 1) << "the worn main sword";
    EXPECT_EQ(list->markOf(13), 0);
    list->tabTouchEvent(2);
    EXPECT_EQ(list->getCountLabel()->getString(), "おしゃれ数 [0/0]");
    EXPECT_EQ(list->numberOfCellsInTableView(list->getTable()), 0);
    // The row count is the item count divided by five and rounded up: 5 items fill one row, 6 need
    // a second, 11 a third, and none give no row.
    const std::pair<std::int32_t, std::size_t> rows[] = { { 0, 0 }, { 1, 1 }, { 5, 1 }, { 6, 2 }, { 10, 2 }, { 11, 3 } };
    for (const auto& [items, expected] : rows)
        EXPECT_EQ(EquipListScene::getCellNum(items), expected) << items;
}

TEST_F(EquipListScreenServerTest, TheOwnedCountStandsClearOfTheTabs)
{
    EquipListScene* list = showList();
    ASSERT_TRUE(list);
    // The label and the tabs may hang under different parents, so both corners are converted to
    // world space before the boxes are compared.
    const auto worldBox = [](const engine::Node* node) {
        const engine::Vec2 low = node->convertToWorldSpace({ 0, 0 });
        const engine::Vec2 high = node->convertToWorldSpace({ node->getContentSize().width, node->getContentSize().height });
        return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
    };
    const engine::Node* owned = engine::layout::findNodeByName(list, "owned");
    ASSERT_TRUE(owned);
    for (const char* tab : { "tab_equip", "tab_foppery" }) {
        const engine::Node* button = engine::layout::findNodeByName(list, tab);
        ASSERT_TRUE(button) << tab;
        EXPECT_FALSE(worldBox(owned).intersectsRect(worldBox(button)))
            << tab << "'s foot at " << worldBox(button).getMinY() << ", the count's top at " << worldBox(owned).getMaxY();
    }
}

TEST_F(EquipListScreenServerTest, ATapOpensThePagerAtTheTappedItemAndTheListKeepsItsPlace)
{
    EquipListScene* list = showList();
    ASSERT_TRUE(list);
    // Rows count from zero, so row 1 starts with the sixth item, whose touch node carries the
    // value 6.
    engine::ui::TableViewCell* row = list->tableCellAtIndex(list->getTable(), 1);
    ASSERT_TRUE(row);
    ASSERT_FALSE(row->getChildren().empty());
    engine::Node* sixth = row->getChildren().front();
    auto* touch = dynamic_cast<TouchNode*>(sixth->getChildByName(TouchNode::kName));
    ASSERT_TRUE(touch);
    EXPECT_EQ(touch->getValue().asInt(), 6);
    // The offset is taken before the tap. After the pager is popped the return handler is called
    // by hand, and the offset must match exactly, so a table rebuilt from its top would show here.
    const float offset = list->getTable()->getContentOffset().y;
    list->callbackEquipSelect(sixth);
    step(2);
    auto* pager = dynamic_cast<MyScene*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_TRUE(pager);
    EXPECT_EQ(pager->getName(), "ItemDetailListView");
    engine::Director::getInstance()->popScene();
    step(3);
    list->callBackDetailInit();
    EXPECT_EQ(list->getTable()->getContentOffset().y, offset);
}

} // namespace
