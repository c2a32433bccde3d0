/*
 * Asks the server for waiting rooms and turns the answer into ReadyRoomData rows. startRoomList
 * binds the completion to m_self, the shared pointer that the destructor nulls. callbackRoomList
 * then reads the answer and hands the parsed rows to onFinishedRoomList, while an unsent request
 * or a refused code ends in onErrorRoomList.
 */
#include "quest/requests/QuestMatchingRoomList.h"

#include "core/ServerRequest.h"
#include "core/ServerResponse.h"
#include "login/data/LoginRequest.h"
#include "quest/data/BaseQuestData.h"

void QuestMatchingRoomList::startRoomList(std::uint8_t questKind, std::uint32_t searchId)
{
    VariantMap params = ServerRequest::getRequestFlgUsual();
    params["quest_kind"] = std::to_string(questKind);
    params["search_id"] = std::to_string(searchId);
    // A request that is not sent reports at once, so onErrorRoomList can run before startRoomList
    // returns.
    if (!LoginRequest::post(kPath, params, LoginRequest::bind(m_self, &QuestMatchingRoomList::callbackRoomList)))
        onErrorRoomList(kCodeNotSent);
}

void QuestMatchingRoomList::callbackRoomList(Connect* client)
{
    VariantMap answer;
    // A code that the common reaction handled also gives false, and then neither outcome method
    // runs.
    if (!LoginRequest::readSuccess(client, answer, [this](std::int16_t code) { onErrorRoomList(code); }))
        return;
    onFinishedRoomList(readRoomList(answer));
}

std::vector<ReadyRoomData> QuestMatchingRoomList::readRoomList(const VariantMap& answer)
{
    std::vector<ReadyRoomData> rooms;
    for (const auto& [key, value] : ServerResponse::getMap(answer, "room_list")) {
        if (!value.isMap())
            continue;
        const VariantMap& entry = value.getMap();
        // A list of one quest reads as the map keyed "0".
        const VariantMap quests = ServerResponse::getMap(entry, "quest_data");
        const VariantMap* quest = ServerResponse::findMap(quests, "0");
        if (quest == nullptr)
            continue;
        ReadyRoomData room;
        room.quest = BaseQuestData::unfreezeQuestData(*quest, false);
        room.room_name = ServerResponse::getString(entry, "room_name", "");
        // Holds 0 to 255; a missing count reads as 0.
        room.count = static_cast<std::uint8_t>(ServerResponse::getIVal(entry, "count", 0));
        rooms.push_back(std::move(room));
    }
    return rooms;
}
