/*
 * Buys, fills, renames and loads saved-set slots. The purchase finds its slot in the price data,
 * while the other three send the slot they were given and share one base, overriding only what
 * differs.
 */
#include "equip/requests/EquipSaveConnect.h"

#include "equip/data/EquipmentSave.h"

#include "core/RapidJsonEx.h"
#include "data/Define.h"

namespace {

// The lowest slot still for sale; 0 when none is.
std::uint8_t slotForSale()
{
    // The map is ordered by slot, so its first key is the lowest: prices for slots 4 and 5 give 4.
    const auto prices = EquipmentSave::getEquipmentSaveAddSlotData();
    return prices.empty() ? 0 : prices.begin()->first;
}

} // namespace

bool EquipSaveAddConnect::init() { return initPath(kPath, true); }

bool EquipSaveAddConnect::checkConnect() { return ConnectBase::checkConnect() && slotForSale() != 0; }

VariantMap EquipSaveAddConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["slot_id"] = decimal(slotForSale());
    return params;
}

void EquipSaveAddConnect::writeAnswer(const VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, { m_avatarId });
}

bool EquipSaveSlotConnect::init() { return initPath(m_path, true); }

VariantMap EquipSaveSlotConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["slot_id"] = decimal(m_slotId);
    return params;
}

void EquipSaveSlotConnect::writeAnswer(const VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, { m_avatarId });
}

VariantMap EquipSaveNameChangeConnect::makePostData()
{
    // The base call supplies slot_id; without it the server would get a name but no slot.
    VariantMap params = EquipSaveSlotConnect::makePostData();
    params["name"] = RapidJsonEx::escapeJsonString(m_equipSaveName);
    return params;
}

void EquipSaveNameChangeConnect::onConnectErr(std::int16_t code)
{
    // Every failure goes through onNameRefused, which sorts input errors from the rest by code.
    const Define define = DefineUtil::getDefine();
    onNameRefused(code, kLabel, define.DEF_AVATAR_EQUIP_SAVE_NAME_LENGTH_MIN, define.DEF_AVATAR_EQUIP_SAVE_NAME_LENGTH_MAX);
}

void EquipSaveLoadConnect::writeAnswer(const VariantMap& answer)
{
    // kAnswerFields is bound by class, not virtually: without this override the base would write
    // its own list, and the worn equipment and appearances would not be updated.
    AnswerFieldRegistry::write(kAnswerFields, answer, { m_avatarId });
}
