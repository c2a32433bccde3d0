#pragma once

// "装備売却": the owned items in two tabs (ordinary equipment, outfit parts),
// five a row in each tab's sort order. Taps pick items to sell, numbered in
// the order chosen, up to the server's limit; an item in use elsewhere asks
// first, one that cannot be sold is grey and takes no tap. The totals of
// gold and recycle points follow the choice, and the sale button opens the
// check popup with the chosen items. A tab switch keeps the choice.
//
// Threads: main thread only.

#include "engine/Layer.h"
#include "engine/ui/TableView.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class AvatarEquipManager;
class HeaderEx;
class MyScene;
class UserEquipment;
class UserEquipmentManager;

namespace engine {
class Label;
namespace ui {
class Button;
class Text;
}
}

class EquipSaleScene final : public engine::Layer,
                             public engine::ui::TableViewDataSource,
                             public engine::ui::TableViewDelegate {
public:
    static constexpr int kPerRow = 5;
    static constexpr int kTableTag = 3;
    static constexpr int kBadgeTag = 8;
    static constexpr const char* kEquipSettingFile = "SMTESaEDat.plist";
    static constexpr const char* kFopperySettingFile = "SMTESaFDat.plist";

    static MyScene* scene(bool fopperyTab);
    static EquipSaleScene* create(bool fopperyTab);

    std::uint8_t getListType() const { return m_listType; }
    std::string getNowWhere() const;
    const char* getNowSettingFile() const;
    std::int32_t getNowItemListSize() const;
    std::int32_t getNowTypeListSize() const;
    std::vector<UserEquipment*> getNowItemList(std::size_t count, std::size_t offset) const;
    // The sale list's view of an item: its mark and whether it may be picked.
    std::int8_t markOf(std::uint32_t uid) const;
    bool isSellable(const UserEquipment& item) const;

    void equipSelect(std::uint32_t uid);
    void equipSelectLong(engine::Node* thumb);
    void popupRet();
    void addSelectList(std::uint32_t uid);
    void detailRet();
    void selectEquipReset();
    void tabTouchEvent(std::uint8_t tab);
    void selectEquipSortSelect();
    void callBackSortInit();
    void pushSecenEquipSailCheck();
    void callbackReturn();
    void reloadMoney();
    void reloadTableData(bool keepOffset);

    // The chosen items' uids in order; an item's number is its place + 1.
    const std::vector<std::uint32_t>& getSelection() const { return m_selection; }
    // The choice as owned records, in the order chosen.
    std::vector<UserEquipment*> SelectEquipCopy() const;
    engine::ui::Button* getSaleButton() const { return m_saleButton; }
    engine::Label* getGoldPlus() const { return m_goldPlus; }
    engine::Label* getRecyclePlus() const { return m_recyclePlus; }
    engine::ui::Text* getCountLabel() const { return m_countLabel; }
    engine::ui::TableView* getTable() const { return m_table; }

    engine::Size cellSizeForTable(engine::ui::TableView*) override { return m_cellSize; }
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::ui::TableView*) override { return static_cast<ssize_t>(m_rows); }
    void tableCellTouched(engine::ui::TableView*, engine::ui::TableViewCell*) override { }

    ~EquipSaleScene() override;

protected:
    const char* getDumpKind() const override { return "EquipSaleScene"; }

private:
    EquipSaleScene() = default;
    using engine::Layer::init;
    bool init(bool fopperyTab);
    void reloadCellNum();
    void headerMenuInit();
    bool selectionFull() const;
    std::uint8_t positionOf(std::uint32_t uid) const;
    engine::Node* makeThumb(UserEquipment* item, std::size_t position);
    static engine::Node* makeSelectSprite(const engine::Size& size, std::uint8_t number);

    std::uint8_t m_listType { 1 };
    std::uint8_t m_sortChanged { 0 };
    bool m_busy { false };
    std::uint32_t m_pendingUid { 0 };
    std::int32_t m_items { 0 };
    std::size_t m_rows { 0 };
    engine::Size m_cellSize { 320, 115 };
    std::vector<std::uint32_t> m_selection;
    std::map<std::uint8_t, std::uint32_t> m_outfitUids;
    AvatarEquipManager* m_worn { nullptr };
    UserEquipmentManager* m_owned { nullptr };
    HeaderEx* m_header { nullptr };
    engine::Node* m_tabs { nullptr };
    engine::ui::Button* m_saleButton { nullptr };
    engine::Label* m_goldPlus { nullptr };
    engine::Label* m_recyclePlus { nullptr };
    engine::ui::Text* m_countLabel { nullptr };
    engine::ui::TableView* m_table { nullptr };
    engine::Node* m_range { nullptr };
};
