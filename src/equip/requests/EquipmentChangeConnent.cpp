#include "equip/requests/EquipmentChangeConnent.h"

#include "engine/CrashPoint.h"

bool EquipSubRecommendConnect::init() { return initPath(kPath, false); }

VariantMap EquipSubRecommendConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["kind"] = decimal(m_kind);
    return params;
}

void EquipSubRecommendConnect::writeAnswer(const VariantMap& answer)
{
    EquipmentChangeConnent::writeWorn(m_avatarId, answer);
}

bool EquipmentChangeConnent::init() { return initPath(kPath, true); }

VariantMap EquipmentChangeConnent::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["kind"] = decimal(m_kind);
    params["slot"] = decimal(m_slot);
    params["u_id"] = decimal(m_uid);
    return params;
}

void EquipmentChangeConnent::writeWorn(std::uint32_t avatarId, const VariantMap& answer)
{
    writeAppearances(answer);
    engine::crashPoint("equip-writing");
    writeAvatarEquip(avatarId, answer);
    engine::crashPoint("equip-writing");
    writeAvatarData(answer);
}

void EquipmentChangeConnent::writeAnswer(const VariantMap& answer)
{
    writeWorn(m_avatarId, answer);
    writeStamp(answer);
}
