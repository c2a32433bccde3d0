#pragma once

// "装備一覧": every item the avatar in use owns, five thumbnails a row, in
// two tabs (ordinary equipment, outfit parts), each in the order and
// filters of its own sort-setting file. A thumbnail shows where its item is
// in use (worn slot, card, outfit); a tap opens the detail pager over the
// whole list in that order, from the tapped item, with the favourite lock.
// The list keeps its scroll position when the pager closes.
//
// Threads: main thread only.

#include "engine/Layer.h"
#include "engine/ui/TableView.h"

#include <cstdint>
#include <functional>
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
}

class EquipListScene final : public engine::Layer,
                             public engine::ui::TableViewDataSource,
                             public engine::ui::TableViewDelegate {
public:
    static constexpr int kPerRow = 5;
    static constexpr const char* kEquipSettingFile = "SMTELiEDat.plist";
    static constexpr const char* kFopperySettingFile = "SMTELiFDat.plist";

    static MyScene* scene();
    static EquipListScene* create();

    std::string getNowWhere() const;
    const char* getNowSettingFile() const;
    std::int32_t getNowItemListSize() const;
    std::int32_t getNowTypeListSize() const;
    std::vector<UserEquipment*> getNowItemList(std::size_t count, std::size_t offset) const;
    // Rows of five for a count of items.
    static std::size_t getCellNum(std::int32_t items);
    // The thumbnail's mark: the worn slot, else -1 on a card, else -2 in the
    // outfit, else 0.
    std::int8_t markOf(std::uint32_t uid) const;
    void setItemSize();
    void tabTouchEvent(std::uint8_t tab);
    void sortCallback();
    void callBackSortInit();
    void callbackEquipSelect(engine::Ref* sender);
    void callBackDetailInit();
    void callbackReturn();

    std::uint8_t getTab() const { return m_tab; }
    std::int32_t getItemCount() const { return m_items; }
    engine::Label* getCountLabel() const { return m_countLabel; }
    engine::Label* getOwnedLabel() const { return m_ownedLabel; }
    engine::ui::TableView* getTable() const { return m_table; }

    engine::Size cellSizeForTable(engine::ui::TableView*) override { return m_cellSize; }
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::ui::TableView*) override { return static_cast<ssize_t>(m_rows); }
    void tableCellTouched(engine::ui::TableView*, engine::ui::TableViewCell*) override { }

    void update(float delta) override;
    ~EquipListScene() override;

protected:
    const char* getDumpKind() const override { return "EquipListScene"; }

private:
    EquipListScene() = default;
    bool init() override;
    void sortButtonChange();
    engine::Node* makeThumb(UserEquipment* item, std::size_t position);

    std::uint8_t m_tab { 0 };
    std::uint8_t m_sortChanged { 0 };
    bool m_dragged { false };
    std::int32_t m_items { 0 };
    std::size_t m_rows { 0 };
    float m_spacing { 10 };
    engine::Size m_cellSize { 320, 115 };
    std::map<std::uint8_t, std::uint32_t> m_outfitUids;
    AvatarEquipManager* m_worn { nullptr };
    UserEquipmentManager* m_owned { nullptr };
    HeaderEx* m_header { nullptr };
    engine::Node* m_tabs { nullptr };
    engine::Label* m_countLabel { nullptr };
    engine::Label* m_ownedLabel { nullptr };
    engine::ui::TableView* m_table { nullptr };
    engine::Node* m_range { nullptr };
};
