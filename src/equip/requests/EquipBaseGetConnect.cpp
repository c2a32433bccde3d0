/*
 * Fetches the record of one equipment by id and level, and builds it from the answer in
 * writeAnswer, so the getter has something to return only after a success.
 */
#include "equip/requests/EquipBaseGetConnect.h"

#include "equip/data/EquipmentBase.h"

#include "core/ServerResponse.h"

// The header only forward-declares EquipmentBase, so the destructor sits here, where the RefPtr
// member can see the full type.
EquipBaseGetConnect::~EquipBaseGetConnect() = default;

bool EquipBaseGetConnect::init()
{
    if (!initPath(kPath, false))
        return false;
    setConnectLayerFlg(0);
    return true;
}

bool EquipBaseGetConnect::checkConnect() { return ConnectBase::checkConnect() && m_postEquipId != 0; }

VariantMap EquipBaseGetConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["equip_id"] = m_postEquipId;
    params["lv"] = m_postEquipLv;
    return params;
}

void EquipBaseGetConnect::writeAnswer(const VariantMap& answer)
{
    // No record (no map, or one without an equipment id) stays null for every caller.
    EquipmentBase* record = EquipmentBase::create(ServerResponse::getMap(answer, "equip_data"));
    m_retEquipmentBase = record && record->getEquipId() != 0 ? record : nullptr;
}
