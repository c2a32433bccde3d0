#include "friend/requests/FriendApplyGetStatusConnect.h"

#include "data/UserData.h"

bool FriendApplyGetStatusConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

void FriendApplyGetStatusConnect::onConnectSuccess(VariantMap& answer)
{
    // The state of these players alone: the candidates of an earlier answer
    // (a battle's) must not stand in for them.
    FriendApply::delInstance();
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
    removeWaitLayer();
}
