/*
 * Fetches one guardian's master data and writes it into the object given to setBaseGuardian;
 * checkConnect fails until that object and a non-zero guardian id are set.
 */
#include "guardian/requests/GuardianBaseDownloadController.h"

#include "core/ServerResponse.h"

bool GuardianBaseDownloadController::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

bool GuardianBaseDownloadController::checkConnect()
{
    return ConnectBase::checkConnect() && m_guardianId != 0 && m_baseGuardian;
}

VariantMap GuardianBaseDownloadController::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["guardian_id"] = static_cast<std::int32_t>(m_guardianId);
    // Only the value sent is raised to 1; m_lv keeps its 0, and getLv still returns it.
    params["lv"] = static_cast<std::int32_t>(m_lv == 0 ? 1 : m_lv);
    return params;
}

void GuardianBaseDownloadController::onConnectSuccess(VariantMap& answer)
{
    if (m_baseGuardian)
        m_baseGuardian->setData(ServerResponse::getMap(answer, "guardian_data"));
    removeWaitLayer();
}
