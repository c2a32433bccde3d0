#pragma once

// "friend/download_start.php": the friend hub's data. The answer's
// "friend_data", "friend_apply_data" and "greet_msg_data" replace the
// friends, the pending requests and the greeting messages, in that order
// (a missing one empties its list).
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "friend/data/FriendAnswerFields.h"

#include <array>

class FriendDownloadConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "friend/download_start.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 3> kAnswerFields {
        AnswerFieldRegistry::Field(FriendAnswerFields::kFriends).by(FriendAnswerFields::kFriendsWhole).orEmpty(),
        AnswerFieldRegistry::Field(FriendAnswerFields::kApplies).by(FriendAnswerFields::kAppliesWhole).orEmpty(),
        AnswerFieldRegistry::Field(FriendAnswerFields::kGreetSettings).orEmpty()
    };

    ENGINE_CREATE_FUNC(FriendDownloadConnect)

    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;

private:
    FriendDownloadConnect() = default;
    const char* getDumpKind() const override { return "FriendDownloadConnect"; }
};
