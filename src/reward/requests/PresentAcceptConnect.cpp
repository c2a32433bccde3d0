#include "reward/requests/PresentAcceptConnect.h"

#include "core/ServerResponse.h"
#include "reward/data/PresentDataManager.h"
#include "reward/requests/PresentDownloadConnect.h"

#include "engine/Ref.h"

#include <string>

PresentAcceptConnect* PresentAcceptConnect::create()
{
    auto* request = new PresentAcceptConnect();
    return engine::autoreleaseIfInitialised(request, request->init());
}

bool PresentAcceptConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

VariantMap PresentAcceptConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["present_kind"] = std::to_string(m_presentKind);
    params["present_uid"] = std::to_string(m_presentUid);
    params["accept_flg"] = std::to_string(m_acceptFlg);
    params["except_flg"] = std::to_string(m_exceptFlg);
    return params;
}

void PresentAcceptConnect::onConnectSuccess(VariantMap& answer)
{
    PresentDownloadConnect::writeBox(m_presentKind, answer);
    PresentDataManagerBase::writeResultPresentData(ServerResponse::getMap(answer, "result_present_data"));
}
