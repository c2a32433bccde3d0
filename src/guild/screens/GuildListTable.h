#pragma once

// What the guild's catalogue lists (support, exchange) share: the vertical
// table filled from the top that stands on the footer, its cells emptied
// for reuse, and a row of a layout centred in its cell whose button only
// shows the press (the row's tap is the table's).
//
// Threads: main thread only.

#include "engine/ui/TableView.h"

#include <string>

class GuildListTable final {
public:
    static constexpr int kRowTag = 100;

    // Built in place of the old table (removed), added to the screen; null
    // when it cannot be made.
    static engine::ui::TableView* replace(engine::Node* screen, engine::ui::TableView* old,
        engine::ui::TableViewDataSource* source, engine::ui::TableViewDelegate* delegate, float height, float bottom);
    // A cell for the index with no children left from its last use.
    static engine::ui::TableViewCell* cleanCell(engine::ui::TableView* table, ssize_t idx);
    // The layout's row added to the cell at its middle; null without it.
    static engine::Node* addRow(
        engine::ui::TableViewCell* cell, const char* layout, const engine::Size& cellSize, bool pressAction);
    // The text of the row's text node of that tag, when there is one.
    static void setText(engine::Node* row, int tag, const std::string& text);

private:
    GuildListTable() = delete;
};
