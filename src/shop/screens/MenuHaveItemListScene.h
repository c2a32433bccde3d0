#pragma once

// " 所持アイテム ": the items the player holds in three tabs (consumed
// items, souls, happiness candies), read from the owned items; it sends
// nothing. A tab without items is grey and takes no tap; the first tab
// shown is the first that has items, else the last. The status screen's
// avatar settings open it through the screen table.
//
// Threads: main thread only.

#include "reward/data/ItemData.h"
#include "ui/PopupBaseScene.h"

#include "engine/ui/TableView.h"

#include <cstdint>
#include <map>
#include <vector>

class MyScene;
class PopupBase;

class MenuHaveItemListScene final : public PopupBaseScene,
                                    public engine::ui::TableViewDataSource,
                                    public engine::ui::TableViewDelegate {
public:
    static constexpr int kScrollBarTag = 10;
    static constexpr int kFirstTabTag = 30; // then 40 and 50
    static constexpr float kRowHeight = 80;
    static constexpr float kTabOffset = 83;

    static MyScene* scene();

    void callbackItemKind(engine::Ref* sender);
    void createSelectTab();
    engine::Node* createTabSprite(std::uint8_t tab);
    void tableCreate();
    void settingScrollBar();

    engine::Size cellSizeForTable(engine::ui::TableView* table) override;
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::ui::TableView* table) override;
    void tableCellTouched(engine::ui::TableView*, engine::ui::TableViewCell*) override {}

    std::uint8_t getSelectTab() const { return m_selectTab; }
    const std::map<std::uint8_t, std::vector<UserItemData>>& getItems() const { return m_items; }
    engine::ui::TableView* getTable() const { return m_table; }
    engine::Node* getTabFrame() const { return m_tabFrame; }
    engine::Node* getBase() const { return m_base; }

private:
    MenuHaveItemListScene() = default;
    using PopupBaseScene::init;
    bool init() override;
    const char* getDumpKind() const override { return "MenuHaveItemListScene"; }
    void fillCell(engine::ui::TableViewCell* cell, const UserItemData& item);

    std::map<std::uint8_t, std::vector<UserItemData>> m_items;
    std::uint8_t m_selectTab { 0 };
    engine::Node* m_base { nullptr };
    engine::Node* m_tabFrame { nullptr };
    engine::ui::TableView* m_table { nullptr };
    engine::Size m_cellSize;
};
