/*
 * Shows a long list of rows by keeping cells only for the ones in view. Measuring turns the data
 * source's row sizes into running start positions, and placing, hit testing and layout all read
 * that table. Each offset change arrives through `onScrolled`, which recycles cells that left the
 * view into a pool and asks the data source for cells of newly visible rows. The touch handlers
 * wrap those of the scroll view to turn an unmoved one-finger touch on a cell into a tap. Changes
 * to the data need a reload, or the matching insert, remove or update call, to be picked up.
 */
#include "engine/ui/TableView.h"

#include "engine/DumpLine.h"
#include "engine/Touch.h"

#include <algorithm>

namespace engine::ui {

void TableViewCell::describe(DumpLine& line) const
{
    Node::describe(line);
    line.add("idx", static_cast<int>(m_idx));
}

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize)
{
    return create(dataSource, viewSize, nullptr);
}

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize, Node* container)
{
    auto* table = new TableView();
    // Set before the initialisation, because that already reloads and so asks the data source for
    // its rows.
    table->m_dataSource = dataSource;
    return autoreleaseIfInitialised(table, table->initWithViewSize(viewSize, container));
}

bool TableView::initWithViewSize(const Size& viewSize, Node* container)
{
    if (!ScrollView::initWithViewSize(viewSize, container))
        return false;
    // Must precede the reload: measuring, content size and start offset all depend on the
    // direction.
    setDirection(Direction::VERTICAL);
    reloadData();
    return true;
}

TableView::~TableView() = default;

