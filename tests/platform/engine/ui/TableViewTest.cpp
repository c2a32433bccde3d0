#include "UiTest.h"

#include "engine/ui/TableView.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <set>

using namespace engine;
using engine::ui::TableView;
using engine::ui::TableViewCell;

namespace {

// Rows of 50 points by default; each cell gets a child named after its row.
class Rows : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    Size tableCellSizeForIndex(TableView*, ssize_t idx) override
    {
        return Size(200, idx < static_cast<ssize_t>(heights.size()) ? heights[static_cast<std::size_t>(idx)] : 50);
    }
    TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) override
    {
        TableViewCell* cell = table->dequeueCell();
        if (cell) {
            ++reused;
            cell->removeAllChildren();
        } else {
            ++created;
            cell = TableViewCell::create();
        }
        Node* content = Node::create();
        content->setName("row" + std::to_string(idx) + (version ? "v" + std::to_string(version) : ""));
        cell->addChild(content);
        if (makeCell)
            makeCell(cell, idx);
        asked.push_back(idx);
        return cell;
    }
    ssize_t numberOfCellsInTableView(TableView*) override { return count; }

    void tableCellTouched(TableView*, TableViewCell* cell) override
    {
        log.push_back("touched " + std::to_string(cell->getIdx()));
    }
    void tableCellHighlight(TableView*, TableViewCell* cell) override
    {
        log.push_back("highlight " + std::to_string(cell->getIdx()));
    }
    void tableCellUnhighlight(TableView*, TableViewCell* cell) override
    {
        log.push_back("unhighlight " + std::to_string(cell->getIdx()));
    }
    void scrollViewDidScroll(ui::ScrollView*) override { ++scrolls; }

    ssize_t count = 10;
    std::vector<float> heights;
    int version = 0;
    int created = 0;
    int reused = 0;
    int scrolls = 0;
    std::vector<ssize_t> asked;
    std::vector<std::string> log;
    std::function<void(TableViewCell*, ssize_t)> makeCell;
};

std::string rowName(TableViewCell* cell)
{
    return cell && !cell->getChildren().empty() ? cell->getChildren()[0]->getName() : "";
}

class TableViewTest : public uitest::UiTest {
protected:
    // A 200 x 200 table at (60, 100) over ten rows of 50.
    TableView* makeTable(TableView::VerticalFillOrder order = TableView::VerticalFillOrder::BOTTOM_UP)
    {
        TableView* table = TableView::create(&rows, Size(200, 200));
        table->setDelegate(&rows);
        table->setPosition(60, 100);
        table->setVerticalFillOrder(order);
        table->reloadData();
        scene->addChild(table);
        return table;
    }
    std::vector<ssize_t> shown(TableView* table) const
    {
        std::vector<ssize_t> rowsShown;
        for (ssize_t i = 0; i < rows.count; ++i) {
            if (table->cellAtIndex(i))
                rowsShown.push_back(i);
        }
        return rowsShown;
    }

    Rows rows;
};

TEST_F(TableViewTest, BottomUpIsTheDefaultAndOpensShowingTheTopOfTheContent)
{
    TableView* table = TableView::create(&rows, Size(200, 200));
    EXPECT_EQ(table->getVerticalFillOrder(), TableView::VerticalFillOrder::BOTTOM_UP);
    EXPECT_EQ(table->getDirection(), ui::ScrollView::Direction::VERTICAL);
    EXPECT_EQ(table->getContentSize(), Size(200, 500));
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -300));
    // Row 0 lowest, the last row highest: the top shows rows 9 to 6.
    EXPECT_EQ(shown(table), (std::vector<ssize_t> { 6, 7, 8, 9 }));
    EXPECT_EQ(table->cellAtIndex(9)->getPosition(), Vec2(0, 450));
    EXPECT_EQ(table->cellAtIndex(6)->getPosition(), Vec2(0, 300));
    EXPECT_EQ(table->offsetFromIndex(0), Vec2(0, 0));
}

TEST_F(TableViewTest, TopDownPutsRowZeroAtTheTop)
{
    TableView* table = makeTable(TableView::VerticalFillOrder::TOP_DOWN);
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -300));
    EXPECT_EQ(shown(table), (std::vector<ssize_t> { 0, 1, 2, 3 }));
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Vec2(0, 450));
    EXPECT_EQ(table->cellAtIndex(3)->getPosition(), Vec2(0, 300));
    EXPECT_EQ(table->offsetFromIndex(9), Vec2(0, 0));
    EXPECT_EQ(rowName(table->cellAtIndex(2)), "row2");
    EXPECT_EQ(table->cellAtIndex(2)->getIdx(), 2);
}

