#pragma once

// "battle/matching/make_room.php" as a mix-in of a connect screen: makes a
// room for the quest with the own avatar as its host. On success the room is
// kept (getRoom) and its resource list registered before onFinishedMakeRoom.
// startMakeRoom and callbackMakeRoom are virtual so that a screen that makes
// its room another way can replace both.
//
// Threads: main thread only.

#include "quest/requests/QuestMatchingRoomRequest.h"

#include <cstdint>
#include <memory>

class QuestMatchingMakeRoom : public QuestMatchingRoomRequest {
public:
    static constexpr const char* kPath = "battle/matching/make_room.php";

    ~QuestMatchingMakeRoom() override { *m_self = nullptr; }

    virtual void startMakeRoom(std::uint8_t questKind, std::uint32_t questId, std::uint8_t difficulty);
    virtual void onErrorMakeRoom(std::int16_t code) = 0;
    virtual void onFinishedMakeRoom() = 0;
    virtual void callbackMakeRoom(Connect* client);

    BattleRoom* getMakeRoom() const { return getRoom(); }

private:
    std::shared_ptr<QuestMatchingMakeRoom*> m_self { std::make_shared<QuestMatchingMakeRoom*>(this) };
};
