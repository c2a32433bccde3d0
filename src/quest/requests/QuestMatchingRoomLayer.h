#pragma once

// The base of the waiting room's small matching requests ("battle/matching/"
// with the room's name): a layer that the waiting room adds at the topmost
// depth and that removes itself when its answer has been handled. A failed
// request shows no popup; it runs the failure callback, so that the waiting
// room can take back what it started (a departure in progress) and tell the
// player.
//
// Threads: main thread only.

#include "core/ConnectBase.h"

#include <cstdint>
#include <functional>
#include <string>

class QuestMatchingRoomLayer : public ConnectBase {
public:
    using FailureCallback = std::function<void(std::int16_t code)>;

    VariantMap makePostData() override;
    void onConnectErr(std::int16_t code) override;

    const std::string& getRoomName() const { return m_roomName; }
    void setOnFailure(FailureCallback callback) { m_onFailure = std::move(callback); }

protected:
    QuestMatchingRoomLayer() = default;
    bool initWith(const char* path, const std::string& roomName);
    // The answer is handled: the wait layer goes and the layer leaves its
    // parent (the caller keeps it alive for its callbacks).
    void finish();

private:
    std::string m_roomName;
    FailureCallback m_onFailure;
};
