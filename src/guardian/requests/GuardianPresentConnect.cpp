/*
 * Claims a guardian's present, applies the rewards in the answer and keeps what the screen shows.
 * getRetReward and getRetMessage hold default values until an answer has come.
 */
#include "guardian/requests/GuardianPresentConnect.h"

#include "reward/data/RewardOperation.h"

#include "core/ServerResponse.h"

bool GuardianPresentConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    setConnectLayerFlg(0);
    return true;
}

bool GuardianPresentConnect::checkConnect() { return ConnectBase::checkConnect() && m_guardianUId != 0; }

VariantMap GuardianPresentConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["guardian_uid"] = m_guardianUId;
    return params;
}

void GuardianPresentConnect::onConnectSuccess(VariantMap& answer)
{
    RewardOperation::updateModelReward(answer);
    // The present and the message are in place before the waiting layer is removed below.
    m_retReward = RewardOperation::getRewardModel(ServerResponse::getMap(answer, "reward_present"));
    m_retMessage = ServerResponse::getString(answer, "message", "");
    removeWaitLayer();
}
