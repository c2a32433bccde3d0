/*
 * Keeps a vector of row records and serves them to an engine table as its data source, building a
 * row's node only when the table asks for the cell. A record's size starts as the caller's figure
 * and is overwritten by the built node's size, so the height sums here mix built and expected
 * heights. setCellData changes the records alone and needs a reload after it, while updateCellData
 * and pushbackCellData also tell the table. Separately, update samples the offset and turns its
 * changes into the move and end callbacks.
 */
#include "ui/MyTableViewLayer.h"

#include "core/Debug.h"
#include "ui/NamedColor.h"
#include "ui/ScrollBar.h"

#include "engine/Label.h"
#include "engine/Random.h"

#include <array>
#include <cmath>
#include <numeric>

MyTableViewLayer* MyTableViewLayer::create(const engine::Size& size, const std::vector<MyTableViewCell>& cells)
{
    auto* layer = new MyTableViewLayer();
    return engine::autoreleaseIfInitialised(layer, layer->init(size, cells));
}

bool MyTableViewLayer::init(const engine::Size& size, const std::vector<MyTableViewCell>& cells)
{
    if (!Layer::init())
        return false;
    // The records go in before the table is made and loaded, because loading asks this object for
    // the row count and sizes.
    m_cells = cells;
    m_tableView = engine::ui::TableView::create(this, size);
    if (!m_tableView)
        return false;
    setContentSize(size);
    m_tableView->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    m_tableView->setVerticalFillOrder(engine::ui::TableView::VerticalFillOrder::TOP_DOWN);
    m_tableView->setDelegate(this);
    m_tableView->reloadData();
    m_tableView->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    m_tableView->setPosition(engine::Vec2::ZERO);
    addChild(m_tableView);
    // Taken after loading and placing, so the first sample does not report the initial offset as a
    // scroll.
    m_lastOffset = m_tableView->getContentOffset();
    scheduleUpdate();
    return true;
}

ssize_t MyTableViewLayer::numberOfCellsInTableView(engine::ui::TableView*)
{
    return static_cast<ssize_t>(m_cells.size());
}

engine::Size MyTableViewLayer::tableCellSizeForIndex(engine::ui::TableView*, ssize_t idx)
{
    return isValidIndex(idx) ? m_cells[static_cast<std::size_t>(idx)].size : engine::Size::ZERO;
}

engine::ui::TableViewCell* MyTableViewLayer::tableCellAtIndex(engine::ui::TableView* table, ssize_t idx)
{
    engine::ui::TableViewCell* cell = table->dequeueCell();
    // A reused cell still holds the container of the row it showed before; without the removal by
    // tag two rows would lie on top of each other.
    if (cell)
        cell->removeChildByTag(kRowTag);
    else
        cell = engine::ui::TableViewCell::create();
    if (!isValidIndex(idx))
        return cell;
    // A reference into m_cells, written again after the builder has run: a builder must not add or
    // replace records, or the reference would dangle.
    MyTableViewCell& record = m_cells[static_cast<std::size_t>(idx)];
    engine::Node* node = record.builder ? record.builder(static_cast<int>(idx)) : nullptr;
    // A missing builder or a null node leaves the cell empty, and the record keeps the size it
    // had.
    if (!node)
        return cell;
    // The node's own height wins; the table takes it up at its next layout.
    record.size = node->getContentSize();

    // The container is as wide as the layer and as tall as the node, which centres the row: a
    // 200x50 node in a layer 300 wide sits at (150, 25).
    engine::Node* container = engine::Node::create();
    container->setContentSize(engine::Size(m_size.width, record.size.height));
    container->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    node->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    node->setPosition(container->getContentSize().width / 2, container->getContentSize().height / 2);
    container->addChild(node);
    cell->addChild(container, 0, kRowTag);
    if (m_debugFlg)
        addDebugMarks(container, idx);
    return cell;
}

void MyTableViewLayer::addDebugMarks(engine::Node* container, ssize_t idx)
{
    static constexpr std::array<engine::Color3B, 7> kColors { NamedColor::BLACK, NamedColor::BLUE, NamedColor::PINK,
        NamedColor::RED, NamedColor::GRAY, NamedColor::GREEN, NamedColor::YELLOW };
    const auto pick = static_cast<std::size_t>(engine::Random::shared().uniformInt(0, kColors.size() - 1));
    Debug::colorRideOn(container, kColors[pick]);
    engine::Label* label = engine::Label::createWithTTF("idx:" + std::to_string(idx), "FOT-RodinPro-B.otf", 10);
    label->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    container->addChild(label);
}

void MyTableViewLayer::setContentSize(const engine::Size& size)
{
    m_size = size;
    Layer::setContentSize(size);
    // The table is null until init has created it; a size set before that reaches only the layer
    // and m_size.
    if (m_tableView)
        m_tableView->setViewSize(size);
}

void MyTableViewLayer::reload(bool keepOffset)
{
    const engine::Vec2 offset = m_tableView->getContentOffset();
    m_tableView->reloadData();
    // The old offset is restored as a plain number, so when the total height has changed another
    // row may stand at the top.
    if (keepOffset)
        m_tableView->setContentOffset(offset, false);
}

void MyTableViewLayer::setOffset(const engine::Vec2& offset, float duration)
{
    // Callbacks scheduled on the table are dropped first, so that none of them moves the content
    // after the new offset is set.
    m_tableView->unscheduleAllCallbacks();
    if (duration != 0)
        m_tableView->setContentOffsetInDuration(offset, duration);
    else
        m_tableView->setContentOffset(offset, false);
}

