// The list of every screen: rows built on demand, appending without a jump,
// scrolling a row to the top, the sampled move and end notices and the bar.

#include "ui/KitTest.h"

#include "ui/GeneralTable.h"
#include "ui/MyTableViewLayer.h"
#include "ui/ScrollBar.h"

#include "engine/ProgressTimer.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Cell = MyTableViewLayer::MyTableViewCell;
using engine::Size;
using engine::Vec2;

// Exactly four 50-point rows fit in the 200-point height. A list of n such rows therefore shows
// its top at offset 200 - 50n, which the expected offsets below build on.
constexpr Size kView { 300, 200 };

// Rows of 50 points, named by their index.
std::vector<Cell> rows(int count, float height = 50)
{
    std::vector<Cell> cells;
    for (int i = 0; i < count; ++i)
        cells.push_back({ Size(300, height), [height](int idx) {
                             // The builder runs whenever the table wants the row, after rows() has
                             // returned, so it holds its own copy of the height.
                             engine::Node* node = engine::Node::create();
                             node->setContentSize(Size(300, height));
                             // The name is made from the index passed in at build time, not from
                             // the loop's i, so a row carries the place it was built for in the
                             // whole list.
                             node->setName("row" + std::to_string(idx));
                             return node;
                         } });
    return cells;
}

class MyTableViewLayerTest : public kittest::KitTest {
protected:
    // With the list at y 100 and a view 200 high, the visible area spans y 100 to 300 in the
    // scene. Touch points and world positions in the tests rely on that.
    MyTableViewLayer* addList(int count)
    {
        MyTableViewLayer* list = MyTableViewLayer::create(kView, rows(count));
        list->setPosition(10, 100);
        scene->addChild(list);
        return list;
    }
    // Returns null both when the table has no cell for the index and when the cell holds a row
    // built for another index. A cell that kept an old row would therefore not pass as the wanted
    // one.
    static engine::Node* rowNode(MyTableViewLayer* list, int idx)
    {
        engine::ui::TableViewCell* cell = list->getTableView()->cellAtIndex(idx);
        if (!cell)
            return nullptr;
        engine::Node* container = cell->getChildByTag(MyTableViewLayer::kRowTag);
        return container ? container->getChildByName("row" + std::to_string(idx)) : nullptr;
    }
    // The node's own origin is its lower left corner, so the top edge of a row is this y plus its
    // height.
    static Vec2 worldOf(engine::Node* node) { return node->convertToWorldSpace(Vec2::ZERO); }
};

TEST_F(MyTableViewLayerTest, SizesOffsetsAndReloads)
{
    MyTableViewLayer* empty = addList(0);
    empty->reload(false);
    EXPECT_EQ(empty->getAllCellHight(), 0);

    MyTableViewLayer* list = addList(10);
    // The two indexes lie just outside the valid range 0 to 9, one at each end.
    for (ssize_t idx : { ssize_t(-1), ssize_t(10) })
        EXPECT_EQ(list->tableCellSizeForIndex(list->getTableView(), idx), Size::ZERO) << idx;
    EXPECT_EQ(list->getAllCellHight(), 500);
    // Ten rows make 500 points. The top of the content meets the top of the view at 200 - 500 =
    // -300.
    engine::ui::TableView* table = list->getTableView();
    // The top shows first.
    EXPECT_EQ(table->getContentOffset().y, -300);
    ASSERT_NE(rowNode(list, 0), nullptr);

    // Row 9 has its top edge 500 - 9 * 50 = 50 above the content's bottom, so the offset becomes
    // 200 - 50 = 150. That is past the resting end at 0: the call does not clamp it.
    list->setContentOffsetFromIdx(9, 0);
    EXPECT_EQ(table->getContentOffset().y, 150);
    // Row 4 has its top edge at 500 - 200 = 300, which gives 200 - 300 = -100.
    list->setContentOffsetFromIdx(4, 0);
    EXPECT_EQ(table->getContentOffset().y, -100);
    const Vec2 shown = worldOf(rowNode(list, 4));
    EXPECT_FLOAT_EQ(shown.y + 50, 100 + kView.height);

    // True keeps the offset the list had, false goes back to the top row.
    list->reload(true);
    EXPECT_EQ(table->getContentOffset().y, -100);
    list->reload(false);
    EXPECT_EQ(table->getContentOffset().y, -300);
}

