#pragma once

// The owned-equipment manager over the warehouse table "user_equip_deposit",
// narrowed to one warehouse slot: every select ends in its slot's condition,
// every row starts with the item's "slot_id".
//
// Threads: main thread only.

#include "equip/data/UserEquipmentManager.h"

#include <cstdint>

class UserEquipmentDepositManager : public UserEquipmentManager {
public:
    static constexpr const char* kTable = "user_equip_deposit";

    static UserEquipmentDepositManager* create(std::uint8_t slotId);
    // For every slot of the login's "user_equipment_deposit" (slot number ->
    // item maps) that holds items, its manager writes them. True when every
    // write ran.
    static bool setDepositData(const VariantMap& deposit);

    using UserEquipmentManager::init;
    virtual bool init(std::uint8_t slotId);

    std::string makeInsertStr(const VariantMap& item) const override;
    std::string addWhere(const std::string& where) const override;

protected:
    UserEquipmentDepositManager() = default;
    const char* getDumpKind() const override { return "UserEquipmentDepositManager"; }

private:
    std::uint8_t m_slotId = 0;
};
