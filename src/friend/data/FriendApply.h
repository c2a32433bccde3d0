#pragma once

// The players a friend request may go to, with the request state of each:
// the other entrants of a battle, a searched player, or the players a
// status request asked about, as the last answer's "apply_data" sent them
// (in the map's order, never sorted), replaced whole.
//
// Threads: main thread only.

#include "core/AnswerMapStore.h"
#include "friend/data/FriendBase.h"
#include "friend/data/FriendRecordList.h"

#include <cstdint>

class FriendApply final : public AnswerMapStore<FriendApply>, public FriendRecordList<FriendApplyBase> {
public:
    static constexpr const char* kAnswerKey = "apply_data";

    void setList(const VariantMap& map) { store(map); }
    // The first candidate with both ids; nothing when none has them.
    FriendApplyBase* getFriendData(std::uint32_t ownId, std::uint32_t avatarId) const;
    // True when a request may go to at least one candidate.
    bool checkApply() const;

private:
    friend class AnswerMapStore<FriendApply>;
    FriendApply() = default;
    // Hides the store's own, so that every path that writes the map builds
    // the records too.
    void store(const VariantMap& map)
    {
        AnswerMapStore<FriendApply>::store(map);
        replaceRecords(map);
    }
};
