#pragma once

// The guild screens' lists: one vertical table filled from the top, between
// the header (and a bar under it) and the footer of a guild screen, a row
// made for each position the table asks for. Guilds as outsiders see them
// (the search result, the invitations) are copied at creation and tapped on
// their own row view; member rows are tapped on the cell. A row's tap runs
// the given callable with its index.
//
// Threads: main thread only.

#include "guild/data/GuildMainData.h"
#include "guild/data/GuildNotEntryData.h"
#include "guild/data/GuildRequestData.h"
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
    // The row's view; `tap` reports a tap on it.
    using MakeRow = std::function<engine::Node*(std::size_t row, const std::function<void()>& tap)>;

    // Added to the screen between the frame's header and footer.
    static GuildInfoTableLayer* addBetween(engine::Node* screen, const GuildScreenFrame::Parts& frame,
        const std::vector<BaseGuildNotEntryData::Data>& guilds, OnRow onRow);
    // Rows of members (their view and size those of GuildInfoView's member
    // row), `barHeight` under the header; a tap on a cell taps its row.
    static GuildInfoTableLayer* addMembers(engine::Node* screen, const GuildScreenFrame::Parts& frame,
        const std::vector<BaseGuildMemberData::MemberData>& members, float barHeight, OnRow onRow);
    // Rows of the master's players (the short row view), each cell the
    // view's height and `extraHeight`; a tap on a cell taps its row.
    static GuildInfoTableLayer* addPlayers(engine::Node* screen, const GuildScreenFrame::Parts& frame,
        const std::vector<BaseGuildEntryData::Data>& players, float extraHeight, OnRow onRow);

    // Rows of players found for an invitation (the long row view with its
    // check, marked as `marked` says), `barHeight` under the header; a tap
    // on a cell taps its row.
    static GuildInfoTableLayer* addCandidates(engine::Node* screen, const GuildScreenFrame::Parts& frame,
        const std::vector<BaseGuildEntryData::Data>& players, float barHeight,
        std::function<bool(std::size_t row)> marked, OnRow onRow);
    // The row built again from its record.
    void refreshRow(std::size_t row);

    ssize_t numberOfCellsInTableView(engine::ui::TableView* table) override;
    engine::Size cellSizeForTable(engine::ui::TableView* table) override;
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    void tableCellTouched(engine::ui::TableView* table, engine::ui::TableViewCell* cell) override;

    std::size_t getRowCount() const { return m_count; }
    engine::ui::TableView* getTable() const { return m_table; }
    // What a tap on the row does (nothing for a row past the end).
    void tapRow(std::size_t row);

private:
    GuildInfoTableLayer() = default;
    using Layer::init;
    const char* getDumpKind() const override { return "GuildInfoTableLayer"; }
    static GuildInfoTableLayer* add(engine::Node* screen, const GuildScreenFrame::Parts& frame, float barHeight,
        const engine::Size& cell, std::size_t count, MakeRow makeRow, OnRow onRow, bool cellTaps);

    std::size_t m_count { 0 };
    MakeRow m_makeRow;
    bool m_cellTaps { false };
    OnRow m_onRow;
    engine::Size m_cellSize;
    engine::ui::TableView* m_table { nullptr };
};
