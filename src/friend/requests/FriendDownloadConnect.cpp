/*
 * Posts the hub's request and, on success, writes the answer's three fields before the wait layer
 * is removed.
 */
#include "friend/requests/FriendDownloadConnect.h"

#include "data/UserData.h"

bool FriendDownloadConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

void FriendDownloadConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
    removeWaitLayer();
}
