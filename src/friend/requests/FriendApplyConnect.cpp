/*
 * Posts the friend requests and, on success, writes both lists before the wait layer is removed.
 */
#include "friend/requests/FriendApplyConnect.h"

#include "data/UserData.h"

bool FriendApplyConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

void FriendApplyConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
    removeWaitLayer();
}
