#pragma once

// A framed, scrolling list of items any screen can embed to let the player
// pick one: each row shows the item's thumbnail, name, description and the
// owned count; with a callback a tap on a row reports the item's id (not
// while the list is being dragged). An empty item list shows every owned
// item.
//
// Threads: main thread only.

#include "reward/data/ItemData.h"

#include "engine/Layer.h"
#include "engine/ui/TableView.h"

#include <cstdint>
#include <functional>
#include <vector>

class ItemListTable final : public engine::Layer,
                            public engine::ui::TableViewDataSource,
                            public engine::ui::TableViewDelegate {
public:
    static constexpr float kDefaultWidth = 250;
    static constexpr float kDefaultHeight = 300;
    static constexpr float kCellWidthRatio = 0.825f;
    static constexpr float kCellHeight = 70;
    static constexpr const char* kMount = "Parts/General/ButtonPriceMount.png";
    static constexpr int kMountTag = 1;

    using Callback = std::function<void(std::uint32_t itemId)>;

    static ItemListTable* create(const engine::Size& size, const std::vector<ItemData>& items, Callback callback);
    static ItemListTable* create(const engine::Size& size, const std::vector<const ItemData*>& items, Callback callback);
    static ItemListTable* create(const engine::Size& size, const std::vector<UserItemData>& items, Callback callback);

    engine::Size cellSizeForTable(engine::ui::TableView* table) override;
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::ui::TableView* table) override;
    void tableCellTouched(engine::ui::TableView*, engine::ui::TableViewCell*) override { }

    const std::vector<ItemData>& getItems() const { return m_items; }
    const engine::Size& getCellSize() const { return m_cellSize; }
    engine::ui::TableView* getTable() const { return m_table; }

private:
    ItemListTable() = default;
    using engine::Layer::init;
    bool init(const engine::Size& size, std::vector<ItemData> items, Callback callback);
    const char* getDumpKind() const override { return "ItemListTable"; }
    void fillCell(engine::ui::TableViewCell* cell, std::size_t row);

    std::vector<ItemData> m_items;
    Callback m_callback;
    engine::Size m_cellSize;
    engine::ui::TableView* m_table { nullptr };
};
