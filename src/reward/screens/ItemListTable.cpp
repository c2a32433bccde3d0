/*
 * Builds a framed table of items and fills its rows on demand. The create() overloads bring their
 * input to one vector of ItemData, and init() stores it before the table is made, because the
 * table then asks this object for row count, cell size and cells. Cells are recycled, so
 * fillCell() rebuilds a row's contents each time. Owned counts are looked up at that moment and
 * are not part of the stored list.
 */
#include "reward/screens/ItemListTable.h"

#include "reward/data/Item.h"
#include "reward/data/UserItem.h"

#include "ui/Layout.h"
#include "ui/NamedColor.h"
#include "ui/ScrollBar.h"
#include "ui/TouchNode.h"

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <string>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr float kNameSize = 15;
constexpr float kDetailSize = 8;
constexpr float kCountSize = 13;
constexpr float kDetailWidth = 150;

} // namespace

ItemListTable* ItemListTable::create(const engine::Size& size, const std::vector<ItemData>& items, Callback callback)
{
    auto* table = new ItemListTable();
    return engine::autoreleaseIfInitialised(table, table->init(size, items, std::move(callback)));
}

ItemListTable* ItemListTable::create(
    const engine::Size& size, const std::vector<const ItemData*>& items, Callback callback)
{
    std::vector<ItemData> copies;
    for (const ItemData* item : items) {
        // Null entries are dropped. If nothing is left, init() sees an empty list and shows the
        // owned items instead.
        if (item)
            copies.push_back(*item);
    }
    return create(size, copies, std::move(callback));
}

ItemListTable* ItemListTable::create(const engine::Size& size, const std::vector<UserItemData>& items, Callback callback)
{
    // Keeps just the ItemData side of each entry; the count on the row comes from UserItem in
    // fillCell().
    return create(size, std::vector<ItemData>(items.begin(), items.end()), std::move(callback));
}

bool ItemListTable::init(const engine::Size& size, std::vector<ItemData> items, Callback callback)
{
    if (!Layer::init())
        return false;
    // Each side falls back on its own: a size of (0, 200) becomes 250 by 200.
    const engine::Size layerSize(size.width == 0 ? kDefaultWidth : size.width, size.height == 0 ? kDefaultHeight : size.height);
    setContentSize(layerSize);
    m_callback = std::move(callback);
    // An empty list is filled from the player's items once, here; items gained later do not add
    // rows to this table.
    if (items.empty()) {
        const std::vector<UserItemData> owned = UserItem::getInstance()->getAllVectorData();
        items.assign(owned.begin(), owned.end());
    }
    m_items = std::move(items);
    if (engine::Scale9Sprite* frame = Layout::makeInLineFrame(layerSize)) {
        frame->setPosition(layerSize.width / 2, layerSize.height / 2);
        addChild(frame);
    }
    // The default width of 250 gives cells of 250 * 0.825 = 206.25 by 70. It must be set before
    // the table is created, as cellSizeForTable() returns it.
    m_cellSize = engine::Size(layerSize.width * kCellWidthRatio, kCellHeight);
    // Ten units lower than the frame and centred in it, which leaves 5 free at the top and at the
    // bottom.
    m_table = engine::ui::TableView::create(this, engine::Size(layerSize.width, layerSize.height - 10));
    if (!m_table)
        return false;
    m_table->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    m_table->setVerticalFillOrder(engine::ui::TableView::VerticalFillOrder::TOP_DOWN);
    m_table->setDelegate(this);
    // A scroll view ignores its anchor by default; without this line the middle anchor would not
    // centre the table.
    m_table->setIgnoreAnchorPointForPosition(false);
    m_table->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    m_table->setPosition(layerSize.width / 2, layerSize.height / 2);
    addChild(m_table);
    m_table->reloadData();
    if (engine::Node* bar = ScrollBar::createBarNode(m_table)) {
        bar->setPosition(layerSize.width - 5, layerSize.height / 2);
        addChild(bar, 1);
    }
    return true;
}

