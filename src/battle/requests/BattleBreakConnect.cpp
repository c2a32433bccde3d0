#include "battle/requests/BattleBreakConnect.h"

#include "avatar/data/AvatarData.h"
#include "core/ServerResponse.h"
#include "data/UserData.h"
#include "reward/data/UserItem.h"

BattleBreakConnect* BattleBreakConnect::create()
{
    auto* request = new BattleBreakConnect();
    return engine::autoreleaseIfInitialised(request, request->init());
}

bool BattleBreakConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    m_onSuccess = nullptr;
    setEndRemoveFlg(true);
    return true;
}

void BattleBreakConnect::onConnectSuccess(VariantMap& answer)
{
    if (const VariantMap* items = ServerResponse::findMap(answer, "user_item"))
        UserItem::getInstance()->setAllData(*items);
    if (const VariantMap* avatar = ServerResponse::findMap(answer, "avatar_data"))
        AvatarData::writeAvatarData(*avatar);
    if (m_onSuccess) {
        const std::function<void()> callback = m_onSuccess;
        callback();
    }
}
