/*
 * Posts the quest's three values in decimal on top of the usual parameters; receiveRoom then
 * decides between the finished hook and the error hook.
 */
#include "quest/requests/QuestMatchingMakeRoom.h"

#include "core/ServerRequest.h"
#include "login/data/LoginRequest.h"

#include <string>

void QuestMatchingMakeRoom::startMakeRoom(std::uint8_t questKind, std::uint32_t questId, std::uint8_t difficulty)
{
    VariantMap params = ServerRequest::getRequestFlgUsual();
    params["quest_kind"] = std::to_string(questKind);
    params["quest_id"] = std::to_string(questId);
    params["difficulty"] = std::to_string(difficulty);
    // The binding goes through m_self, which the destructor sets to null. A request that could not
    // be sent reports its error before startMakeRoom returns.
    if (!post(kPath, params, LoginRequest::bind(m_self, &QuestMatchingMakeRoom::callbackMakeRoom)))
        onErrorMakeRoom(kCodeNotSent);
}

void QuestMatchingMakeRoom::callbackMakeRoom(Connect* client)
{
    if (receiveRoom(client, [this](std::int16_t code) { onErrorMakeRoom(code); }))
        onFinishedMakeRoom();
}
