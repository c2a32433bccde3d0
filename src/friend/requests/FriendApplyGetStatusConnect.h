#pragma once

// "friend/get_status.php": the friend-request state of the given players.
// The answer's "apply_data", the players a request may go to, replaces
// FriendApply; a missing or malformed one leaves it empty.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "friend/data/FriendApply.h"
#include "friend/requests/FriendApplyRequest.h"

#include <array>

class FriendApplyGetStatusConnect final : public FriendApplyRequest {
public:
    static constexpr const char* kPath = "friend/get_status.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields { FriendApply::kAnswerKey };

    ENGINE_CREATE_FUNC(FriendApplyGetStatusConnect)

    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;

private:
    FriendApplyGetStatusConnect() = default;
    const char* getDumpKind() const override { return "FriendApplyGetStatusConnect"; }
};
