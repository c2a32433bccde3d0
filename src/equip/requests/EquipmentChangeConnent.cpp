/*
 * Sends the two requests that change worn items and stores both answers along one path. Each adds
 * its own values to ConnectBase's parameters, and each hands its answer to writeWorn, which cuts
 * the field list at kWornAt.
 */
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
    EquipmentChangeConnent::writeWorn(kAnswerFields, m_avatarId, answer);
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

// The list needs at least three fields, or the cuts run past its end. With kWornAt 2, indexes 0
// and 1 go first, then 2, then the rest: index 3 for the recommended fill, 3 and 4 for the single
// change.
void EquipmentChangeConnent::writeWorn(std::span<const Field> fields, std::uint32_t avatarId, const VariantMap& answer)
{
    // Three writes, so that a kill can land between the looks, the worn set
    // and the avatar's record, as a player's can.
    static_assert(kAnswerFields[kWornAt].name == AnswerFieldRegistry::kAvatarEquipData);
    const AnswerFieldRegistry::Context context { avatarId };
    AnswerFieldRegistry::write(fields.first(kWornAt), answer, context);
    engine::crashPoint("equip-writing");
    AnswerFieldRegistry::write(fields.subspan(kWornAt, 1), answer, context);
    engine::crashPoint("equip-writing");
    AnswerFieldRegistry::write(fields.subspan(kWornAt + 1), answer, context);
}

void EquipmentChangeConnent::writeAnswer(const VariantMap& answer)
{
    writeWorn(kAnswerFields, m_avatarId, answer);
}
