#pragma once

// So far the least of the player's friends: the friend list (UserFriend)
// and the pending friend requests (UserFriendApply) as the last answer sent
// them, each replaced whole by setList, and the friend the friend chat
// talks to ("CTFDa.plist"). The records, their order and their screens come
// with the friend feature.
//
// Threads: main thread only.

#include "core/AnswerMapStore.h"

#include <cstdint>
#include <vector>

class UserFriend final : public AnswerMapStore<UserFriend> {
public:
    static constexpr const char* kToChatFile = "CTFDa.plist";

    void setList(const VariantMap& map) { store(map); }
    const VariantMap& getList() const { return getMap(); }
    // The avatar id ("status_data" of each entry) of every friend, in list
    // order; an entry without one is left out.
    std::vector<std::uint32_t> getFriendAvatarId() const;
    // The stored friend to chat with; 0 when none is stored.
    static std::uint32_t readToFriendData();
    static void writeToFriendData(std::uint32_t avatarId);
    // The friend to chat with: the stored one while still a friend, else the
    // first friend, who is then stored; 0 without friends.
    std::uint32_t getToChatFriendAvatarId() const;

private:
    friend class AnswerMapStore<UserFriend>;
    UserFriend() = default;
};

class UserFriendApply final : public AnswerMapStore<UserFriendApply> {
public:
    void setList(const VariantMap& map) { store(map); }
    const VariantMap& getList() const { return getMap(); }

private:
    friend class AnswerMapStore<UserFriendApply>;
    UserFriendApply() = default;
};
