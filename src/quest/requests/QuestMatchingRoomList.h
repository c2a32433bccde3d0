#pragma once

// "battle/matching/get_room_list.php" as a mix-in of a connect screen: the
// rooms of a quest kind (within a group when the search id is not 0) that
// wait for players, each with its quest's full record, its name and its
// player count, in the order the answer's map yields them.
//
// An entry that is no map, or whose quest is missing, is left out: a row of
// zeros would list a quest that does not exist.
//
// Threads: main thread only.

#include "core/Connect.h"
#include "quest/data/QuestModels.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct ReadyRoomData {
    QuestModel quest;
    std::string room_name;
    std::uint8_t count { 0 };
};

class QuestMatchingRoomList {
public:
    static constexpr const char* kPath = "battle/matching/get_room_list.php";
    static constexpr std::int16_t kCodeNotSent = -1;

    QuestMatchingRoomList() = default;
    QuestMatchingRoomList(const QuestMatchingRoomList&) = delete;
    QuestMatchingRoomList& operator=(const QuestMatchingRoomList&) = delete;
    virtual ~QuestMatchingRoomList() { *m_self = nullptr; }

    void startRoomList(std::uint8_t questKind, std::uint32_t searchId);
    virtual void onErrorRoomList(std::int16_t code) = 0;
    virtual void onFinishedRoomList(const std::vector<ReadyRoomData>& rooms) = 0;

    static std::vector<ReadyRoomData> readRoomList(const VariantMap& answer);

private:
    void callbackRoomList(Connect* client);

    std::shared_ptr<QuestMatchingRoomList*> m_self { std::make_shared<QuestMatchingRoomList*>(this) };
};
