/*
 * Builds the request with its path and passes the answer, under the current player's avatar id,
 * straight to the field registry, so the class itself parses nothing.
 */
#include "event/requests/SpecialEventDownloadConnect.h"

#include "data/UserData.h"

#include "engine/RefPtr.h"

SpecialEventDownloadConnect* SpecialEventDownloadConnect::create()
{
    auto* request = new SpecialEventDownloadConnect();
    return engine::autoreleaseIfInitialised(request, request->init());
}

bool SpecialEventDownloadConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

void SpecialEventDownloadConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
}
