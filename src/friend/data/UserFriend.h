#pragma once

// The player's friends (UserFriend) and the friend requests waiting for his
// consent (UserFriendApply): one record per entry of the last answer's map,
// replaced whole by setList and kept in the stored order (FriendBase). The
// raw map stays readable (getMap) for the readers that take the entries as
// sent. UserFriend also keeps the friend the friend chat talks to
// ("CTFDa.plist"); UserFriendApply the outcome counts of the last
// accept-all and the request-count badge.
//
// Threads: main thread only.

#include "core/AnswerMapStore.h"
#include "friend/data/FriendBase.h"
#include "friend/data/FriendRecordList.h"

#include <cstdint>
#include <vector>

class UserFriend final : public AnswerMapStore<UserFriend>, public FriendRecordList<UserFriendBase> {
public:
    static constexpr const char* kToChatFile = "CTFDa.plist";

    // Builds one record per entry, then sorts (sortFriendData).
    void setList(const VariantMap& map);
    void sortFriendData();
    // True when every friend is greeted; true without friends.
    bool checkAllGreet() const;
    // The avatar id of every friend, in list order; an entry without one
    // is left out.
    std::vector<std::uint32_t> getFriendAvatarId() const;
    // The stored friend to chat with; 0 when none is stored.
    static std::uint32_t readToFriendData();
    static void writeToFriendData(std::uint32_t avatarId);
    // The friend to chat with: the stored one while still a friend, else the
    // first friend, who is then stored; nothing (and nothing stored) without
    // friends.
    UserFriendBase* getToChatFriendData() const;
    // The same friend's avatar id; 0 without friends.
    std::uint32_t getToChatFriendAvatarId() const;

private:
    friend class AnswerMapStore<UserFriend>;
    UserFriend() = default;
};

class UserFriendApply final : public AnswerMapStore<UserFriendApply>, public FriendRecordList<UserFriendApplyBase> {
public:
    void setList(const VariantMap& map);
    void sortFriendData();

    std::uint8_t getFriendCnt() const { return m_friendCnt; }
    void setFriendCnt(std::uint8_t count) { m_friendCnt = count; }
    std::uint8_t getNotFriendCnt() const { return m_notFriendCnt; }
    void setNotFriendCnt(std::uint8_t count) { m_notFriendCnt = count; }

    // The pending-request badge ("Parts/General/IconInfo.png" with the count,
    // at most 99); nothing without pending requests.
    engine::Node* createApplyCntIcon() const;
    // The number the badge shows: the pending requests, at most 99.
    static int badgeCount(std::size_t pending);

private:
    friend class AnswerMapStore<UserFriendApply>;
    UserFriendApply() = default;

    std::uint8_t m_friendCnt = 0;
    std::uint8_t m_notFriendCnt = 0;
};

