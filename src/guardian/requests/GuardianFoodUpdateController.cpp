/*
 * Sends one feeding of the target guardian and passes the answer to the field registry for
 * storing. Target, item and count are set after init, which already fixes the request key.
 */
#include "guardian/requests/GuardianFoodUpdateController.h"

#include "guardian/data/UserGuardian.h"

#include "core/ServerRequest.h"
#include "data/UserData.h"

bool GuardianFoodUpdateController::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    // Made here and not in makePostData, so building the parameters again repeats the same key. A
    // second, intended feeding therefore needs a new request object.
    m_requestKey = ServerRequest::newRequestKey();
    return true;
}

bool GuardianFoodUpdateController::checkConnect()
{
    return ConnectBase::checkConnect() && m_target && m_num != 0 && m_itemId != 0;
}

VariantMap GuardianFoodUpdateController::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["guardian_uid"] = static_cast<std::int32_t>(m_target->getUId());
    params["num"] = m_num;
    params["item_id"] = m_itemId;
    params[kRequestKey] = m_requestKey;
    return params;
}

void GuardianFoodUpdateController::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
    removeWaitLayer();
}
