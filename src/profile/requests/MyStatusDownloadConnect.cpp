/*
 * Downloads the own status and hands a new MyStatusAll to the status manager.
 */
#include "profile/requests/MyStatusDownloadConnect.h"

#include "profile/data/MyStatusAll.h"
#include "profile/data/MyStatusManager.h"

#include "core/ServerResponse.h"

#include "engine/RefPtr.h"

MyStatusDownloadConnect* MyStatusDownloadConnect::create()
{
    auto* request = new MyStatusDownloadConnect();
    return engine::autoreleaseIfInitialised(request, request->init());
}

bool MyStatusDownloadConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

void MyStatusDownloadConnect::onConnectSuccess(VariantMap& answer)
{
    // Just the partner entry is passed on; other fields of the answer are dropped. An answer
    // without a partner still sets a new status, so an earlier partner does not linger.
    VariantMap kept;
    kept[MyStatusAll::kPartnerKey] = ServerResponse::getMap(answer, MyStatusAll::kPartnerKey);
    MyStatusManager::getInstance()->setStatus(MyStatusAll::create(kept));
}
