#pragma once

// "friend/download_start.php": the friend hub's data. The answer's
// "friend_data", "friend_apply_data" and "greet_msg_data" replace the
// friends, the pending requests and the greeting messages, in that order
// (a missing one empties its list).
//
// Threads: main thread only.

#include "core/ConnectBase.h"

class FriendDownloadConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "friend/download_start.php";

    ENGINE_CREATE_FUNC(FriendDownloadConnect)

    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;

private:
    FriendDownloadConnect() = default;
    const char* getDumpKind() const override { return "FriendDownloadConnect"; }
};
