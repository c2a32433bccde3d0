/*
 * Lays out a guild list between header and footer and builds its rows when the table asks for
 * them. Each public factory copies its records into a row-making callable and passes it, with a
 * cell size, to add(), which stores both and creates the table. The table then calls back for
 * count, size and cells, and taps from a row's own view or from its cell meet in tapRow(). As the
 * records are copies, later changes to the caller's vector do not reach the list.
 */
#include "guild/screens/GuildInfoTableLayer.h"

#include "guild/screens/GuildInfoView.h"

#include "ui/Footer.h"
#include "ui/HeaderEx.h"

#include "engine/Director.h"

GuildInfoTableLayer* GuildInfoTableLayer::addBetween(engine::Node* screen, const GuildScreenFrame::Parts& frame,
    const std::vector<BaseGuildNotEntryData::Data>& guilds, OnRow onRow)
{
    auto make = [guilds](std::size_t row, const std::function<void()>& tap) {
        return GuildInfoView::createGuildInfoView(guilds[row], [tap](engine::Ref*) { tap(); });
    };
    const engine::Size view = GuildInfoView::getGuildInfoViewSize();
    // Cell taps are off because the guild row has its own button. That button lets touches through
    // to the table, so with both routes active one tap could run the row's action twice.
    return add(screen, frame, 0, engine::Size(view.width, view.height + 15), guilds.size(), make, std::move(onRow),
        false);
}

GuildInfoTableLayer* GuildInfoTableLayer::addMembers(engine::Node* screen, const GuildScreenFrame::Parts& frame,
    const std::vector<BaseGuildMemberData::MemberData>& members, float barHeight, OnRow onRow)
{
    // The tap callable is left unused here: the member view has no button wired to it, and the
    // cell's touch reports the row instead.
    auto make = [members](std::size_t row, const std::function<void()>&) {
        return GuildInfoView::createMemberView(members[row]);
    };
    const engine::Size view = GuildInfoView::getMemberViewSize();
    return add(screen, frame, barHeight, engine::Size(view.width, view.height + 14), members.size(), make,
        std::move(onRow), true);
}

GuildInfoTableLayer* GuildInfoTableLayer::addPlayers(engine::Node* screen, const GuildScreenFrame::Parts& frame,
    const std::vector<BaseGuildEntryData::Data>& players, float extraHeight, OnRow onRow)
{
    auto make = [players](std::size_t row, const std::function<void()>&) {
        return GuildInfoView::createPlayerShortView(players[row]);
    };
    const engine::Size view = GuildInfoView::getPlayerShortViewSize();
    return add(screen, frame, 0, engine::Size(view.width, view.height + extraHeight), players.size(), make,
        std::move(onRow), true);
}

GuildInfoTableLayer* GuildInfoTableLayer::addCandidates(engine::Node* screen, const GuildScreenFrame::Parts& frame,
    const std::vector<BaseGuildEntryData::Data>& players, float barHeight, std::function<bool(std::size_t row)> marked,
    OnRow onRow)
{
    // `marked` is asked each time a row is built, not once at creation. A caller that changes its
    // selection therefore calls refreshRow() to make the check follow. An empty callable leaves
    // the rows unmarked.
    auto make = [players, marked = std::move(marked)](std::size_t row, const std::function<void()>&) {
        return GuildInfoView::createPlayerLongView(players[row], marked && marked(row));
    };
    const engine::Size view = GuildInfoView::getPlayerLongViewSize();
    return add(screen, frame, barHeight, engine::Size(view.width, view.height + 10), players.size(), make,
        std::move(onRow), true);
}

void GuildInfoTableLayer::refreshRow(std::size_t row)
{
    // A row past the end, or a list whose table could not be made, is passed over.
    if (m_table && row < m_count)
        m_table->updateCellAtIndex(static_cast<ssize_t>(row));
}

GuildInfoTableLayer* GuildInfoTableLayer::add(engine::Node* screen, const GuildScreenFrame::Parts& frame,
    float barHeight, const engine::Size& cell, std::size_t count, MakeRow makeRow, OnRow onRow, bool cellTaps)
{
    auto* layer = new GuildInfoTableLayer();
    if (!engine::autoreleaseIfInitialised(layer, layer->init()) || !screen)
        return nullptr;
    // These fields must be filled before the table is created and reloaded, since it asks this
    // layer for the count, the cell size and the rows.
    layer->m_count = count;
    layer->m_makeRow = std::move(makeRow);
    layer->m_onRow = std::move(onRow);
    layer->m_cellTaps = cellTaps;
    layer->m_cellSize = cell;

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const float footer = frame.footer ? frame.footer->getContentSize().height : 0;
    const float header = frame.header ? frame.header->getContentSize().height : 0;
    // A missing header or footer counts as 0. With 568 visible, a footer of 50, a header of 60 and
    // a bar of 40, the list is 418 high; parts taller than the screen give 0, not a negative
    // height. The layer starts on the footer's top edge, which leaves the bar's strip free under
    // the header.
    const engine::Size size(visible.width, std::max(0.0f, visible.height - footer - header - barHeight));
    layer->setContentSize(size);
    layer->setPosition(origin.x, origin.y + footer);
    screen->addChild(layer, 0);
    layer->m_table = engine::ui::TableView::create(layer, size);
    if (layer->m_table) {
        layer->m_table->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
        layer->m_table->setVerticalFillOrder(engine::ui::TableView::VerticalFillOrder::TOP_DOWN);
        layer->m_table->setDelegate(layer);
        // The layer owns the table as its child; m_table is a plain pointer that is valid because
        // of this. Without a table the layer is still returned, just empty.
        layer->addChild(layer->m_table);
        layer->m_table->reloadData();
    }
    return layer;
}

ssize_t GuildInfoTableLayer::numberOfCellsInTableView(engine::ui::TableView* /*table*/)
{
    return static_cast<ssize_t>(m_count);
}

engine::Size GuildInfoTableLayer::cellSizeForTable(engine::ui::TableView* /*table*/) { return m_cellSize; }

engine::ui::TableViewCell* GuildInfoTableLayer::tableCellAtIndex(engine::ui::TableView* table, ssize_t idx)
{
    engine::ui::TableViewCell* cell = table->dequeueCell();
    // A reused cell still carries the view of its former row, which would show through under the
    // new one.
    if (cell)
        cell->removeAllChildrenWithCleanup(true);
    else
        cell = engine::ui::TableViewCell::create();
    if (!cell)
        return nullptr;
    cell->setIdx(idx);
    cell->setTag(static_cast<int>(idx));
    // An index out of range gets a blank cell, so the row maker can index its records unchecked.
    if (idx < 0 || static_cast<std::size_t>(idx) >= m_count || !m_makeRow)
        return cell;
    const auto row = static_cast<std::size_t>(idx);
    if (engine::Node* view = m_makeRow(row, [this, row] { tapRow(row); })) {
        // Centred in the cell, so the extra height each factory adds is split above and below: 15
        // becomes 7.5 on each side.
        view->setPosition(table->getViewSize().width / 2, m_cellSize.height / 2);
        cell->addChild(view);
    }
    return cell;
}

void GuildInfoTableLayer::tableCellTouched(engine::ui::TableView* /*table*/, engine::ui::TableViewCell* cell)
{
    if (m_cellTaps && cell && cell->getIdx() >= 0)
        tapRow(static_cast<std::size_t>(cell->getIdx()));
}

void GuildInfoTableLayer::tapRow(std::size_t row)
{
    // Both tap routes end here, so this one check guards the caller's index.
    if (row < m_count && m_onRow)
        m_onRow(row);
}
