/*
 * Collects the locks toggled on the detail pages and posts the net changes as one text list. The
 * slot decides the endpoint, whether "slot_id" is sent and which store write takes the answer, so
 * it has to be set before the request is connected.
 */
#include "reward/requests/ItemDetailEquipmentConnect.h"

#include "core/AnswerFieldRegistry.h"
#include "core/ServerResponse.h"
#include "data/UserData.h"
#include "equip/data/EquipmentData.h"

#include "engine/Ref.h"

// Starting from a locked uid 7, false notes {7: false}, a second false changes nothing, and true
// erases the entry, leaving nothing to send for it.
void noteFavoriteChange(std::map<std::uint32_t, bool>& pending, std::uint32_t uid, bool flag)
{
    const auto found = pending.find(uid);
    if (found == pending.end())
        pending.emplace(uid, flag);
    else if (found->second != flag)
        pending.erase(found);
}

ItemDetailEquipmentConnect* ItemDetailEquipmentConnect::create(std::uint8_t slotId)
{
    auto* request = new ItemDetailEquipmentConnect();
    return engine::autoreleaseIfInitialised(request, request->init(slotId));
}

bool ItemDetailEquipmentConnect::init(std::uint8_t slotId)
{
    if (!ConnectBase::init())
        return false;
    setSlotId(slotId);
    return true;
}

// init goes through here too, so the path and the slot match from the start.
void ItemDetailEquipmentConnect::setSlotId(std::uint8_t slotId)
{
    m_slotId = slotId;
    m_url = slotId == 0 ? kOwnPath : kDepositPath;
}

void ItemDetailEquipmentConnect::setUpdateStockFavorite(std::uint32_t uid, bool flag)
{
    noteFavoriteChange(m_favorites, uid, flag);
}

// Changes of 12 to true and 5 to false give "5:0,12:1"; without changes the text is empty.
std::string ItemDetailEquipmentConnect::getUpdateList() const
{
    std::string text;
    for (const auto& [uid, flag] : m_favorites) {
        if (!text.empty())
            text += ',';
        text += std::to_string(uid) + ':' + (flag ? '1' : '0');
    }
    return text;
}

VariantMap ItemDetailEquipmentConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["update_list"] = getUpdateList();
    if (m_slotId != 0)
        params["slot_id"] = std::to_string(m_slotId);
    return params;
}

void ItemDetailEquipmentConnect::onConnectSuccess(VariantMap& answer)
{
    // A missing or malformed section leaves the store as it was.
    if (m_slotId == 0) {
        AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
    } else if (const VariantMap* rows = ServerResponse::findMap(answer, "add_deposit_data")) {
        EquipmentData::addWriteUserEquipmentDeposit(m_slotId, UserData::getInstance()->getAvatarId(), *rows);
    }
    // Stands outside the branches, so the waiting layer goes even when a warehouse answer carried
    // no rows.
    removeWaitLayer();
}
