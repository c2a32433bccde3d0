/*
 * Builds one table cell for each entry the data source reports, and settles the scroll position
 * when entries arrive or the view changes size. reloadLog() throws the table away and builds a new
 * one, addLog() appends a single cell, and reloadLogCell() redraws one in place. The cell builders
 * call back into m_dataSource, a raw pointer this class does not delete, so the source must
 * outlive the table.
 */
#include "room/screens/ChatLogLayer.h"

#include "data/UserData.h"
#include "ui/MyTableViewLayer.h"

#include "engine/ui/TableView.h"

#include <vector>

ChatLogLayer* ChatLogLayer::create(std::uint8_t direction, const engine::Size& size, ChatLogLayerDataSource* dataSource)
{
    auto* layer = new ChatLogLayer();
    return engine::autoreleaseIfInitialised(layer, layer->init(direction, size, dataSource));
}

bool ChatLogLayer::init(std::uint8_t direction, const engine::Size& size, ChatLogLayerDataSource* dataSource)
{
    if (!Node::init())
        return false;
    m_direction = static_cast<ScrollDirection>(direction);
    m_dataSource = dataSource;
    setContentSize(size);
    setAnchorPoint({ 0.5f, 0 });
    return true;
}

engine::ui::TableView* ChatLogLayer::table() const { return m_table ? m_table->getTableView() : nullptr; }

void ChatLogLayer::reloadLog()
{
    // Cleared before the new table is made: if creation fails, m_table stays null and table()
    // reports that to the other methods.
    if (m_table) {
        m_table->removeFromParentAndCleanup(true);
        m_table = nullptr;
    }
    m_table = MyTableViewLayer::create(getContentSize(), {});
    if (!m_table)
        return;
    m_table->setAnchorPoint({ 0, 0 });
    m_table->setIgnoreAnchorPointForPosition(false);
    m_table->enableScrollBar(false, 1);
    m_table->setOnScrollMove([this](engine::ui::TableView* view, float) {
        if (m_onNewMsgScroll && isNewMsgScroll(view->getContentOffset().y))
            m_onNewMsgScroll();
    });
    std::vector<MyTableViewLayer::MyTableViewCell> cells;
    const std::uint16_t count = m_dataSource ? m_dataSource->getAllCellNum() : 0;
    // Captured by value, so a builder hands the source the table it was made for, even after
    // m_table has changed.
    MyTableViewLayer* list = m_table;
    for (std::uint16_t index = 0; index < count; ++index) {
        MyTableViewLayer::MyTableViewCell cell;
        cell.builder = [this, list, index](int) { return m_dataSource->getLogCell(list, index); };
        // Measured once: the table needs every row's height up front.
        if (engine::Node* probe = cell.builder(index))
            cell.size = probe->getContentSize();
        cells.push_back(std::move(cell));
    }
    m_table->setCellData(cells);
    m_table->reload(false);
    engine::ui::TableView* view = table();
    // The offset depends on the cell heights, so it is set after reload(). A list that fills the
    // view opens at its newest entry, a shorter one at its minimum offset.
    view->setContentOffset(isFullView() ? view->maxContainerOffset() : view->minContainerOffset(), false);
    addChild(m_table);
}

void ChatLogLayer::addLog(std::uint16_t index)
{
    if (!m_table)
        reloadLog();
    if (!m_table || !m_dataSource)
        return;
    // Read before the new cell is added, so the test below judges where the reader was, not where
    // the longer list put them. An offset of -30 follows the new message, -41 stays put.
    const float offsetY = table()->getContentOffset().y;
    MyTableViewLayer* list = m_table;
    MyTableViewLayer::MyTableViewCell cell;
    cell.builder = [this, list, index](int) { return m_dataSource->getLogCell(list, index); };
    if (engine::Node* probe = cell.builder(index))
        cell.size = probe->getContentSize();
    m_table->pushbackCellData(cell);
    if (m_dataSource->getLogDataAvatarId(index) == UserData::getInstance()->getAvatarId() || isNewMsgScroll(offsetY))
        newMsgScroll();
}

void ChatLogLayer::reloadLogCell(std::uint16_t index)
{
    if (!m_table)
        return;
    if (engine::ui::TableView* view = table())
        view->updateCellAtIndex(index);
}

bool ChatLogLayer::isFullView() const { return m_table && m_table->getAllCellHight() >= getContentSize().height; }

void ChatLogLayer::newMsgScroll()
{
    engine::ui::TableView* view = table();
    if (!view)
        return;
    if (isFullView())
        view->setContentOffsetInDuration(view->maxContainerOffset(), kScrollSeconds);
    else
        view->setContentOffset(view->minContainerOffset(), false);
}

void ChatLogLayer::setViewSize(const engine::Size&, const engine::Size& newSize)
{
    // Comes first because isFullView() compares the cells with this node's height, which must
    // already be the new one.
    setContentSize(newSize);
    engine::ui::TableView* view = table();
    if (!view)
        return;
    const float y = view->getContentOffset().y;
    m_table->setContentSize(newSize);
    const float smallest = view->minContainerOffset().y;
    // With a minimum of -300, an old offset of -450 is pulled up to -300 and -120 is kept. A list
    // too short to fill the view is held at its minimum.
    if (y < smallest || (!isFullView() && y > smallest))
        view->setContentOffset({ view->getContentOffset().x, smallest }, false);
    else
        view->setContentOffset({ view->getContentOffset().x, y }, false);
}
