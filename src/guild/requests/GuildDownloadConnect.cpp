/*
 * Fetches the whole guild state and writes it through one field table, passing the player's own
 * avatar id along, before the wait layer goes.
 */
#include "guild/requests/GuildDownloadConnect.h"

#include "data/UserData.h"

#include "engine/RefPtr.h"

GuildDownloadConnect* GuildDownloadConnect::create()
{
    auto* request = new GuildDownloadConnect();
    return engine::autoreleaseIfInitialised(request, request->init());
}

bool GuildDownloadConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

void GuildDownloadConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
    removeWaitLayer();
}
