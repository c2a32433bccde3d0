#pragma once

// What the friend tests share: the avatar ids of a record list, in order,
// dropping every friend singleton, and the waiting screens' mix-ins that
// record how each list or greeting request ended.

#include "friend/data/FriendApply.h"
#include "friend/data/FriendGreetData.h"
#include "friend/data/FriendGreetSetting.h"
#include "friend/data/UserFriend.h"
#include "friend/requests/FriendGreetConnect.h"
#include "friend/requests/FriendListConnect.h"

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

struct Outcome {
    int finished = 0;
    std::vector<std::int16_t> errors;
    bool ended() const { return finished > 0 || !errors.empty(); }
};

class ListRequest final : public FriendListConnect {
public:
    Outcome outcome;
    void onErrorUpdate(const std::int16_t& code) override { outcome.errors.push_back(code); }
    void onFinishedUpdate() override { ++outcome.finished; }
};

class GreetRequest final : public FriendGreetConnect {
public:
    Outcome outcome;
    void onErrorUpdate(const std::int16_t& code) override { outcome.errors.push_back(code); }
    void onFinishedUpdate() override { ++outcome.finished; }
};

} // namespace friendtest
