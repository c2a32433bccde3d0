#pragma once

// "パートナー交換所", the partner exchange: the offers of one kind (limited
// time, equipment, items) in their period under three tabs, each row in two
// parts, the offer for oneself and, below it, the offer as a gift to the
// partner at its gift price. The limited tab is never shown while none of
// its offers is open (the equipment kind stands in). A tap on a part (not a
// drag) opens PartnerTradeCheckPopup for that offer and side; further taps do
// nothing until the screen's next tick. One offer touch at a time: while one
// is held, a touch on another part is refused as it begins.
//
// Threads: main thread only.

#include "partner/data/PartnerTradeData.h"

#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "engine/ui/TableView.h"

#include <cstdint>
#include <map>

class HeaderEx;
class MyScene;
class SelectTabLayer;
class TouchNode;

class PartnerTradeScene final : public engine::Layer,
                                public engine::ui::TableViewDataSource,
                                public engine::ui::TableViewDelegate {
public:
    static constexpr const char* kItemLayout = "Layouts/General/ViewItem.csb";
    static constexpr const char* kPresentLayout = "Layouts/Partner/PartnerPresentItem.csb";
    static constexpr const char* kCoinIcon = "Parts/General/IconPartnerCoinSmall.png";
    static constexpr int kItemTag = 100;
    static constexpr int kPresentTag = 101;

    static MyScene* scene(std::uint8_t kind, bool download);
    static PartnerTradeScene* create(std::uint8_t kind, bool download);

    void downloadEnd();
    void reloadTableView(std::uint8_t kind);
    void createSelectTab();
    void updateState();
    // The tap on the part of shown row index: for oneself or as a gift.
    void nextScene(std::size_t index, bool present);
    void callbackLimit();
    void callbackEquip();
    void callbackItem();
    void callbackReturn();

    std::uint8_t getKind() const { return m_kind; }
    const PartnerTradeMasterData::Offers& getShown() const { return m_shown; }
    std::int32_t getTabState(std::uint8_t kind) const;
    engine::ui::TableView* getTable() const { return m_table; }

    engine::Size cellSizeForTable(engine::ui::TableView* table) override;
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::ui::TableView* table) override;
    void tableCellTouched(engine::ui::TableView*, engine::ui::TableViewCell*) override {}

private:
    PartnerTradeScene() = default;
    using engine::Layer::init;
    bool init(std::uint8_t kind, bool download);
    const char* getDumpKind() const override { return "PartnerTradeScene"; }
    void addPart(engine::Node* part, std::size_t index, bool present);
    void touchBegan(TouchNode* touch);
    void touchEnded(const TouchNode* touch);

    std::uint8_t m_kind { 0 };
    engine::RefPtr<PartnerTradeMasterData> m_master;
    PartnerTradeMasterData::Offers m_shown;
    engine::ui::TableView* m_table { nullptr };
    engine::Node* m_touchRange { nullptr };
    engine::Node* m_note { nullptr };
    engine::Size m_cellSize;
    HeaderEx* m_header { nullptr };
    SelectTabLayer* m_tabs { nullptr };
    std::map<std::uint8_t, std::int32_t> m_tabStates;
    float m_footerHeight { 0 };
    bool m_touchBusy { false };
    // The touch that set the busy flag; compared only, never followed.
    const TouchNode* m_busyTouch { nullptr };
    bool m_opening { false };
};
