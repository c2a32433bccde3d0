#include "friend/requests/FriendApplyConnect.h"

#include "core/ServerResponse.h"
#include "friend/data/UserFriend.h"

bool FriendApplyConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

void FriendApplyConnect::onConnectSuccess(VariantMap& answer)
{
    UserFriend::getInstance()->setList(ServerResponse::getMap(answer, "friend_data"));
    UserFriendApply::getInstance()->setList(ServerResponse::getMap(answer, "friend_apply_data"));
    removeWaitLayer();
}