engine::Size ItemListTable::cellSizeForTable(engine::ui::TableView*) { return m_cellSize; }

ssize_t ItemListTable::numberOfCellsInTableView(engine::ui::TableView*) { return static_cast<ssize_t>(m_items.size()); }

engine::ui::TableViewCell* ItemListTable::tableCellAtIndex(engine::ui::TableView* table, ssize_t idx)
{
    engine::ui::TableViewCell* cell = table->dequeueCell();
    if (!cell)
        cell = engine::ui::TableViewCell::create();
    // A recycled cell still carries the nodes of its former row, which would show through the new
    // ones.
    cell->removeAllChildren();
    cell->setTag(static_cast<int>(idx));
    // An index outside the list gives an empty cell, not null.
    if (idx >= 0 && static_cast<std::size_t>(idx) < m_items.size())
        fillCell(cell, static_cast<std::size_t>(idx));
    return cell;
}

void ItemListTable::fillCell(engine::ui::TableViewCell* cell, std::size_t row)
{
    const ItemData& item = m_items[row];
    engine::Sprite* mount = engine::Sprite::create(kMount);
    if (!mount)
        return;
    mount->setPosition(m_cellSize.width / 2, m_cellSize.height / 2);
    cell->addChild(mount, 0, kMountTag);
    const engine::Size mountSize = mount->getContentSize();
    // The text starts past the thumbnail's unscaled width. A thumbnail 80 wide is drawn 64 wide
    // around x 40, so it spans 8 to 72 and the text begins at 82; without a thumbnail it begins at
    // 2.
    float textX = 2;
    if (engine::Sprite* thumb = Item::getItemThumImg(item)) {
        thumb->setScale(0.8f);
        const engine::Size thumbSize = thumb->getContentSize();
        thumb->setPosition(thumbSize.width / 2, thumbSize.height / 2);
        mount->addChild(thumb);
        textX += thumbSize.width;
    }
    engine::Label* name = engine::Label::createWithTTF(item.name, kFont, kNameSize);
    name->setTextColor(NamedColor::WHITE_4B);
    name->enableOutline(NamedColor::DEEPYELLOW_4B, 1);
    name->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
    name->setPosition(textX, mountSize.height / 2 + 10);
    mount->addChild(name);
    // The height of 0 leaves the label free to grow downwards as the text wraps at 150.
    engine::Label* detail = engine::Label::createWithTTF(item.detail, kFont, kDetailSize, engine::Size(kDetailWidth, 0));
    detail->setLineHeight(detail->getLineHeight() * 0.6f);
    detail->setTextColor(NamedColor::DEEPBROWN_4B);
    detail->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    detail->setPosition(textX, mountSize.height / 2 + 4);
    mount->addChild(detail);
    const std::int32_t owned = UserItem::getInstance()->getData(item.item_id).num;
    engine::Label* count = engine::Label::createWithTTF("×" + std::to_string(owned), kFont, kCountSize);
    count->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_RIGHT);
    count->setPosition(mountSize.width - 7, 8);
    mount->addChild(count);
    // Without a callback the row gets no touch node and is for display alone.
    if (!m_callback)
        return;
    // The tap handler keeps the id by value, so it does not depend on the row's reference into
    // m_items.
    const std::uint32_t itemId = item.item_id;
    TouchNode* touch = TouchNode::addTouchNode(
        mount, [this, itemId](engine::Ref*) {
            // A touch that moved the table was a scroll, so it must not pick the row under it.
            if (m_table && m_table->isTouchMoved())
                return;
            // Called through a local copy: the callback may close the screen and destroy this
            // table, and m_callback with it, while it is still running.
            if (const Callback callback = m_callback)
                callback(itemId);
        },
        nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    if (touch)
        touch->setEffectiveRangeNode(this);
}
