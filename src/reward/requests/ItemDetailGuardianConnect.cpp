/*
 * Posts the pending locks and the pending main guardian together, then writes the answer's rows
 * for the avatar logged in and takes the waiting layer down.
 */
#include "reward/requests/ItemDetailGuardianConnect.h"

#include "core/AnswerFieldRegistry.h"
#include "data/UserData.h"
#include "reward/requests/ItemDetailEquipmentConnect.h"

#include "engine/RefPtr.h"

bool ItemDetailGuardianConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

void ItemDetailGuardianConnect::setUpdateStockFavorite(std::uint32_t uid, bool flag)
{
    noteFavoriteChange(m_favorites, uid, flag);
}

VariantMap ItemDetailGuardianConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    // Sent even when 0, meaning no change. The wider type keeps uids above 2147483647 positive.
    params["main_update"] = static_cast<std::int64_t>(m_mainUid);
    // Locking 12 and unlocking 5 gives "12" the value 1 and "5" the value 0.
    VariantMap favorites;
    for (const auto& [uid, flag] : m_favorites)
        favorites[std::to_string(uid)] = flag ? 1 : 0;
    params["fav_update_map"] = favorites;
    return params;
}

void ItemDetailGuardianConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
    removeWaitLayer();
}
