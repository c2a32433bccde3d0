#pragma once

// The equipment list of one card cell: the owned items that meet the cell's
// conditions (kind, rarity, lowest level, sub-kind), five a row in the order
// and filters of its sort menu, a remove cell first when the cell holds an
// item. A tap places an item after the in-use question (when it is in use)
// and the confirmation; a long press opens the detail pager; the back
// button returns to the card.
//
// Threads: main thread only.

#include "outfit/data/EquipStampData.h"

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
}

class StampSelectScene final : public engine::Layer,
                               public engine::ui::TableViewDataSource,
                               public engine::ui::TableViewDelegate {
public:
    static constexpr const char* kSettingFile = "SMTEStDat.plist";
    static constexpr int kEmptyNoticeTag = 1;
    static constexpr std::uint8_t kSortKind = 10;

    static MyScene* scene(std::uint8_t cardId, std::uint8_t line, std::uint8_t cell);

    std::string getNowWhere() const;
    std::int32_t getItemCount() const { return m_items; }
    std::uint32_t getCurrentUid() const { return m_currentUid; }
    std::uint8_t getPresetKind() const { return m_sortSetting[1]; }
    engine::Label* getOwnedLabel() const { return m_ownedLabel; }
    engine::ui::TableView* getTable() const { return m_table; }
    std::vector<UserEquipment*> getNowItemList(std::size_t count, std::size_t offset) const;
    // The thumbnail's mark: the worn slot, else 255 on a card, else 254 in the outfit.
    std::uint8_t markOf(std::uint32_t uid) const;
    bool isBlocked(std::uint32_t uid) const;

    void equipSelect(std::uint32_t uid);
    void checkTransition();
    void equipSelectLong(engine::Node* thumb);
    void removeStamp();
    void sortCallback();
    void callBackSortInit();
    void callbackReturn();

    engine::Size cellSizeForTable(engine::ui::TableView*) override { return { 320, 120 }; }
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::ui::TableView*) override { return static_cast<ssize_t>(m_rows); }
    void tableCellTouched(engine::ui::TableView*, engine::ui::TableViewCell*) override { }
    void update(float delta) override;

protected:
    const char* getDumpKind() const override { return "StampSelectScene"; }

private:
    StampSelectScene() = default;
    using engine::Layer::init;
    bool init(std::uint8_t cardId, std::uint8_t line, std::uint8_t cell);
    void recount();
    void optionFrameUpdate();
    void notHavePopView();
    void tableReCreate();
    engine::Node* makeThumb(UserEquipment* item, std::size_t position);

    std::uint8_t m_cardId { 0 };
    std::uint8_t m_line { 0 };
    std::uint8_t m_cell { 0 };
    std::uint32_t m_currentUid { 0 };
    std::uint32_t m_chosenUid { 0 };
    std::uint32_t m_confirm { 0 };
    std::uint8_t m_sortSetting[2] { 0, 0 };
    std::uint8_t m_sortChanged { 0 };
    bool m_dragging { false };
    std::int32_t m_items { 0 };
    std::size_t m_rows { 0 };
    EquipStampConditionsData m_conditions;
    std::map<std::uint8_t, std::uint32_t> m_outfitUids;
    AvatarEquipManager* m_worn { nullptr };
    UserEquipmentManager* m_owned { nullptr };
    HeaderEx* m_header { nullptr };
    engine::Node* m_optionBar { nullptr };
    engine::Label* m_ownedLabel { nullptr };
    engine::ui::TableView* m_table { nullptr };
    engine::Node* m_range { nullptr };
};
