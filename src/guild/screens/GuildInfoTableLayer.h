#pragma once

// A list of guilds as outsiders see them (the search result, the
// invitations): one vertical table filled from the top, between the header
// and the footer of a guild screen, with a guild info row for each record
// copied at creation. A row's tap runs the given callable with its index;
// a tap on the table itself does nothing.
//
// Threads: main thread only.

#include "guild/data/GuildNotEntryData.h"
#include "guild/screens/GuildScreenFrame.h"

#include "engine/Layer.h"
#include "engine/ui/TableView.h"

#include <cstddef>
#include <functional>
#include <vector>

class GuildInfoTableLayer final : public engine::Layer,
                                  public engine::ui::TableViewDataSource,
                                  public engine::ui::TableViewDelegate {
public:
    using OnRow = std::function<void(std::size_t row)>;

    // Added to the screen between the frame's header and footer.
    static GuildInfoTableLayer* addBetween(engine::Node* screen, const GuildScreenFrame::Parts& frame,
        const std::vector<BaseGuildNotEntryData::Data>& guilds, OnRow onRow);

    ssize_t numberOfCellsInTableView(engine::ui::TableView* table) override;
    engine::Size cellSizeForTable(engine::ui::TableView* table) override;
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    void tableCellTouched(engine::ui::TableView*, engine::ui::TableViewCell*) override { }

    std::size_t getRowCount() const { return m_guilds.size(); }
    engine::ui::TableView* getTable() const { return m_table; }
    // What a tap on the row does (nothing for a row past the end).
    void tapRow(std::size_t row);

private:
    GuildInfoTableLayer() = default;
    using Layer::init;
    const char* getDumpKind() const override { return "GuildInfoTableLayer"; }

    std::vector<BaseGuildNotEntryData::Data> m_guilds;
    OnRow m_onRow;
    engine::Size m_cellSize;
    engine::ui::TableView* m_table { nullptr };
};
