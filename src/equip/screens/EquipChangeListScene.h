#pragma once

// "装備変更"'s candidate list: the owned items of one kind that may go into
// one slot of the avatar in use, five a row, in the kind's sort order.
// Items that may not go there are greyed and ignore a tap: too costly for
// what the kind's other slots leave, the slot's own item, the main item
// when the slot is an empty sub slot (not for accessories), and a sub
// weapon of another kind than the main weapon. A slot whose item may come
// off starts with a remove cell. A tap (after the caveat for an item worn
// in the main slot or placed on a card) opens the change confirmation.
//
// Threads: main thread only.

#include "avatar/data/UserAvatar.h"

#include "engine/Layer.h"
#include "engine/RefPtr.h"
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

class EquipChangeListScene : public engine::Layer,
                             public engine::ui::TableViewDataSource,
                             public engine::ui::TableViewDelegate {
public:
    static constexpr int kLayerTag = 0;
    static constexpr engine::Size kCellSize { 320, 115 };
    static constexpr int kPerRow = 5;

    // The list layer is the child tagged kLayerTag; the caller then calls init.
    static MyScene* scene();
    ENGINE_CREATE_FUNC(EquipChangeListScene)

    virtual bool init(std::uint8_t kind, std::uint8_t slot, bool overlay);
    virtual void equipSelectLong(engine::Ref* sender);
    virtual void equipSelect(engine::Ref* sender);
    virtual void equipSetViewFunc(std::uint32_t uid, engine::Node* thumb) { (void)uid, (void)thumb; }

    void removeEquip(engine::Ref* sender);
    void callBackDetailInit();
    void checkTransition(float delta);
    void callbackReturn(engine::Ref* sender);

    // The rows for a count of items, the remove cell taking the first place.
    static std::size_t rowsFor(std::size_t items, bool removeCell);
    // The list offset and the count of items of row r.
    static std::pair<std::size_t, std::size_t> rowRange(std::size_t row, bool removeCell);

    std::string getNowWhere() const;
    std::int32_t getItemSize() const;
    std::vector<UserEquipment*> getNowItemList(std::size_t count, std::size_t offset) const;
    bool isGreyed(const UserEquipment& item) const;
    // The thumbnail mark: the worn slot, else -2 for an outfit part, -1 on a card, else 0.
    std::int8_t markOf(const UserEquipment& item) const;

    std::uint8_t getKind() const { return m_kind; }
    std::uint8_t getSlot() const { return m_slot; }
    std::int32_t getRemainingCost() const { return m_remainingCost; }
    bool hasRemoveCell() const { return m_removeCell; }
    std::uint8_t getRestrictedWeaponKind() const { return m_restrictedKind; }
    std::uint32_t getNowUid() const;
    engine::ui::TableView* getTable() const { return m_table; }

    engine::Size cellSizeForTable(engine::ui::TableView*) override { return kCellSize; }
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::ui::TableView*) override { return static_cast<ssize_t>(m_rows); }
    void tableCellTouched(engine::ui::TableView*, engine::ui::TableViewCell*) override {}

    ~EquipChangeListScene() override;

protected:
    using engine::Layer::init;
    EquipChangeListScene() = default;
    const char* getDumpKind() const override { return "EquipChangeListScene"; }

private:
    void openConfirmation(std::uint32_t uid);
    engine::Node* makeThumb(UserEquipment* item, std::size_t position);

    std::uint8_t m_kind { 0 };
    std::uint8_t m_slot { 0 };
    bool m_overlay { false };
    std::string m_sortFile;
    std::int32_t m_remainingCost { 0 };
    bool m_removeCell { false };
    std::uint16_t m_items { 0 };
    std::size_t m_rows { 0 };
    std::uint8_t m_restrictedKind { 0 };
    std::uint32_t m_confirm { 0 };
    std::uint32_t m_chosenUid { 0 };
    std::map<std::uint8_t, std::uint32_t> m_worn;
    std::map<std::uint8_t, std::uint32_t> m_outfitUids;
    // The shared model of the stored avatar, read again after a change.
    engine::RefPtr<UserAvatar> m_avatar;
    UserEquipmentManager* m_owned { nullptr };
    AvatarEquipManager* m_wornManager { nullptr };
    HeaderEx* m_header { nullptr };
    engine::ui::TableView* m_table { nullptr };
    engine::Node* m_touchRange { nullptr };
};
