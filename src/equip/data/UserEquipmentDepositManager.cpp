/*
 * Applies the base manager's reads and writes to one warehouse slot. Reads take the slot from
 * m_slotId through addWhere, while a row is filed under the "slot_id" its own item carries.
 */
#include "equip/data/UserEquipmentDepositManager.h"

#include "core/ServerResponse.h"
#include "equip/data/EquipmentData.h"

#include <cstdlib>
#include <new>

UserEquipmentDepositManager* UserEquipmentDepositManager::create(std::uint8_t slotId)
{
    auto* manager = new (std::nothrow) UserEquipmentDepositManager();
    return manager ? engine::autoreleaseIfInitialised(manager, manager->init(slotId)) : nullptr;
}

bool UserEquipmentDepositManager::init(std::uint8_t slotId)
{
    if (!initTable(kTable))
        return false;
    m_slotId = slotId;
    return true;
}

bool UserEquipmentDepositManager::setDepositData(const VariantMap& deposit)
{
    bool written = true;
    for (const auto& [key, value] : deposit) {
        const VariantMap items = ServerResponse::getMap(value);
        if (items.empty())
            continue;
        const auto slot = static_cast<std::uint8_t>(std::strtol(key.c_str(), nullptr, 10));
        UserEquipmentDepositManager* manager = create(slot);
        // setDataMultiple stands before written, so a slot that failed earlier does not
        // short-circuit the writes of later slots.
        written = manager && manager->setDataMultiple(items) && written;
    }
    return written;
}

std::string UserEquipmentDepositManager::makeInsertStr(const VariantMap& item) const
{
    if (ServerResponse::getIVal(item, "u_id", 0) == 0)
        return std::string();
    return "(" + std::to_string(ServerResponse::getIVal(item, "slot_id", 0)) + "," + EquipmentData::getBaseValMap(item)
        + ")";
}

std::string UserEquipmentDepositManager::addWhere(const std::string& where) const
{
    // The base passes either nothing or a text that already opens with " where ". For slot 2 that
    // gives " where slot_id = 2" or " where u_id=5 and slot_id = 2".
    return where + (where.empty() ? " where " : " and ") + "slot_id = " + std::to_string(m_slotId);
}