TEST_F(TableViewTest, RowsOfDifferentHeightsAreStackedInOrder)
{
    rows.count = 3;
    rows.heights = { 30, 80, 40 };
    TableView* table = makeTable(TableView::VerticalFillOrder::TOP_DOWN);
    EXPECT_EQ(table->getContentSize(), Size(200, 150));
    // Shorter than the view: the content's top at the view's top.
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 50));
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Vec2(0, 120));
    EXPECT_EQ(table->cellAtIndex(1)->getPosition(), Vec2(0, 40));
    EXPECT_EQ(table->cellAtIndex(2)->getPosition(), Vec2(0, 0));
    EXPECT_EQ(table->indexAtContentPoint(Vec2(10, 130)), 0);
    EXPECT_EQ(table->indexAtContentPoint(Vec2(10, 50)), 1);
    EXPECT_EQ(table->indexAtContentPoint(Vec2(10, 39)), 2);
    EXPECT_EQ(table->indexAtContentPoint(Vec2(10, 200)), -1);
}

TEST_F(TableViewTest, CellsThatScrollOutAreRecycledAndDequeuedAgain)
{
    TableView* table = makeTable(TableView::VerticalFillOrder::TOP_DOWN);
    int createdAtStart = rows.created;
    TableViewCell* first = table->cellAtIndex(0);
    // Down by 120 points: rows 2 to 6 show.
    table->setContentOffset(Vec2(0, -180));
    EXPECT_EQ(shown(table), (std::vector<ssize_t> { 2, 3, 4, 5, 6 }));
    EXPECT_EQ(first->getParent(), table->getContainer());
    // Rows 0 and 1 went out, rows 4 and 5 came in: the oldest spare first.
    EXPECT_EQ(first->getIdx(), 4);
    EXPECT_EQ(rowName(first), "row4");
    table->setContentOffset(Vec2(0, 0));
    EXPECT_EQ(shown(table), (std::vector<ssize_t> { 6, 7, 8, 9 }));
    table->setContentOffset(Vec2(0, -300));
    EXPECT_EQ(shown(table), (std::vector<ssize_t> { 0, 1, 2, 3 }));
    // Never more cells than fit in the view plus one.
    EXPECT_LE(rows.created, 5);
    EXPECT_GT(rows.reused, 0);
    EXPECT_GE(rows.created, createdAtStart);
}

TEST_F(TableViewTest, DequeueGivesNothingWhenNoCellWasRecycled)
{
    TableView* table = makeTable();
    EXPECT_EQ(table->dequeueCell(), nullptr);
    // Pulled past the top: only rows 8 and 9 show, 6 and 7 are spare.
    table->setContentOffset(Vec2(0, -400));
    EXPECT_EQ(shown(table), (std::vector<ssize_t> { 8, 9 }));
    TableViewCell* spare = table->dequeueCell();
    ASSERT_NE(spare, nullptr);
    EXPECT_EQ(spare->getIdx(), -1);
    EXPECT_EQ(spare->getParent(), nullptr);
}

TEST_F(TableViewTest, AWidgetInARecycledCellKeepsItsListener)
{
    int clicks = 0;
    rows.makeCell = [&clicks](TableViewCell* cell, ssize_t) {
        if (cell->getChildByTag(7))
            return;
        ui::Widget* button = ui::Widget::create();
        button->setTag(7);
        button->setContentSize(Size(200, 50));
        button->setAnchorPoint(Vec2::ZERO);
        button->setTouchEnabled(true);
        button->addClickEventListener([&clicks](Ref*) { ++clicks; });
        cell->addChild(button);
    };
    TableView* table = makeTable(TableView::VerticalFillOrder::TOP_DOWN);
    table->setContentOffset(Vec2(0, -100));
    table->setContentOffset(Vec2(0, -300));
    step();
    tap(Vec2(100, 280));
    EXPECT_EQ(clicks, 1);
}

