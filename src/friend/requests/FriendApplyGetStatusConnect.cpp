#include "friend/requests/FriendApplyGetStatusConnect.h"

#include "core/ServerResponse.h"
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
    const VariantMap* applies = ServerResponse::findMap(answer, "apply_data");
    m_applyData = applies ? *applies : VariantMap {};
    removeWaitLayer();
}
