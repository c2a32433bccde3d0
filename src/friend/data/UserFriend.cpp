#include "friend/data/UserFriend.h"

#include "core/ServerResponse.h"
#include "data/FileAsync.h"

#include <algorithm>
#include <string>

std::vector<std::uint32_t> UserFriend::getFriendAvatarId() const
{
    std::vector<std::uint32_t> ids;
    for (const auto& [key, entry] : getList()) {
        if (!entry.isMap())
            continue;
        const std::int32_t id
            = ServerResponse::getIVal(ServerResponse::getMap(entry.getMap(), "status_data"), "avatar_id", 0);
        if (id > 0)
            ids.push_back(static_cast<std::uint32_t>(id));
    }
    return ids;
}

std::uint32_t UserFriend::readToFriendData()
{
    const std::int32_t id
        = ServerResponse::getIVal(FileAsync::getInstance()->readValueMap(kToChatFile, true), "friend_avatar_id", 0);
    return id > 0 ? static_cast<std::uint32_t>(id) : 0;
}

void UserFriend::writeToFriendData(std::uint32_t avatarId)
{
    FileAsync::getInstance()->writeValueMap(
        kToChatFile, VariantMap { { "friend_avatar_id", std::to_string(avatarId) } }, true);
}

std::uint32_t UserFriend::getToChatFriendAvatarId() const
{
    const std::vector<std::uint32_t> friends = getFriendAvatarId();
    if (friends.empty())
        return 0;
    const std::uint32_t stored = readToFriendData();
    if (std::find(friends.begin(), friends.end(), stored) != friends.end())
        return stored;
    writeToFriendData(friends.front());
    return friends.front();
}