// Two pointers to one delegate: the base's gets the scroll and zoom reports, the table's the cell
// reports. The base setter is not virtual, so a call through a ScrollView pointer changes only the
// first.
void TableView::setDelegate(TableViewDelegate* delegate)
{
    m_tableDelegate = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(VerticalFillOrder order)
{
    if (order == m_fillOrder)
        return;
    m_fillOrder = order;
    if (m_dataSource)
        reloadData();
}

ssize_t TableView::cellCount() const
{
    if (!m_dataSource)
        return 0;
    // Asked afresh on every call, never cached. A negative answer counts as 0, which also keeps
    // the cast to an unsigned size in `measureRows` in range.
    return std::max<ssize_t>(0, m_dataSource->numberOfCellsInTableView(const_cast<TableView*>(this)));
}

// Builds one more entry than there are rows, the last being the total length: heights 50, 30, 20
// give 0, 50, 80, 100. The sizes are taken along the current direction, so changing the direction
// calls for a new measure.
void TableView::measureRows()
{
    ssize_t count = cellCount();
    m_rowStarts.assign(1, 0);
    m_rowStarts.reserve(static_cast<std::size_t>(count) + 1);
    float total = 0;
    for (ssize_t i = 0; i < count; ++i) {
        Size size = m_dataSource->tableCellSizeForIndex(this, i);
        total += getDirection() == Direction::HORIZONTAL ? size.width : size.height;
        m_rowStarts.push_back(total);
    }
}

float TableView::startOfRow(ssize_t idx) const
{
    return m_rowStarts[static_cast<std::size_t>(idx)];
}

float TableView::rowLength(ssize_t idx) const
{
    return m_rowStarts[static_cast<std::size_t>(idx) + 1] - m_rowStarts[static_cast<std::size_t>(idx)];
}

void TableView::updateContentSize()
{
    float total = m_rowStarts.empty() ? 0 : m_rowStarts.back();
    Size view = getViewSize();
    if (getDirection() == Direction::HORIZONTAL)
        setContentSize(Size(total, view.height));
    else
        setContentSize(Size(view.width, total));
}

Vec2 TableView::offsetFromIndex(ssize_t idx) const
{
    if (idx < 0 || static_cast<std::size_t>(idx) + 1 >= m_rowStarts.size())
        return Vec2::ZERO;
    if (getDirection() == Direction::HORIZONTAL)
        return { startOfRow(idx), 0 };
    // Rows are counted from the top but positions from the container's bottom, so the row's far
    // end is subtracted. With heights 50, 30, 20, row 1 lies at 100 - 50 - 30 = 20.
    if (m_fillOrder == VerticalFillOrder::TOP_DOWN)
        return { 0, m_rowStarts.back() - startOfRow(idx) - rowLength(idx) };
    return { 0, startOfRow(idx) };
}

ssize_t TableView::indexAtContentPoint(const Vec2& point) const
{
    if (m_rowStarts.size() < 2)
        return -1;
    float total = m_rowStarts.back();
    float along;
    if (getDirection() == Direction::HORIZONTAL)
        along = point.x;
    else if (m_fillOrder == VerticalFillOrder::TOP_DOWN)
        along = total - point.y;
    else
        along = point.y;
    if (along < 0 || along >= total)
        return -1;
    // The first start beyond the point belongs to the next row, hence the minus one. With starts
    // 0, 50, 80, 100, a point at 50 finds 80 at position 2 and gives row 1. Rows of zero length
    // are passed over.
    auto after = std::upper_bound(m_rowStarts.begin(), m_rowStarts.end(), along);
    return static_cast<ssize_t>(after - m_rowStarts.begin()) - 1;
}

TableViewCell* TableView::cellAtIndex(ssize_t idx) const
{
    auto found = m_cellsUsed.find(idx);
    return found == m_cellsUsed.end() ? nullptr : found->second.get();
}

TableViewCell* TableView::dequeueCell()
{
    if (m_cellsFreed.empty())
        return nullptr;
    TableViewCell* cell = m_cellsFreed.front().get();
    // Erasing the pool entry drops the pool's reference, so this one, released later by the
    // autorelease pool, keeps the cell alive for the caller to use or retain.
    cell->retain();
    cell->autorelease();
    m_cellsFreed.erase(m_cellsFreed.begin());
    return cell;
}

void TableView::recycle(TableViewCell* cell)
{
    // The map may hold the last other reference, and the cell is still needed after its entry is
    // erased.
    RefPtr<TableViewCell> keep(cell);
    if (m_tableDelegate)
        m_tableDelegate->tableCellWillRecycle(this, cell);
    // The entry is erased only if it is this very cell, since the index may by now belong to
    // another one.
    auto found = m_cellsUsed.find(cell->getIdx());
    if (found != m_cellsUsed.end() && found->second == cell)
        m_cellsUsed.erase(found);
    // Forgotten so that the end of a touch cannot report a tap on a cell that has gone back to the
    // pool.
    if (m_touchedCell == cell)
        m_touchedCell = nullptr;
    cell->reset();
    if (cell->getParent())
        cell->removeFromParentAndCleanup(false);
    m_cellsFreed.push_back(keep);
}

void TableView::placeCell(TableViewCell* cell, ssize_t idx)
{
    cell->setIdx(idx);
    cell->setIgnoreAnchorPointForPosition(false);
    cell->setAnchorPoint(Vec2::ZERO);
    cell->setPosition(offsetFromIndex(idx));
}

// Takes whatever cell the data source returns, be it new, dequeued, still pooled or in use for
// another row, and leaves it in exactly one place: the used map under `idx`. A null cell leaves
// the row empty, and the next layout asks again.
void TableView::showCell(ssize_t idx)
{
    TableViewCell* cell = m_dataSource->tableCellAtIndex(this, idx);
    if (!cell)
        return;
    RefPtr<TableViewCell> keep(cell);
    // A cell handed back without dequeueing, or still shown for another row.
    std::erase(m_cellsFreed, keep);
    for (auto it = m_cellsUsed.begin(); it != m_cellsUsed.end(); ++it) {
        if (it->second == cell) {
            m_cellsUsed.erase(it);
            break;
        }
    }
    if (auto old = m_cellsUsed.find(idx); old != m_cellsUsed.end())
        recycle(old->second.get());
    placeCell(cell, idx);
    if (cell->getParent() != getContainer()) {
        if (cell->getParent())
            cell->removeFromParentAndCleanup(false);
        getContainer()->addChild(cell);
    }
    m_cellsUsed[idx] = keep;
}

void TableView::layoutVisibleCells()
{
    // Delegate and data source calls made below may move the content and come back here through
    // `onScrolled`. Such nested calls return at once, so the cell map is not changed in the middle
    // of a pass.
    if (m_layingOut || !getContainer())
        return;
    m_layingOut = true;
    RefPtr<TableView> keep(this);
    // Rows measured at the last reload, and still counted by the data source.
    ssize_t count = std::min(static_cast<ssize_t>(m_rowStarts.size()) - 1, cellCount());
    if (!m_dataSource || count <= 0) {
        while (!m_cellsUsed.empty())
            recycle(m_cellsUsed.begin()->second.get());
        m_layingOut = false;
        return;
    }
    // The visible stretch of the container, along the direction.
    Vec2 offset = getContentOffset();
    Size view = getViewSize();
    float total = m_rowStarts.back();
    float low, high;
    if (getDirection() == Direction::HORIZONTAL) {
        float scale = getContainer()->getScaleX();
        // The offset is in view units and the row starts in container units, hence the division.
        // Offset -300, scale 2 and a view 200 wide give the stretch 150 to 250.
        low = -offset.x / scale;
        high = (view.width - offset.x) / scale;
    } else {
        float scale = getContainer()->getScaleY();
        float bottom = -offset.y / scale;
        float top = (view.height - offset.y) / scale;
        if (m_fillOrder == VerticalFillOrder::TOP_DOWN) {
            // Flipped to distances from the top, to match the row starts. With total 1000, view
            // 200 and offset -800 at scale 1, bottom is 800 and top 1000, so the stretch is 0 to
            // 200: the first rows.
            low = total - top;
            high = total - bottom;
        } else {
            low = bottom;
            high = top;
        }
    }
    // The differing searches leave out rows that only touch an edge. With starts 0, 50, 100, 150
    // and the stretch 50 to 100, both first and last come out as 1.
    ssize_t first
        = static_cast<ssize_t>(std::upper_bound(m_rowStarts.begin(), m_rowStarts.end(), low) - m_rowStarts.begin()) - 1;
    ssize_t last
        = static_cast<ssize_t>(std::lower_bound(m_rowStarts.begin(), m_rowStarts.end(), high) - m_rowStarts.begin())
        - 1;
    first = std::clamp<ssize_t>(first, 0, count - 1);
    last = std::clamp<ssize_t>(last, 0, count - 1);
    // The clamping above yields a valid row even when the content is dragged wholly out of view,
    // so that case is caught here.
    bool anyVisible = high > 0 && low < total && first <= last;

    // Gathered first, because `recycle` erases from the map being walked.
    std::vector<TableViewCell*> gone;
    for (const auto& [idx, cell] : m_cellsUsed) {
        if (!anyVisible || idx < first || idx > last)
            gone.push_back(cell.get());
    }
    for (TableViewCell* cell : gone)
        recycle(cell);
    if (anyVisible) {
        for (ssize_t idx = first; idx <= last; ++idx) {
            if (!m_cellsUsed.count(idx))
                showCell(idx);
        }
    }
    m_layingOut = false;
}

void TableView::onScrolled()
{
    layoutVisibleCells();
}

// Returns every cell to the pool, measures again and goes back to the start: the left edge, or the
// top edge for either fill order. Setting the offset reports to `onScrolled`, which fills the
// view.
void TableView::reloadData()
{
    RefPtr<TableView> keep(this);
    stopScrolling();
    while (!m_cellsUsed.empty())
        recycle(m_cellsUsed.begin()->second.get());
    measureRows();
    updateContentSize();
    if (getDirection() == Direction::HORIZONTAL)
        setContentOffset(Vec2::ZERO);
    else
        setContentOffset(Vec2(0, minContainerOffset().y));
}

// The data source must already count the new row, so appending to 5 rows means index 5 with a
// count of 6. Inserting at 4 while 3, 4 and 5 are shown moves them to 3, 5 and 6, and the layout
// fills the gap at 4.
void TableView::insertCellAtIndex(ssize_t idx)
{
    ssize_t count = cellCount();
    if (idx < 0 || idx >= count)
        return;
    RefPtr<TableView> keep(this);
    std::map<ssize_t, RefPtr<TableViewCell>> shifted;
    for (auto& [old, cell] : m_cellsUsed) {
        ssize_t now = old >= idx ? old + 1 : old;
        cell->setIdx(now);
        shifted[now] = cell;
    }
    m_cellsUsed.swap(shifted);
    measureRows();
    updateContentSize();
    // Shown cells before the new row are placed again too: with a top-down fill, a longer total
    // raises the position of every row above it.
    for (auto& [row, cell] : m_cellsUsed) {
        if (row < count)
            placeCell(cell.get(), row);
    }
    layoutVisibleCells();
}

void TableView::removeCellAtIndex(ssize_t idx)
{
    // Checked against the last measure, not the data source, which should have dropped the row
    // before this call.
    if (idx < 0 || static_cast<std::size_t>(idx) + 1 >= m_rowStarts.size())
        return;
    RefPtr<TableView> keep(this);
    // Recycled before the shift, as the following row takes over its index.
    if (TableViewCell* cell = cellAtIndex(idx))
        recycle(cell);
    std::map<ssize_t, RefPtr<TableViewCell>> shifted;
    for (auto& [old, cell] : m_cellsUsed) {
        ssize_t now = old > idx ? old - 1 : old;
        cell->setIdx(now);
        shifted[now] = cell;
    }
    m_cellsUsed.swap(shifted);
    measureRows();
    updateContentSize();
    ssize_t count = static_cast<ssize_t>(m_rowStarts.size()) - 1;
    for (auto& [row, cell] : m_cellsUsed) {
        if (row < count)
            placeCell(cell.get(), row);
    }
    layoutVisibleCells();
}

// Rebuilds a shown cell without measuring, so the row keeps its length; a changed size needs a
// reload.
void TableView::updateCellAtIndex(ssize_t idx)
{
    ssize_t count = static_cast<ssize_t>(m_rowStarts.size()) - 1;
    if (idx < 0 || idx >= count || idx >= cellCount())
        return;
    RefPtr<TableView> keep(this);
    TableViewCell* cell = cellAtIndex(idx);
    if (!cell)
        return; // not shown: built when it scrolls into view
    recycle(cell);
    showCell(idx);
}

bool TableView::onTouchBegan(Touch* touch, Event* event)
{
    RefPtr<TableView> keep(this);
    if (!ScrollView::onTouchBegan(touch, event))
        return false;
    if (m_touches.size() == 1) {
        Vec2 point = getContainer()->convertToNodeSpace(touch->getLocation());
        m_touchedCell = cellAtIndex(indexAtContentPoint(point));
        // A point on no row gives index -1, which finds no cell, so nothing is highlighted.
        if (m_touchedCell && m_tableDelegate)
            m_tableDelegate->tableCellHighlight(this, m_touchedCell.get());
    } else if (m_touchedCell) {
        // A second finger starts a zoom, so the first one's touch no longer counts as a tap.
        RefPtr<TableViewCell> cell = m_touchedCell;
        m_touchedCell = nullptr;
        if (m_tableDelegate)
            m_tableDelegate->tableCellUnhighlight(this, cell.get());
    }
    return true;
}

void TableView::onTouchMoved(Touch* touch, Event* event)
{
    RefPtr<TableView> keep(this);
    ScrollView::onTouchMoved(touch, event);
    // Tested after the base call, which decides whether the touch has begun to scroll; smaller
    // moves keep the highlight.
    if (m_touchedCell && isTouchMoved()) {
        RefPtr<TableViewCell> cell = m_touchedCell;
        m_touchedCell = nullptr;
        if (m_tableDelegate)
            m_tableDelegate->tableCellUnhighlight(this, cell.get());
    }
}

void TableView::onTouchEnded(Touch* touch, Event* event)
{
    RefPtr<TableView> keep(this);
    bool ours = std::find(m_touches.begin(), m_touches.end(), touch) != m_touches.end();
    if (ours && m_touchedCell) {
        RefPtr<TableViewCell> cell = m_touchedCell;
        m_touchedCell = nullptr;
        Vec2 point = getContainer()->convertToNodeSpace(touch->getLocation());
        // Settled before the delegate is called, as it may reload or move the rows. The view test
        // is needed because a row can reach beyond the view's edge.
        bool onCell = getViewRectInWorld().containsPoint(touch->getLocation())
            && cellAtIndex(indexAtContentPoint(point)) == cell.get();
        if (m_tableDelegate) {
            m_tableDelegate->tableCellUnhighlight(this, cell.get());
            if (onCell)
                m_tableDelegate->tableCellTouched(this, cell.get());
        }
    }
    ScrollView::onTouchEnded(touch, event);
}

void TableView::onTouchCancelled(Touch* touch, Event* event)
{
    RefPtr<TableView> keep(this);
    bool ours = std::find(m_touches.begin(), m_touches.end(), touch) != m_touches.end();
    if (ours && m_touchedCell) {
        RefPtr<TableViewCell> cell = m_touchedCell;
        m_touchedCell = nullptr;
        if (m_tableDelegate)
            m_tableDelegate->tableCellUnhighlight(this, cell.get());
    }
    ScrollView::onTouchCancelled(touch, event);
}

} // namespace engine::ui
