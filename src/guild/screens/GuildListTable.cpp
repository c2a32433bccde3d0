/*
 * Static helpers, with no state of their own, that build a scrolling list in steps: a screen makes
 * its table with replace, then its data source gets an emptied cell, hangs a layout row in it and
 * fills the row's texts. A missing layout gives a null row and a missing text node changes
 * nothing, so callers have to check the row they get.
 */
#include "guild/screens/GuildListTable.h"

#include "engine/Director.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

engine::ui::TableView* GuildListTable::replace(engine::Node* screen, engine::ui::TableView* old,
    engine::ui::TableViewDataSource* source, engine::ui::TableViewDelegate* delegate, float height, float bottom)
{
    // The old table goes before the new one is made, so the caller must overwrite its pointer with
    // the result even when that is null.
    if (old)
        old->removeFromParent();
    engine::Director* director = engine::Director::getInstance();
    engine::ui::TableView* table
        = engine::ui::TableView::create(source, engine::Size(director->getVisibleSize().width, height));
    if (!table)
        return nullptr;
    table->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    table->setVerticalFillOrder(engine::ui::TableView::VerticalFillOrder::TOP_DOWN);
    table->setDelegate(delegate);
    table->setPosition(director->getVisibleOrigin().x, director->getVisibleOrigin().y + bottom);
    screen->addChild(table);
    return table;
}

engine::ui::TableViewCell* GuildListTable::cleanCell(engine::ui::TableView* table, ssize_t idx)
{
    engine::ui::TableViewCell* cell = table->dequeueCell();
    if (!cell)
        cell = engine::ui::TableViewCell::create();
    // A dequeued cell still carries the row of its former index.
    cell->removeAllChildren();
    cell->setTag(static_cast<int>(idx));
    return cell;
}

engine::Node* GuildListTable::addRow(
    engine::ui::TableViewCell* cell, const char* layout, const engine::Size& cellSize, bool pressAction)
{
    engine::Node* row = engine::layout::createNode(layout);
    if (!row)
        return nullptr;
    row->setAnchorPoint({ 0.5f, 0.5f });
    // Centred on the visible width, which is also the table's width, not on cellSize.width.
    row->setPosition(engine::Director::getInstance()->getVisibleSize().width / 2, cellSize.height / 2);
    cell->addChild(row, 0, kRowTag);
    if (auto* button = dynamic_cast<engine::ui::Button*>(engine::layout::findNodeByTag(row, 1))) {
        button->setPressedActionEnabled(pressAction);
        button->setSwallowTouches(false);
    }
    return row;
}

void GuildListTable::setText(engine::Node* row, int tag, const std::string& text)
{
    if (auto* label = dynamic_cast<engine::ui::Text*>(engine::layout::findNodeByTag(row, tag)))
        label->setString(text);
}
