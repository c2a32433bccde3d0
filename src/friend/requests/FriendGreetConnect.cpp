/*
 * Posts one greeting and passes its outcome to the deriving screen through the two update hooks.
 */
#include "friend/requests/FriendGreetConnect.h"

#include "core/ServerRequest.h"
#include "data/UserData.h"
#include "login/data/LoginRequest.h"

#include <string>

void FriendGreetConnect::startGreet(std::uint8_t msgId, std::uint32_t ownId, std::uint32_t avatarId, std::uint8_t allFlg)
{
    VariantMap params = ServerRequest::getRequestFlg(0);
    params["msg_id"] = std::to_string(msgId);
    params["friend_own_id"] = std::to_string(ownId);
    params["friend_avatar_id"] = std::to_string(avatarId);
    params["all_greet_flg"] = std::to_string(allFlg);
    // Binds the shared cell m_self, which the destructor nulls, instead of a bare this. If the
    // post fails, onErrorUpdate runs before startGreet returns.
    if (!LoginRequest::post(kPath, params, LoginRequest::bind(m_self, &FriendGreetConnect::callbackGreet)))
        onErrorUpdate(LoginRequest::kCodeNotSent);
}

void FriendGreetConnect::callbackGreet(Connect* client)
{
    VariantMap answer;
    if (!LoginRequest::readSuccess(client, answer, [this](std::int16_t code) { onErrorUpdate(code); }))
        return;
    // Written before the report, so onFinishedUpdate already sees the new data.
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
    onFinishedUpdate();
}
