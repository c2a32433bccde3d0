#pragma once

// "battle/matching/search_room.php" as a mix-in of a connect screen: finds a
// room by name, by lock key, among friends' rooms, within a group (a guild's
// or a pair's id) or any open room, and joins it. On success the room is kept
// (getRoom) and its resource list registered before onFinishedSearchRoom.
//
// Threads: main thread only.

#include "quest/requests/QuestMatchingRoomRequest.h"

#include <cstdint>
#include <memory>
#include <string>

class QuestMatchingSearchRoom : public QuestMatchingRoomRequest {
public:
    static constexpr const char* kPath = "battle/matching/search_room.php";

    ~QuestMatchingSearchRoom() override { *m_self = nullptr; }

    // The name and key go as they are, empty ones too.
    void startSearchRoom(const std::string& roomName, std::uint8_t questKind, const std::string& roomKey,
        std::uint32_t searchId, bool friendFlg);
    virtual void onErrorSearchRoom(std::int16_t code) = 0;
    virtual void onFinishedSearchRoom() = 0;

    BattleRoom* getSearchRoom() const { return getRoom(); }

private:
    void callbackSearchRoom(Connect* client);

    std::shared_ptr<QuestMatchingSearchRoom*> m_self { std::make_shared<QuestMatchingSearchRoom*>(this) };
};
