/*
 * Gives another avatar's items the owned-equipment manager's interface over a table of their own,
 * and clears that avatar's rows on destruction.
 */
#include "equip/data/OtherEquipmentManager.h"

#include "core/ServerResponse.h"
#include "data/Database.h"
#include "equip/data/EquipmentData.h"

#include <new>

OtherEquipmentManager* OtherEquipmentManager::create(std::uint32_t avatarId, OtherEquipKind kind)
{
    auto* manager = new (std::nothrow) OtherEquipmentManager();
    return manager ? engine::autoreleaseIfInitialised(manager, manager->init(avatarId, kind)) : nullptr;
}

bool OtherEquipmentManager::init(std::uint32_t avatarId, OtherEquipKind kind)
{
    if (!initTable(kTable))
        return false;
    m_avatarId = avatarId;
    m_kind = kind;
    return true;
}

OtherEquipmentManager::~OtherEquipmentManager()
{
    if (Database* database = Database::getInstance())
        database->execQuery("delete from " + getTableName() + " where avatar_id=" + std::to_string(m_avatarId));
    cacheClear();
}

std::string OtherEquipmentManager::makeInsertStr(const VariantMap& item) const
{
    const std::int32_t uid = ServerResponse::getIVal(item, "u_id", 0);
    if (uid == 0)
        return std::string();
    // The owner comes from the item while the destructor deletes by m_avatarId, so the manager
    // removes a row at its end only when the two agree. An item with uid 5, kind 2 and avatar 77
    // starts "(5,2,77,".
    return "(" + std::to_string(uid) + "," + std::to_string(ServerResponse::getIVal(item, "table_kind", 0)) + ","
        + std::to_string(ServerResponse::getIVal(item, "avatar_id", 0)) + "," + EquipmentData::getOtherValMap(item) + ")";
}
