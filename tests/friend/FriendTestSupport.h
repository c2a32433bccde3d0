#pragma once

// What the friend tests share: the avatar ids of a record list, in order,
// and dropping every friend singleton.

#include "friend/data/FriendApply.h"
#include "friend/data/FriendGreetData.h"
#include "friend/data/FriendGreetSetting.h"
#include "friend/data/UserFriend.h"

#include <cstdint>
#include <vector>

namespace friendtest {

template <typename List> std::vector<std::uint32_t> avatarIds(const List& list)
{
    std::vector<std::uint32_t> ids;
    for (const auto* record : list)
        ids.push_back(record->getAvatarId());
    return ids;
}

inline void dropFriendData()
{
    UserFriend::delInstance();
    UserFriendApply::delInstance();
    FriendApply::delInstance();
    FriendGreetSetting::delInstance();
    FriendGreetData::delInstance();
}

} // namespace friendtest
