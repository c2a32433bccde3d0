#include "friend/requests/FriendApplyGetStatusConnect.h"

#include "friend/data/FriendApply.h"
#include "core/Str.h"

bool FriendApplyGetStatusConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

std::string FriendApplyGetStatusConnect::joinIds(const std::vector<std::uint32_t>& ids)
{
    Str::StringList texts;
    for (const std::uint32_t id : ids)
        texts.push_back(std::to_string(id));
    return Str::join(texts, ",");
}

VariantMap FriendApplyGetStatusConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["friend_own_id_data"] = joinIds(m_ownIds);
    params["friend_avatar_id_data"] = joinIds(m_avatarIds);
    return params;
}

void FriendApplyGetStatusConnect::onConnectSuccess(VariantMap& answer)
{
    // The state of these players alone: the candidates of an earlier answer
    // (a battle's) must not stand in for them.
    FriendApply::delInstance();
    FriendApply::writeAnswer(answer);
    removeWaitLayer();
}