TEST_F(MyTableViewLayerTest, ARowTakesTheHeightItsBuilderMade)
{
    std::vector<Cell> cells = rows(3);
    // Only the builder is swapped. The size stored in the cell still says 50, so the 80 expected
    // below can only come from the node that was built.
    cells[1].builder = [](int) {
        engine::Node* node = engine::Node::create();
        node->setContentSize(Size(300, 80));
        return node;
    };
    MyTableViewLayer* list = MyTableViewLayer::create(kView, cells);
    scene->addChild(list);
    EXPECT_EQ(list->tableCellSizeForIndex(list->getTableView(), 1), Size(300, 80));
    // 50 + 80 + 50.
    EXPECT_EQ(list->getAllCellHight(), 180);
}

TEST_F(MyTableViewLayerTest, AppendingKeepsTheVisibleRowsStill)
{
    MyTableViewLayer* list = addList(20);
    // Row 8 has its top at 1000 - 400 = 600 in the content, so the offset is -400 and rows 8 to 11
    // fill the view.
    list->setContentOffsetFromIdx(8, 0);
    step();
    std::vector<Vec2> before;
    for (int idx = 8; idx < 12; ++idx) {
        ASSERT_NE(rowNode(list, idx), nullptr) << idx;
        before.push_back(worldOf(rowNode(list, idx)));
    }
    // Content grows at its bottom end, where offsets are measured from. Ten more rows add 500
    // points, so the offset has to drop by 500, from -400 to -900, for the visible rows to stay
    // put. Both overloads are used, 9 rows and then 1.
    list->pushbackCellData(rows(9));
    list->pushbackCellData(rows(1)[0]);
    step();
    EXPECT_EQ(list->numberOfCellsInTableView(list->getTableView()), 30);
    for (int idx = 8; idx < 12; ++idx) {
        ASSERT_NE(rowNode(list, idx), nullptr) << idx;
        EXPECT_EQ(worldOf(rowNode(list, idx)), before[static_cast<std::size_t>(idx - 8)]) << idx;
    }
    EXPECT_EQ(list->getAllCellHight(), 1500);
}

TEST_F(MyTableViewLayerTest, AFlingReportsEveryTenthOfASecondThenEndsOnce)
{
    MyTableViewLayer* list = addList(200);
    std::vector<float> moves;
    std::vector<int> moveFrames;
    int ends = 0;
    int frame = 0;
    // The frame counter goes up after each step, so a notice is stamped with the number of frames
    // finished before it. Only differences between stamps are compared.
    list->setOnScrollMove([&](engine::ui::TableView*, float distance) {
        moves.push_back(distance);
        moveFrames.push_back(frame);
    });
    list->setOnScrollEnd([&](engine::ui::TableView*) { ++ends; });
    // Twelve frames cover two sampling periods of six, enough to show that a resting list reports
    // nothing.
    step(12);
    EXPECT_TRUE(moves.empty());

    // A quick upward drag, released mid-move: the list flings on.
    const float startY = list->getTableView()->getContentOffset().y;
    // The point lies inside the list, and the drag ends at y 270, still below its top edge at 300.
    const Vec2 from(160, 150);
    touchBegan(1, from);
    for (int i = 1; i <= 4; ++i) {
        touchMoved(1, from + Vec2(0, 30.0f * i));
        step();
        ++frame;
    }
    touchEnded(1, from + Vec2(0, 120));
    // Ten seconds at 60 frames each leave the fling time to run out, so a second end notice would
    // be counted too.
    for (int i = 0; i < 600; ++i) {
        step();
        ++frame;
    }
    ASSERT_GE(moves.size(), 3u);
    for (std::size_t i = 1; i < moveFrames.size(); ++i)
        EXPECT_EQ(moveFrames[i] - moveFrames[i - 1], 6) << i;
    // The distances add up to the whole way the list went.
    float reported = 0;
    for (float distance : moves)
        reported += distance;
    EXPECT_NEAR(reported, list->getTableView()->getContentOffset().y - startY, 0.01);
    // The finger moved 120 points, so anything above that was travelled after the release.
    EXPECT_GT(reported, 120);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(list->isScroll());
}

