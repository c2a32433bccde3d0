/*
 * Creates the break report and handles its success: the listed answer fields are stored first,
 * then the callback runs, so it can already read the new data. Since init clears the callback, it
 * has to be set after create.
 */
#include "battle/requests/BattleBreakConnect.h"

#include "core/AnswerFieldRegistry.h"
#include "core/ServerResponse.h"
#include "data/UserData.h"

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
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
    if (m_onSuccess) {
        // The call goes through a copy, so the running function survives if the callback replaces
        // m_onSuccess or lets the request go.
        const std::function<void()> callback = m_onSuccess;
        callback();
    }
}
