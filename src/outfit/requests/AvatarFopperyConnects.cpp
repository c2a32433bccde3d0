/*
 * Builds the posts of the saved outfit requests and passes their answers on to the field registry.
 * Each post starts from the base's parameters and adds its own; register and load share one
 * builder for the slot and its outfit list. The answers are not read here: writeAnswer() names the
 * request's fields and the avatar, and the registered writers fill the stores.
 */
#include "outfit/requests/AvatarFopperyConnects.h"

#include "equip/data/EquipmentData.h"
#include "outfit/data/AvatarFopperySave.h"

#include "core/RapidJsonEx.h"
#include "data/Define.h"

#include <array>

namespace {

// The index is the slot number that keys the outfit list, so the order must not change: 0 and 1
// are the hair, 8 the clothes, 9 the shoes.
constexpr std::array<const char*, 19> kSlotKeys { "hair_front", "hair_back", "hair_color", "eyebrow", "eye", "mouth",
    "skin", "weapon", "clothes", "shoes", "body_acc", "body_acc_second", "skin_acc", "skin_acc_second", "face_acc",
    "face_acc_second", "head_acc", "head_acc_second", "head_acc_off" };

// The lowest slot still for sale; 0 when none is.
std::uint8_t slotForSale()
{
    const auto prices = AvatarFopperySave::getInstance()->getAddSaveSlotData();
    return prices.empty() ? 0 : prices.begin()->first;
}

} // namespace

bool AvatarFopperyAddConnect::init() { return initPath(kPath, true); }

// The slot is looked up here and again in makePostData() instead of being stored, so both follow
// the price data of the moment.
bool AvatarFopperyAddConnect::checkConnect() { return EquipConnectBase::checkConnect() && slotForSale() != 0; }

VariantMap AvatarFopperyAddConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["slot_id"] = decimal(slotForSale());
    return params;
}

void AvatarFopperyAddConnect::writeAnswer(const VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, { m_avatarId });
}

VariantMap AvatarFopperySlotConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["slot_id"] = decimal(m_slotId);
    // Walks the key table and not the list, so the post carries all 19 keys and a list entry
    // beyond slot 18 is not sent.
    for (std::uint8_t slot = 0; slot < kSlotKeys.size(); ++slot) {
        const auto found = m_list.find(slot);
        params[kSlotKeys[slot]] = decimal(found == m_list.end() ? 0 : found->second);
    }
    return params;
}

bool AvatarFopperyRegistConnect::init() { return initPath(kPath, true); }

void AvatarFopperyRegistConnect::writeAnswer(const VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, { m_avatarId });
}

bool AvatarFopperyLoadConnect::init() { return initPath(kPath, true); }

void AvatarFopperyLoadConnect::writeAnswer(const VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, { m_avatarId });
    // The pending outfit changes went with the request.
    EquipmentData::dropFopperyUpdateFile();
}

bool AvatarFopperyNameChangeConnect::init() { return initPath(kPath, true); }

VariantMap AvatarFopperyNameChangeConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["slot_id"] = decimal(m_slotId);
    params["name"] = RapidJsonEx::escapeJsonString(m_name);
    return params;
}

void AvatarFopperyNameChangeConnect::onConnectErr(std::int16_t code)
{
    const Define define = DefineUtil::getDefine();
    onNameRefused(
        code, kLabel, define.DEF_AVATAR_FOPPERY_SAVE_NAME_LENGTH_MIN, define.DEF_AVATAR_FOPPERY_SAVE_NAME_LENGTH_MAX);
}

void AvatarFopperyNameChangeConnect::writeAnswer(const VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, { m_avatarId });
}
