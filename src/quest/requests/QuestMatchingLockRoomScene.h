#pragma once

// "battle/matching/lock_room.php": locks the waiting room behind a key. Sent
// when the layer is on stage; the answer's "room_key" (empty when missing)
// becomes the room's key, then the callback runs.
//
// Threads: main thread only.

#include "quest/requests/QuestMatchingRoomLayer.h"

#include "engine/RefPtr.h"

#include <functional>

class BattleRoom;

class QuestMatchingLockRoomScene final : public QuestMatchingRoomLayer {
public:
    static constexpr const char* kPath = "battle/matching/lock_room.php";

    static QuestMatchingLockRoomScene* create(BattleRoom* room, std::function<void()> callback);

    void onEnter() override;
    void onConnectSuccess(VariantMap& answer) override;

private:
    QuestMatchingLockRoomScene() = default;
    const char* getDumpKind() const override { return "QuestMatchingLockRoomScene"; }

    // Held while the request runs: the waiting room may go first.
    engine::RefPtr<BattleRoom> m_room;
    std::function<void()> m_callback;
};