TEST_F(TableViewTest, ReloadShowsTheTopAgainWithTheNewRows)
{
    TableView* table = makeTable(TableView::VerticalFillOrder::TOP_DOWN);
    table->setContentOffset(Vec2(0, -100));
    rows.count = 6;
    rows.version = 1;
    table->reloadData();
    EXPECT_EQ(table->getContentSize(), Size(200, 300));
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -100));
    EXPECT_EQ(shown(table), (std::vector<ssize_t> { 0, 1, 2, 3 }));
    EXPECT_EQ(rowName(table->cellAtIndex(0)), "row0v1");
    rows.count = 0;
    table->reloadData();
    EXPECT_TRUE(shown(table).empty());
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 0u);
}

TEST_F(TableViewTest, InsertingARowKeepsTheOffsetAndShiftsTheRowsAfterIt)
{
    TableView* table = makeTable(TableView::VerticalFillOrder::TOP_DOWN);
    TableViewCell* oldOne = table->cellAtIndex(1);
    rows.count = 11;
    rows.version = 1;
    table->insertCellAtIndex(1);
    EXPECT_EQ(table->getContentSize(), Size(200, 550));
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -300));
    // The content grew by a row at the top end: the view now shows rows 1 to 4.
    EXPECT_EQ(oldOne->getIdx(), 2);
    EXPECT_EQ(table->cellAtIndex(2), oldOne);
    EXPECT_EQ(rowName(table->cellAtIndex(1)), "row1v1");
    EXPECT_EQ(table->cellAtIndex(1)->getPosition(), Vec2(0, 450));
    EXPECT_EQ(oldOne->getPosition(), Vec2(0, 400));
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
    EXPECT_EQ(shown(table), (std::vector<ssize_t> { 1, 2, 3, 4 }));
}

TEST_F(TableViewTest, AppendingRowsAndMovingTheOffsetDownKeepsWhatShows)
{
    // How the kit's list appends without a jump: insert from the last new row
    // down, then move the offset down by the new rows' height.
    TableView* table = makeTable(TableView::VerticalFillOrder::TOP_DOWN);
    table->setContentOffset(Vec2(0, -150));
    std::vector<ssize_t> before = shown(table);
    Vec2 screenOfRow3 = table->cellAtIndex(3)->convertToWorldSpace(Vec2::ZERO);
    Vec2 offset = table->getContentOffset();
    rows.count = 20;
    for (ssize_t i = 19; i >= 10; --i)
        table->insertCellAtIndex(i);
    table->setContentOffset(offset - Vec2(0, 10 * 50));
    EXPECT_EQ(table->getContentSize(), Size(200, 1000));
    EXPECT_EQ(shown(table), before);
    EXPECT_EQ(table->cellAtIndex(3)->convertToWorldSpace(Vec2::ZERO), screenOfRow3);
}

TEST_F(TableViewTest, UpdatingARowAsksTheDataSourceForItAgain)
{
    TableView* table = makeTable(TableView::VerticalFillOrder::TOP_DOWN);
    rows.version = 2;
    rows.asked.clear();
    table->updateCellAtIndex(2);
    EXPECT_EQ(rows.asked, (std::vector<ssize_t> { 2 }));
    EXPECT_EQ(rowName(table->cellAtIndex(2)), "row2v2");
    EXPECT_EQ(table->cellAtIndex(2)->getPosition(), Vec2(0, 350));
    EXPECT_EQ(rowName(table->cellAtIndex(1)), "row1");
    // A row out of sight is built when it scrolls in.
    table->updateCellAtIndex(8);
    table->updateCellAtIndex(42);
    EXPECT_EQ(rows.asked, (std::vector<ssize_t> { 2 }));
}

TEST_F(TableViewTest, ATapOnARowTellsTheDelegate)
{
    makeTable(TableView::VerticalFillOrder::TOP_DOWN);
    // Row 0 spans y 250 to 300 on screen, row 1 200 to 250.
    tap(Vec2(100, 260));
    tap(Vec2(100, 210));
    EXPECT_EQ(rows.log,
        (std::vector<std::string> {
            "highlight 0", "unhighlight 0", "touched 0", "highlight 1", "unhighlight 1", "touched 1" }));
}