TEST_F(MyTableViewLayerTest, TheBarFollowsTheOffsetAndStaysFullOverAShortList)
{
    MyTableViewLayer* shortList = addList(3);
    shortList->enableScrollBar(true, 4);
    shortList->enableScrollBar(true, 4);
    ASSERT_NE(shortList->getScrollBarNode(), nullptr);
    // The gap of 4 is added to the list's width, 300 + 4, and the bar is centred on half the view
    // height.
    EXPECT_EQ(shortList->getScrollBarNode()->getPosition(), Vec2(304, 100));
    auto* shortBar = dynamic_cast<ScrollBar*>(shortList->getScrollBarNode()->getChildren().front());
    ASSERT_NE(shortBar, nullptr);
    // Three rows make 150 points in a 200-point view. The share is capped at 100 rather than 133.
    EXPECT_EQ(shortBar->getPercentage(), 100);
    const Vec2 still = shortBar->getPosition();
    shortList->getTableView()->setContentOffset(Vec2(0, 20));
    step();
    EXPECT_EQ(shortBar->getPosition(), still);

    MyTableViewLayer* list = addList(8);
    list->enableScrollBar(true, 0);
    auto* bar = dynamic_cast<ScrollBar*>(list->getScrollBarNode()->getChildren().front());
    ASSERT_NE(bar, nullptr);
    // 200 visible points of 400 are half.
    EXPECT_FLOAT_EQ(bar->getPercentage(), 50);
    step();
    const float height = bar->getContentSize().height;
    // The list is at its top, so the half-length bar is raised by the whole free half of its
    // track. Offset 0, the bottom end of the content, brings it down to 0.
    EXPECT_FLOAT_EQ(bar->getPositionY(), height / 2);
    list->getTableView()->setContentOffset(Vec2(0, 0));
    step();
    EXPECT_FLOAT_EQ(bar->getPositionY(), 0);

    list->enableScrollBar(false, 0);
    EXPECT_EQ(list->getScrollBarNode(), nullptr);
    list->enableScrollBar(true, 0);
    EXPECT_NE(list->getScrollBarNode(), nullptr);
}

} // namespace

namespace {

TEST_F(MyTableViewLayerTest, TheGeneralTableServesEmptyRowsAndNotesATap)
{
    GeneralTable source;
    EXPECT_EQ(source.numberOfCellsInTableView(nullptr), 0);
    EXPECT_EQ(source.cellSizeForTable(nullptr), Size::ZERO);
    EXPECT_FALSE(source.getTouchedFlg());
    source.setCellSize(Size(300, 40));
    source.setCellCount(3);
    engine::ui::TableView* table = engine::ui::TableView::create(&source, kView);
    // The table is created with the data source alone. The tap is noted only if the same object is
    // its delegate as well.
    table->setDelegate(&source);
    table->setPosition(10, 100);
    scene->addChild(table);
    table->reloadData();
    engine::ui::TableViewCell* cell = table->cellAtIndex(0);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->getChildren().empty());
    // The middle of a 300 by 40 cell. Press and release at one point make it a tap and not a drag.
    const Vec2 at = cell->convertToWorldSpace(Vec2(150, 20));
    touchBegan(1, at);
    touchEnded(1, at);
    EXPECT_TRUE(source.getTouchedFlg());
}

} // namespace
