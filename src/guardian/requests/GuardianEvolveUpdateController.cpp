/*
 * Sends the evolve request for the target guardian and passes the answer to the field registry for
 * storing. The target's ids are read when the parameters are built, so they are the ones the
 * record holds at that moment.
 */
#include "guardian/requests/GuardianEvolveUpdateController.h"

#include "guardian/data/UserGuardian.h"

#include "data/UserData.h"

bool GuardianEvolveUpdateController::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

bool GuardianEvolveUpdateController::checkConnect() { return ConnectBase::checkConnect() && m_target; }

// Needs a target, which checkConnect tests; the pointer is used here without another check.
VariantMap GuardianEvolveUpdateController::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["stay_img_flg"] = m_stayImgFlg ? 1 : 0;
    params["guardian_uid"] = static_cast<std::int32_t>(m_target->getUId());
    params["guardian_id"] = static_cast<std::int32_t>(m_target->getGuardianId());
    return params;
}

void GuardianEvolveUpdateController::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
    removeWaitLayer();
}
