/*
 * Asks for one guardian's master data by id and level and offers the result through
 * getRetGuardianBase, in a new record for each answer. The level is sent as set, 0 included.
 */
#include "guardian/requests/GuardianBaseGetConnect.h"

#include "guardian/data/BaseGuardian.h"

#include "core/ServerResponse.h"

// Defined here because the header only declares BaseGuardian, while releasing the held record
// needs the complete type.
GuardianBaseGetConnect::~GuardianBaseGetConnect() = default;

bool GuardianBaseGetConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    setConnectLayerFlg(0);
    return true;
}

bool GuardianBaseGetConnect::checkConnect() { return ConnectBase::checkConnect() && m_postId != 0; }

VariantMap GuardianBaseGetConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["guardian_id"] = m_postId;
    params["lv"] = m_postLv;
    return params;
}

void GuardianBaseGetConnect::onConnectSuccess(VariantMap& answer)
{
    BaseGuardian* guardian = BaseGuardian::create();
    if (guardian)
        guardian->setData(ServerResponse::getMap(answer, "guardian_data"));
    // Assigned even if create gave null, so the record of an earlier answer is not mistaken for
    // this one.
    m_retGuardianBase = guardian;
    removeWaitLayer();
}
