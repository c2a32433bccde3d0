#pragma once

// "イベントPT交換所": the raid's event-point trade lines in two tabs
// (equipment and items) under the trade period, each row the reward with
// what is left to trade and its price. A row tap pushes the trade's check
// popup; switching tabs only reloads the table. The header's back button
// (and the back key) returns to where the screen was opened from: the
// event's top or the reward screen.
//
// Threads: main thread only.

#include "event/data/SpecialEventRaidTradeData.h"

#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "engine/ui/TableView.h"

#include <cstdint>
#include <string>

class MyScene;
class SelectTabLayer;
class SpecialEventHeaderEx;
class SpecialEventBase;

class SpecialEventTradeScene final : public engine::Layer,
                                     public engine::ui::TableViewDataSource,
                                     public engine::ui::TableViewDelegate {
public:
    // Where the screen returns to.
    enum SceneKind : std::uint8_t { kSceneEventTop = 0, kSceneReward = 1 };

    static constexpr const char* kTitle = "イベントPT交換所";
    static constexpr const char* kRowLayout = "Layouts/General/ViewItem.csb";
    static constexpr const char* kPointIcon = "Parts/General/IconEventPointSmall.png";
    static constexpr const char* kSoldOutText = "もう交換できません";
    static constexpr const char* kPeriodCaption = "交換可能期間 : ";
    static constexpr float kPlateHeight = 22;
    static constexpr float kExtraRowHeight = 17;
    // The tab ids are the trade kinds; the row's parts are found by these tags.
    static constexpr int kRowTag = 100;
    static constexpr int kButtonTag = 1, kThumbTag = 2, kNameTag = 3, kStockTag = 4, kNoteTag = 5, kIconTag = 6,
                         kPriceTag = 7;

    static MyScene* scene(std::uint8_t tradeKind, std::uint8_t sceneKind);
    static SpecialEventTradeScene* create(std::uint8_t tradeKind, std::uint8_t sceneKind);

    // "Y年m月d日〜Y年m月d日" from the event's start to its trade end, Japan time.
    static std::string getPeriodText(const SpecialEventBase& event);

    // Shows the kind's lines and selects its tab.
    void reloadTableView(std::uint8_t tradeKind);
    void callbackEquip();
    void callbackItem();
    void callbackEventTop();
    void callbackReturn();

    engine::Size cellSizeForTable(engine::ui::TableView* table) override;
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::ui::TableView* table) override;
    void tableCellTouched(engine::ui::TableView* table, engine::ui::TableViewCell* cell) override;
    // What a tap on the row of that index does.
    void rowTap(std::size_t index);

    std::uint8_t getTradeKind() const { return m_tradeKind; }
    std::uint8_t getSceneKind() const { return m_sceneKind; }
    engine::ui::TableView* getTable() const { return m_table; }
    SelectTabLayer* getTabBar() const { return m_tabBar; }
    SpecialEventHeaderEx* getHeader() const { return m_header; }
    const MasterSpecialEventRaidTradeData* getLineup() const { return m_lineup.get(); }

protected:
    const char* getDumpKind() const override { return "SpecialEventTradeScene"; }

private:
    SpecialEventTradeScene() = default;
    using engine::Layer::init;
    bool init(std::uint8_t tradeKind, std::uint8_t sceneKind);
    void createSelectTab();
    void updateState();
    void fillCell(engine::ui::TableViewCell* cell, std::size_t index);

    std::uint8_t m_tradeKind { 0 };
    std::uint8_t m_sceneKind { kSceneEventTop };
    SpecialEventHeaderEx* m_header { nullptr };
    SelectTabLayer* m_tabBar { nullptr };
    engine::Node* m_plate { nullptr };
    engine::ui::TableView* m_table { nullptr };
    engine::RefPtr<UserSpecialEventRaidTradeData> m_user;
    engine::RefPtr<MasterSpecialEventRaidTradeData> m_lineup;
    std::size_t m_rowCount { 0 };
    engine::Size m_cellSize;
};
