#pragma once

// The two lists that move items between the inventory and one warehouse
// slot, five thumbnails a row in two tabs: the deposit list "倉庫" of the
// owned items (the main weapon and clothes and outfit parts in the outfit
// stay; an item in use asks first) and the take-out list of the slot's
// items (no marks, no questions). Up to ten are chosen, numbered in order,
// within the room of the side they go to; the button moves them after a
// confirmation of the chosen items, and the list starts again at the top
// with nothing chosen. The enlarge button widens that side through the
// shop's popups. The back button leads to the warehouse.
//
// Threads: main thread only.

#include "equip/data/EquipRepositorySelection.h"
#include "equip/screens/EquipSavePopups.h"

#include "engine/Layer.h"
#include "engine/ui/TableView.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class AvatarEquipManager;
namespace engine {
class Label;
}
class HeaderEx;
class MyScene;
class UserEquipment;
class UserEquipmentManager;

class EquipRepositoryMoveListScene : public engine::Layer,
                                     public engine::ui::TableViewDataSource,
                                     public engine::ui::TableViewDelegate {
public:
    static constexpr int kPerRow = 5;
    static constexpr int kPanelTag = 1;

    std::uint8_t getSlot() const { return m_slot; }
    const EquipRepositorySelection& getSelection() const { return m_selection; }
    std::int32_t getItemCount() const { return m_items; }
    std::string getNowWhere() const;
    const char* getNowSettingFile() const;
    std::vector<UserEquipment*> getNowItemList(std::size_t count, std::size_t offset) const;
    // The worn slot, else -1 on a card, else -2 in the outfit, else 0; the
    // take-out list marks nothing.
    std::int8_t markOf(std::uint32_t uid) const;
    // An item that may move at all (before the room is counted).
    bool isUsable(const UserEquipment& item) const;
    // The in-use question's case for an item, or EquipReleaseCheck::kNone.
    std::int8_t caveatFor(std::uint32_t uid) const;

    void equipSelect(std::uint32_t uid);
    // A long press: the detail pager over the whole list from that item.
    void equipSelectLong(engine::Node* thumb);
    // Back from the pager: the stores read again; on the deposit list an
    // item now locked as a favourite leaves the selection.
    void callBackDetailInit();
    // The sort menu of the list and tab (21, 22 deposit; 23, 24 take-out).
    std::uint8_t getSortKind() const;
    void sortCallback();
    void callBackSortInit();
    void checkAfterPush();
    void resetSelect();
    void tabTouchEvent(std::uint8_t tab);
    void moveTap();
    void moveConnectStart();
    void moveConnectEnd();
    void moveAfterUpdate();
    void enlargeTap();
    void enlargeConnectStart();
    void enlargeConnectEnd();
    void callbackReturn();

    engine::ui::TableView* getTable() const { return m_table; }
    engine::Label* getCountLabel() const { return m_countLabel; }
    engine::Node* getTabs() const { return m_tabs; }
    engine::Node* getPanel() const;

    engine::Size cellSizeForTable(engine::ui::TableView*) override { return m_cellSize; }
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::ui::TableView*) override { return static_cast<ssize_t>(m_rows); }
    void tableCellTouched(engine::ui::TableView*, engine::ui::TableViewCell*) override { }

    ~EquipRepositoryMoveListScene() override;

protected:
    EquipRepositoryMoveListScene() = default;
    using engine::Layer::init;
    bool initList(std::uint8_t slot, bool deposit);
    static MyScene* sceneOf(EquipRepositoryMoveListScene* layer, bool ready, const char* name);

private:
    void equipDataAdaptation();
    void possesionTextUpdate();
    void headerMenuInit();
    void readRoom();
    void infomationDraw();
    void tableReCreate(bool keepScroll);
    engine::Node* makeThumb(UserEquipment* item, std::size_t position);

    bool m_deposit { true };
    std::uint8_t m_slot { 0 };
    std::uint8_t m_tab { 0 };
    std::uint8_t m_confirm { 0 };
    std::uint8_t m_sortChanged { 0 };
    std::uint32_t m_pendingUid { 0 };
    std::int32_t m_items { 0 };
    std::size_t m_rows { 0 };
    engine::Size m_cellSize { 320, 120 };
    std::string m_slotName;
    EquipRepositorySelection m_selection;
    std::map<std::uint8_t, std::uint32_t> m_outfitUids;
    AvatarEquipManager* m_worn { nullptr };
    UserEquipmentManager* m_owned { nullptr };
    UserEquipmentManager* m_stored { nullptr };
    HeaderEx* m_header { nullptr };
    engine::ui::TableView* m_table { nullptr };
    engine::Node* m_range { nullptr };
    engine::Node* m_tabs { nullptr };
    engine::Label* m_countLabel { nullptr };
    float m_panelTop { 0 };
};

class EquipRepositoryDepositListScene final : public EquipRepositoryMoveListScene {
public:
    static MyScene* scene(std::uint8_t slot);

protected:
    const char* getDumpKind() const override { return "EquipRepositoryDepositListScene"; }

private:
    EquipRepositoryDepositListScene() = default;
};

class EquipRepositoryRecieveListScene final : public EquipRepositoryMoveListScene {
public:
    static MyScene* scene(std::uint8_t slot);

protected:
    const char* getDumpKind() const override { return "EquipRepositoryRecieveListScene"; }

private:
    EquipRepositoryRecieveListScene() = default;
};

// The question before a move: the chosen items' thumbnails (ten places in
// rows of four), their count and "預けてもよろしいですか？" or
// "引き出してもよろしいですか？"; "はい" writes 1, "いいえ" 0.
class EquipRepositoryMoveCheckScene final : public EquipSaveConfirmPopup {
public:
    static MyScene* scene(
        std::uint8_t* confirm, const std::vector<std::uint32_t>& uids, std::uint8_t slot, bool deposit);

protected:
    const char* getDumpKind() const override { return "EquipRepositoryMoveCheckScene"; }

private:
    EquipRepositoryMoveCheckScene() = default;
    using PopupBaseScene::init;
    bool init(std::uint8_t* confirm, const std::vector<std::uint32_t>& uids, std::uint8_t slot, bool deposit);

    UserEquipmentManager* m_items { nullptr };
};
