#pragma once

// "所持便箋一覧": the stationery the player owns, one row per item, read once
// when the screen is built; without any, the empty panel whose "交換所" opens
// the exchange choice over the screen. Back leaves for the letter top.
//
// Threads: main thread only.

#include "reward/data/ItemData.h"

#include "engine/Layer.h"
#include "engine/ui/TableView.h"

#include <vector>

class MyScene;

class LetterHaveStationeryListScene final : public engine::Layer,
                                            public engine::ui::TableViewDataSource,
                                            public engine::ui::TableViewDelegate {
public:
    static MyScene* scene();
    static LetterHaveStationeryListScene* create();
    static void callBackPopScene();

    engine::Size cellSizeForTable(engine::ui::TableView*) override { return { 320, 80 }; }
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::ui::TableView*) override { return static_cast<ssize_t>(m_rows.size()); }
    void tableCellTouched(engine::ui::TableView*, engine::ui::TableViewCell*) override {}

    const std::vector<UserItemData>& getRows() const { return m_rows; }
    engine::ui::TableView* getTable() const { return m_table; }
    engine::Node* getEmptyPanel() const;

private:
    LetterHaveStationeryListScene() = default;
    using engine::Layer::init;
    bool init() override;
    const char* getDumpKind() const override { return "LetterHaveStationeryListScene"; }

    std::vector<UserItemData> m_rows;
    engine::ui::TableView* m_table { nullptr };
};
