#include "reward/requests/PresentDownloadConnect.h"

#include "core/ServerResponse.h"
#include "data/Define.h"
#include "reward/data/PresentDataManager.h"

#include "engine/Ref.h"

#include <string>

PresentDownloadConnect* PresentDownloadConnect::create()
{
    auto* request = new PresentDownloadConnect();
    return engine::autoreleaseIfInitialised(request, request->init());
}

bool PresentDownloadConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

VariantMap PresentDownloadConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["present_kind"] = std::to_string(m_presentKind);
    return params;
}

void PresentDownloadConnect::onConnectSuccess(VariantMap& answer)
{
    writeBox(m_presentKind, answer);
}

void PresentDownloadConnect::writeBox(std::uint8_t presentKind, const VariantMap& answer)
{
    const bool partner = presentKind == DefineUtil::getDefine().DEF_PRESENT_KIND_PARTNER_BOX;
    if (const VariantMap* presents = ServerResponse::findMap(answer, "user_present"))
        partner ? PartnerPresentDataManager::writePresentData(*presents) : PresentDataManager::writePresentData(*presents);
    if (const VariantMap* logs = ServerResponse::findMap(answer, "user_present_logs"))
        partner ? PartnerPresentDataManager::writePresentLogsData(*logs) : PresentDataManager::writePresentLogsData(*logs);
}
