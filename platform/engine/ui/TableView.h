#pragma once

#include "engine/RefPtr.h"
#include "engine/ui/ScrollView.h"

#include <map>
#include <sys/types.h>
#include <vector>

namespace engine::ui {

class TableView;

// A row of a table view. Its index is set by the table; -1 while it is not
// in use.
class TableViewCell : public Node {
public:
    ENGINE_CREATE_FUNC(TableViewCell)

    ssize_t getIdx() const { return m_idx; }
    void setIdx(ssize_t idx) { m_idx = idx; }
    // Back to no index (the table does it when it recycles the cell).
    virtual void reset() { m_idx = -1; }

protected:
    TableViewCell() = default;
    const char* getDumpKind() const override { return "TableViewCell"; }
    void describe(DumpLine& line) const override;

private:
    ssize_t m_idx { -1 };
};

// Where the rows come from. Not owned by the table.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    // The size of one row; by default every row has `cellSizeForTable`.
    virtual Size tableCellSizeForIndex(TableView* table, ssize_t idx)
    {
        (void)idx;
        return cellSizeForTable(table);
    }
    virtual Size cellSizeForTable(TableView* table)
    {
        (void)table;
        return Size::ZERO;
    }
    // A cell for the row, usually taken from `dequeueCell` and refilled.
    virtual TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) = 0;
    virtual ssize_t numberOfCellsInTableView(TableView* table) = 0;
};

// Told about taps on rows, besides the scroll view's notifications.
class TableViewDelegate : public ScrollViewDelegate {
public:
    // A touch that came down on the row and ended there without scrolling.
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    virtual void tableCellHighlight(TableView* table, TableViewCell* cell)
    {
        (void)table;
        (void)cell;
    }
    virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell)
    {
        (void)table;
        (void)cell;
    }
    virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell)
    {
        (void)table;
        (void)cell;
    }
};

// A scroll view that shows rows from a data source, creating only the rows
// that are visible and recycling those that scroll out. Rows follow each
// other along the direction (vertical by default) at the sizes the data
// source gives; the content is their sum along it and the view size across.
// After every change of the offset each newly visible row is asked for
// (tableCellAtIndex) and placed; rows out of sight leave the container
// without clean-up (widgets in a recycled cell keep their listeners) for
// dequeueCell. A tap that began and ends on a row (one that did not start
// scrolling) tells tableCellTouched between highlight and unhighlight; a
// drag unhighlights.
class TableView : public ScrollView {
public:
    enum class VerticalFillOrder { TOP_DOWN, BOTTOM_UP };

    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize, Node* container);

    void setDataSource(TableViewDataSource* dataSource) { m_dataSource = dataSource; }
    TableViewDataSource* getDataSource() const { return m_dataSource; }
    // The delegate gets the scroll view's notifications too.
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getDelegate() const { return m_tableDelegate; }

    // BOTTOM_UP (the default) puts row 0 lowest, TOP_DOWN at the top; a
    // horizontal table has row 0 at the left.
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return m_fillOrder; }

    // Recycles every shown cell, measures the rows again and shows the start
    // of the content (the top, offset y = minContainerOffset().y; or the
    // left end).
    void reloadData();
    // The data source already counts the new row; the offset stays.
    void insertCellAtIndex(ssize_t idx);
    // After the row changed; the offset stays.
    void updateCellAtIndex(ssize_t idx);
    // The data source no longer counts the row.
    void removeCellAtIndex(ssize_t idx);
    // A recycled cell (oldest first), or nullptr; the caller refills it.
    TableViewCell* dequeueCell();
    // The cell shown for the row, or nullptr.
    TableViewCell* cellAtIndex(ssize_t idx) const;
    // The row at a point of the container; -1 outside every row.
    ssize_t indexAtContentPoint(const Vec2& point) const;
    // The lower-left corner of a row in the container.
    Vec2 offsetFromIndex(ssize_t idx) const;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    ~TableView() override;

protected:
    TableView() = default;
    bool initWithViewSize(const Size& viewSize, Node* container) override;
    const char* getDumpKind() const override { return "TableView"; }

    void onScrolled() override;

private:
    ssize_t cellCount() const;
    void measureRows();
    void updateContentSize();
    void placeCell(TableViewCell* cell, ssize_t idx);
    void recycle(TableViewCell* cell);
    void showCell(ssize_t idx);
    void layoutVisibleCells();
    // Along the direction: distance from the start of the content (the top of
    // a top-down table, the bottom of a bottom-up one, the left end).
    float startOfRow(ssize_t idx) const;
    float rowLength(ssize_t idx) const;

    TableViewDataSource* m_dataSource { nullptr };
    TableViewDelegate* m_tableDelegate { nullptr };
    VerticalFillOrder m_fillOrder { VerticalFillOrder::BOTTOM_UP };
    // m_rowStarts[i] = the total length of the rows before i; one more entry
    // than rows.
    std::vector<float> m_rowStarts;
    std::map<ssize_t, RefPtr<TableViewCell>> m_cellsUsed;
    std::vector<RefPtr<TableViewCell>> m_cellsFreed;
    RefPtr<TableViewCell> m_touchedCell;
    bool m_layingOut { false };
};

} // namespace engine::ui
