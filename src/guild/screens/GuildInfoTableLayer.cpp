#include "guild/screens/GuildInfoTableLayer.h"

#include "guild/screens/GuildInfoView.h"

#include "ui/Footer.h"
#include "ui/HeaderEx.h"

#include "engine/Director.h"

GuildInfoTableLayer* GuildInfoTableLayer::addBetween(engine::Node* screen, const GuildScreenFrame::Parts& frame,
    const std::vector<BaseGuildNotEntryData::Data>& guilds, OnRow onRow)
{
    auto* layer = new GuildInfoTableLayer();
    if (!engine::autoreleaseIfInitialised(layer, layer->init()) || !screen)
        return nullptr;
    layer->m_guilds = guilds;
    layer->m_onRow = std::move(onRow);
    const engine::Size cell = GuildInfoView::getGuildInfoViewSize();
    layer->m_cellSize = engine::Size(cell.width, cell.height + 15);

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const float footer = frame.footer ? frame.footer->getContentSize().height : 0;
    const float header = frame.header ? frame.header->getContentSize().height : 0;
    const engine::Size size(visible.width, std::max(0.0f, visible.height - footer - header));
    layer->setContentSize(size);
    layer->setPosition(origin.x, origin.y + footer);
    screen->addChild(layer, 0);
    layer->m_table = engine::ui::TableView::create(layer, size);
    if (layer->m_table) {
        layer->m_table->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
        layer->m_table->setVerticalFillOrder(engine::ui::TableView::VerticalFillOrder::TOP_DOWN);
        layer->m_table->setDelegate(layer);
        layer->addChild(layer->m_table);
        layer->m_table->reloadData();
    }
    return layer;
}

ssize_t GuildInfoTableLayer::numberOfCellsInTableView(engine::ui::TableView* /*table*/)
{
    return static_cast<ssize_t>(m_guilds.size());
}

engine::Size GuildInfoTableLayer::cellSizeForTable(engine::ui::TableView* /*table*/) { return m_cellSize; }

engine::ui::TableViewCell* GuildInfoTableLayer::tableCellAtIndex(engine::ui::TableView* table, ssize_t idx)
{
    engine::ui::TableViewCell* cell = table->dequeueCell();
    if (cell)
        cell->removeAllChildrenWithCleanup(true);
    else
        cell = engine::ui::TableViewCell::create();
    if (!cell)
        return nullptr;
    cell->setIdx(idx);
    cell->setTag(static_cast<int>(idx));
    if (idx < 0 || static_cast<std::size_t>(idx) >= m_guilds.size())
        return cell;
    const auto row = static_cast<std::size_t>(idx);
    if (engine::Node* view = GuildInfoView::createGuildInfoView(m_guilds[row], [this, row](engine::Ref*) { tapRow(row); })) {
        view->setPosition(table->getViewSize().width / 2, m_cellSize.height / 2);
        cell->addChild(view);
    }
    return cell;
}

void GuildInfoTableLayer::tapRow(std::size_t row)
{
    if (row < m_guilds.size() && m_onRow)
        m_onRow(row);
}
