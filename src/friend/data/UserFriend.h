#pragma once

// So far the least of the player's friends: the friend list (UserFriend)
// and the pending friend requests (UserFriendApply) as the last answer sent
// them, each replaced whole by setList. The records and their screens come
// with the friend feature.
//
// Threads: main thread only.

#include "core/Variant.h"

#include <memory>

// One answer list kept as one singleton per list kind.
template <typename Kind>
class UserFriendListBase {
public:
    static Kind* getInstance()
    {
        std::unique_ptr<Kind>& object = instance();
        if (!object)
            object.reset(new Kind());
        return object.get();
    }
    static void delInstance() { instance().reset(); }

    void setList(const VariantMap& map) { m_list = map; }
    const VariantMap& getList() const { return m_list; }

    UserFriendListBase(const UserFriendListBase&) = delete;
    UserFriendListBase& operator=(const UserFriendListBase&) = delete;

protected:
    UserFriendListBase() = default;

private:
    static std::unique_ptr<Kind>& instance()
    {
        static std::unique_ptr<Kind> object;
        return object;
    }

    VariantMap m_list;
};

class UserFriend final : public UserFriendListBase<UserFriend> {
    friend class UserFriendListBase<UserFriend>;
    UserFriend() = default;
};

class UserFriendApply final : public UserFriendListBase<UserFriendApply> {
    friend class UserFriendListBase<UserFriendApply>;
    UserFriendApply() = default;
};
