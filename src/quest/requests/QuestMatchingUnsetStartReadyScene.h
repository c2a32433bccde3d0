#pragma once

// "battle/matching/unset_start.php": takes back the host's start request.
// Sent at creation; on success the callback runs.
//
// Threads: main thread only.

#include "quest/requests/QuestMatchingRoomLayer.h"

#include <functional>

class BattleRoom;

class QuestMatchingUnsetStartReadyScene final : public QuestMatchingRoomLayer {
public:
    static constexpr const char* kPath = "battle/matching/unset_start.php";

    static QuestMatchingUnsetStartReadyScene* create(BattleRoom* room, std::function<void()> callback);

    void onConnectSuccess(VariantMap& answer) override;

private:
    QuestMatchingUnsetStartReadyScene() = default;
    const char* getDumpKind() const override { return "QuestMatchingUnsetStartReadyScene"; }

    std::function<void()> m_callback;
};