TEST_F(TableViewTest, ADragIsNotATap)
{
    TableView* table = makeTable(TableView::VerticalFillOrder::TOP_DOWN);
    touchBegan(1, Vec2(100, 260));
    touchMoved(1, Vec2(100, 270));
    EXPECT_TRUE(table->isDragging());
    EXPECT_TRUE(table->isTouchMoved());
    touchMoved(1, Vec2(100, 290));
    touchEnded(1, Vec2(100, 290));
    EXPECT_EQ(rows.log, (std::vector<std::string> { "highlight 0", "unhighlight 0" }));
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -280));
    EXPECT_FALSE(table->isDragging());
    // A small move under the threshold is still a tap.
    rows.log.clear();
    step(120);
    touchBegan(1, Vec2(100, 260));
    touchMoved(1, Vec2(100, 263));
    touchEnded(1, Vec2(100, 263));
    ASSERT_EQ(rows.log.size(), 3u);
    EXPECT_EQ(rows.log[2].substr(0, 7), "touched");
}

TEST_F(TableViewTest, ATableBehindANonSwallowingButtonStillScrolls)
{
    int clicks = 0;
    bool swallow = false;
    rows.makeCell = [&](TableViewCell* cell, ssize_t) {
        if (cell->getChildByTag(7))
            return;
        ui::Widget* button = ui::Widget::create();
        button->setTag(7);
        button->setContentSize(Size(200, 50));
        button->setAnchorPoint(Vec2::ZERO);
        button->setTouchEnabled(true);
        button->setSwallowTouches(swallow);
        button->addClickEventListener([&clicks](Ref*) { ++clicks; });
        cell->addChild(button);
    };
    TableView* table = makeTable(TableView::VerticalFillOrder::TOP_DOWN);
    step();
    drag(1, Vec2(100, 210), Vec2(100, 250), 4, false);
    EXPECT_TRUE(table->isTouchMoved());
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -270));
    // The row moved with the finger, which is still on its button: the
    // button reports its end (kit code tells a drag from a tap by distance).
    touchEnded(1, Vec2(100, 250));
    EXPECT_EQ(clicks, 1);
    step(120);

    // Swallowing buttons keep the touch from the table.
    swallow = true;
    table->reloadData();
    drag(1, Vec2(100, 205), Vec2(100, 245), 4, false);
    EXPECT_FALSE(table->isDragging());
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -300));
    touchEnded(1, Vec2(100, 245));
    EXPECT_EQ(clicks, 2);
}

TEST_F(TableViewTest, AnimatedOffsetsMoveTheRowsOverTheDuration)
{
    TableView* table = makeTable(TableView::VerticalFillOrder::TOP_DOWN);
    int before = rows.scrolls;
    table->setContentOffsetInDuration(Vec2(0, 0), 0.25f);
    step(15);
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(rows.scrolls - before, 15);
    EXPECT_EQ(shown(table), (std::vector<ssize_t> { 6, 7, 8, 9 }));
    table->setContentOffset(Vec2(0, -300), true);
    step(10);
    EXPECT_EQ(shown(table), (std::vector<ssize_t> { 0, 1, 2, 3 }));
}

TEST_F(TableViewTest, TouchCanBeSwitchedOffAndOnAroundADrag)
{
    TableView* table = makeTable(TableView::VerticalFillOrder::TOP_DOWN);
    table->setTouchEnabled(false);
    drag(1, Vec2(100, 210), Vec2(100, 250));
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -300));
    EXPECT_TRUE(rows.log.empty());
    table->setTouchEnabled(true);
    drag(1, Vec2(100, 210), Vec2(100, 250), 4, false);
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -270));
    touchEnded(1, Vec2(100, 250));
}

TEST_F(TableViewTest, RemovingARowShiftsTheRowsAfterIt)
{
    TableView* table = makeTable(TableView::VerticalFillOrder::TOP_DOWN);
    TableViewCell* third = table->cellAtIndex(2);
    rows.count = 9;
    table->removeCellAtIndex(1);
    EXPECT_EQ(table->cellAtIndex(1), third);
    EXPECT_EQ(third->getIdx(), 1);
    EXPECT_EQ(table->getContentSize(), Size(200, 450));
}

TEST_F(TableViewTest, TheDumpShowsCellIndexes)
{
    rows.count = 1;
    TableView* table = makeTable();
    std::string dump = table->dump();
    EXPECT_NE(dump.find("TableView "), std::string::npos);
    EXPECT_NE(dump.find("TableViewCell pos=(0,0) size=0x0 anchor=(0,0) idx=0"), std::string::npos) << dump;
}

} // namespace
