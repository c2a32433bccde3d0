/*
 * Sends every search criterion in one request, used or not, and leaves reading the answer to the
 * base's receiveRoom.
 */
#include "quest/requests/QuestMatchingSearchRoom.h"

#include "core/ServerRequest.h"
#include "login/data/LoginRequest.h"

void QuestMatchingSearchRoom::startSearchRoom(const std::string& roomName, std::uint8_t questKind,
    const std::string& roomKey, std::uint32_t searchId, bool friendFlg)
{
    VariantMap params = ServerRequest::getRequestFlgUsual();
    params["room_name"] = roomName;
    params["quest_kind"] = std::to_string(questKind);
    params["room_key"] = roomKey;
    params["search_id"] = std::to_string(searchId);
    params["friend_flg"] = friendFlg ? "1" : "0";
    if (!post(kPath, params, LoginRequest::bind(m_self, &QuestMatchingSearchRoom::callbackSearchRoom)))
        onErrorSearchRoom(kCodeNotSent);
}

void QuestMatchingSearchRoom::callbackSearchRoom(Connect* client)
{
    // On false nothing more is due here: either onErrorSearchRoom has already run through the
    // lambda, or the common reaction dealt with the code.
    if (receiveRoom(client, [this](std::int16_t code) { onErrorSearchRoom(code); }))
        onFinishedSearchRoom();
}
