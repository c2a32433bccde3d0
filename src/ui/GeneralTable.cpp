/*
 * Gives a table view a set number of equal blank cells, reusing recycled ones first, and records
 * that a touch happened.
 */
#include "ui/GeneralTable.h"

ssize_t GeneralTable::numberOfCellsInTableView(engine::ui::TableView*)
{
    return m_cellCount;
}

engine::Size GeneralTable::cellSizeForTable(engine::ui::TableView*)
{
    return m_cellSize;
}

engine::ui::TableViewCell* GeneralTable::tableCellAtIndex(engine::ui::TableView* table, ssize_t)
{
    if (engine::ui::TableViewCell* cell = table->dequeueCell()) {
        cell->removeAllChildren();
        return cell;
    }
    return engine::ui::TableViewCell::create();
}

void GeneralTable::tableCellTouched(engine::ui::TableView*, engine::ui::TableViewCell*)
{
    // Stays true from the first touch on; nothing here lowers it.
    m_touchedFlg = true;
}
