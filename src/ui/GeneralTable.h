#pragma once

// The least data source of a table: a number of empty rows of one size, and
// a flag raised when one is touched.
//
// Threads: main thread only.

#include "engine/ui/TableView.h"

class GeneralTable final : public engine::ui::TableViewDataSource, public engine::ui::TableViewDelegate {
public:
    ssize_t numberOfCellsInTableView(engine::ui::TableView* table) override;
    engine::Size cellSizeForTable(engine::ui::TableView* table) override;
    // A recycled cell emptied of its children, or a new one.
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    void tableCellTouched(engine::ui::TableView* table, engine::ui::TableViewCell* cell) override;

    void setCellSize(const engine::Size& size) { m_cellSize = size; }
    void setCellCount(ssize_t count) { m_cellCount = count; }
    bool getTouchedFlg() const { return m_touchedFlg; }

private:
    bool m_touchedFlg { false };
    engine::Size m_cellSize;
    ssize_t m_cellCount { 0 };
};