void MyTableViewLayer::setContentOffsetFromIdx(int index, signed char)
{
    if (!isValidIndex(index))
        return;
    // The offset follows from the heights below the row's top edge. Ten rows of 50 in a view of
    // 200, index 2: after is 350, the row adds 50, and 350 + 50 - 200 gives y = -200.
    float after = 0;
    for (std::size_t i = static_cast<std::size_t>(index) + 1; i < m_cells.size(); ++i)
        after += m_cells[i].size.height;
    const float height = m_cells[static_cast<std::size_t>(index)].size.height;
    m_tableView->setContentOffset(engine::Vec2(0, -(after + height - m_tableView->getViewSize().height)), false);
}

bool MyTableViewLayer::isScroll() const
{
    // m_scrollFlg changes only at a sample, so the live offset and the drag state are asked too;
    // they catch a movement begun since the last sample.
    return m_scrollFlg || m_tableView->getContentOffset() != m_lastOffset || m_tableView->isDragging();
}

float MyTableViewLayer::getAllCellHight() const
{
    return std::accumulate(m_cells.begin(), m_cells.end(), 0.0f,
        [](float sum, const MyTableViewCell& cell) { return sum + cell.size.height; });
}

void MyTableViewLayer::setCellData(const std::vector<MyTableViewCell>& cells)
{
    m_cells = cells;
}

void MyTableViewLayer::updateCellData(int index, const MyTableViewCell& cell)
{
    if (!isValidIndex(index))
        return;
    // A record without a builder is not stored, its size included; the call then only refreshes
    // the row from the record already there.
    if (cell.builder)
        m_cells[static_cast<std::size_t>(index)] = cell;
    m_tableView->updateCellAtIndex(index);
}

void MyTableViewLayer::pushbackCellData(const std::vector<MyTableViewCell>& cells)
{
    // Read before the inserts, which may shift the content themselves.
    const engine::Vec2 offset = m_tableView->getContentOffset();
    const auto oldCount = static_cast<ssize_t>(m_cells.size());
    m_cells.insert(m_cells.end(), cells.begin(), cells.end());
    const auto newCount = static_cast<ssize_t>(m_cells.size());
    for (ssize_t i = newCount - 1; i >= oldCount; --i)
        m_tableView->insertCellAtIndex(i);
    bool shownRun = false;
    // Refreshes the rows that have a cell, walking up from the end and stopping at the first gap
    // after them. With cells for rows 3 to 6 of 10, it passes 9 to 7, updates 6 to 3 and stops at
    // 2.
    for (ssize_t i = newCount - 1; i >= 0; --i) {
        if (m_tableView->cellAtIndex(i)) {
            m_tableView->updateCellAtIndex(i);
            shownRun = true;
        } else if (shownRun) {
            break;
        }
    }
    // The offset's y falls by the height added below: at -100, two new rows of 30 give -160.
    float added = 0;
    for (const MyTableViewCell& cell : cells)
        added += cell.size.height;
    // The content grew at the bottom; the rows on screen keep their place.
    m_tableView->setContentOffset(engine::Vec2(offset.x, offset.y - added), false);
}

void MyTableViewLayer::pushbackCellData(const MyTableViewCell& cell)
{
    pushbackCellData(std::vector<MyTableViewCell> { cell });
}

void MyTableViewLayer::setBgNode(engine::Node* node)
{
    // The content size is read once, at this call, so the rows should be loaded before it.
    const engine::Size content = m_tableView->getContentSize();
    node->setContentSize(content);
    node->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    node->setPosition(content.width / 2, content.height / 2);
    m_tableView->getContainer()->addChild(node, -1);
}

void MyTableViewLayer::enableScrollBar(bool enable, float x)
{
    // Asking for the state already in force does nothing, so a new x has no effect while a bar is
    // up. The x counts from the layer's right edge: width 300 and x -5 put the bar's centre at
    // 295.
    if (enable && !m_scrollBar) {
        m_scrollBar = ScrollBar::createBarNode(m_tableView);
        m_scrollBar->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        m_scrollBar->setPosition(x + m_size.width, m_size.height / 2);
        addChild(m_scrollBar);
    } else if (!enable && m_scrollBar) {
        m_scrollBar->removeFromParentAndCleanup(true);
        m_scrollBar = nullptr;
    }
}

void MyTableViewLayer::update(float dt)
{
    m_elapsed += dt;
    // Six frames of 1/60 s make a sample, whatever their float sum rounds to.
    if (m_elapsed + 1e-4f < kSampleInterval)
        return;
    // Set to zero, not reduced by the interval: one long frame makes one sample, never several in
    // a row.
    m_elapsed = 0;
    const engine::Vec2 offset = m_tableView->getContentOffset();
    // A finger holding the list still also counts as scrolling, so the move callback can report a
    // distance of 0.
    if (offset != m_lastOffset || m_tableView->isDragging()) {
        m_scrollFlg = true;
        if (m_onScrollMove)
            m_onScrollMove(m_tableView, std::fabs(m_lastOffset.y - offset.y));
    } else {
        // The end is told once, at the first sample without movement or drag; the flag is still
        // true while that callback runs.
        if (m_scrollFlg && m_onScrollEnd)
            m_onScrollEnd(m_tableView);
        m_scrollFlg = false;
    }
    // Stores the offset read before the callbacks, so if one of them moves the table, the next
    // sample sees that as a movement.
    m_lastOffset = offset;
}
