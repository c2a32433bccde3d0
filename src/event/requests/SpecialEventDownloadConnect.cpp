#include "event/requests/SpecialEventDownloadConnect.h"

#include "event/data/SpecialEventData.h"

#include "core/ServerResponse.h"
#include "data/ResourceManager.h"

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
    SpecialEventData::getInstance()->setList(ServerResponse::getMap(answer, SpecialEventData::kAnswerKey));
    ResourceManager::getInstance()->setDownloadDataBackground(ServerResponse::getMap(answer, "resource_data"));
}
