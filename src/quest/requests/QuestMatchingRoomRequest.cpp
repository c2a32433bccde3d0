/*
 * Posts a room request and turns a success answer into a held BattleRoom; the result of
 * receiveRoom tells the mix-in whether to go on.
 */
#include "quest/requests/QuestMatchingRoomRequest.h"

#include "battle/engine/BattleRoom.h"
#include "core/ServerResponse.h"
#include "login/data/LoginRequest.h"

QuestMatchingRoomRequest::~QuestMatchingRoomRequest() = default;

bool QuestMatchingRoomRequest::post(const std::string& path, const VariantMap& params, Connect::Callback callback)
{
    return LoginRequest::post(path, params, std::move(callback));
}

bool QuestMatchingRoomRequest::receiveRoom(Connect* client, const std::function<void(std::int16_t)>& onError)
{
    VariantMap answer;
    if (!LoginRequest::readSuccess(client, answer, onError))
        return false;
    const VariantMap* data = ServerResponse::findMap(answer, "room_data");
    engine::RefPtr<BattleRoom> room;
    if (data != nullptr && !ServerResponse::getString(*data, "room_name", "").empty())
        room = BattleRoom::create(*data);
    // Covers an answer without a named room as well as a create that gave null. m_room is not yet
    // touched, so a room from an earlier answer stays.
    if (!room) {
        onError(kCodeNoRoom);
        return false;
    }
    m_room = room;
    AnswerFieldRegistry::write(kAnswerFields, answer, {});
    return true;
}
