#pragma once

// So far the least of the player's friends: the friend list (UserFriend)
// and the pending friend requests (UserFriendApply) as the last answer sent
// them, each replaced whole by setList. The records and their screens come
// with the friend feature.
//
// Threads: main thread only.

#include "core/AnswerMapStore.h"

class UserFriend final : public AnswerMapStore<UserFriend> {
public:
    void setList(const VariantMap& map) { store(map); }
    const VariantMap& getList() const { return getMap(); }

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
