#pragma once

// "friend/apply.php": sends friend requests to the given players. The
// answer's "friend_data" and "friend_apply_data" replace the friends and
// the pending requests (a missing one empties its list).
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "friend/data/FriendAnswerFields.h"
#include "friend/requests/FriendApplyRequest.h"

#include <array>

class FriendApplyConnect final : public FriendApplyRequest {
public:
    static constexpr const char* kPath = "friend/apply.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 2> kAnswerFields {
        AnswerFieldRegistry::Field(FriendAnswerFields::kFriends).by(FriendAnswerFields::kFriendsWhole).orEmpty(),
        AnswerFieldRegistry::Field(FriendAnswerFields::kApplies).by(FriendAnswerFields::kAppliesWhole).orEmpty()
    };

    ENGINE_CREATE_FUNC(FriendApplyConnect)

    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;

private:
    FriendApplyConnect() = default;
    const char* getDumpKind() const override { return "FriendApplyConnect"; }
};
