#include "friend/requests/FriendDownloadConnect.h"

#include "core/ServerResponse.h"
#include "friend/data/FriendGreetSetting.h"
#include "friend/data/UserFriend.h"

bool FriendDownloadConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

void FriendDownloadConnect::onConnectSuccess(VariantMap& answer)
{
    UserFriend::getInstance()->setList(ServerResponse::getMap(answer, "friend_data"));
    UserFriendApply::getInstance()->setList(ServerResponse::getMap(answer, "friend_apply_data"));
    FriendGreetSetting::getInstance()->setList(ServerResponse::getMap(answer, "greet_msg_data"));
    removeWaitLayer();
}
