/*
 * Requests another player's status and files the answer in OtherStatusManager. Both ids must be
 * set before makePostData runs. The avatar id is read again when the answer arrives, so it has to
 * stay unchanged in between or the status lands under the wrong avatar.
 */
#include "profile/requests/OtherStatusDownloadConnect.h"

#include "profile/data/OtherStatusAll.h"
#include "profile/data/OtherStatusManager.h"

#include "core/ServerRequest.h"
#include "core/ServerResponse.h"

#include "engine/RefPtr.h"

#include <string>

OtherStatusDownloadConnect* OtherStatusDownloadConnect::create()
{
    auto* request = new OtherStatusDownloadConnect();
    return engine::autoreleaseIfInitialised(request, request->init());
}

bool OtherStatusDownloadConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

VariantMap OtherStatusDownloadConnect::makePostData()
{
    VariantMap params = ServerRequest::getRequestFlg(0);
    params["get_own_id"] = std::to_string(m_ownId);
    params["get_avatar_id"] = std::to_string(m_avatarId);
    return params;
}

void OtherStatusDownloadConnect::onConnectSuccess(VariantMap& answer)
{
    VariantMap kept;
    // Picks out the listed keys; anything else in the answer is dropped.
    for (const std::string_view key : OtherStatusAll::kKeys)
        kept[std::string(key)] = ServerResponse::getMap(answer, key);
    OtherStatusManager::getInstance()->setStatus(m_avatarId, kept);
}
