#include "profile/requests/MyStatusAvatarChangeUpdate.h"

#include "core/ServerRequest.h"
#include "data/UserData.h"
#include "login/requests/LoginRequest.h"

#include <string>

void MyStatusAvatarChangeUpdate::startAvatarChangeUpdate(std::uint8_t slotId)
{
    VariantMap params = ServerRequest::getRequestFlg(0);
    params["slot_id"] = std::to_string(slotId);
    if (!LoginRequest::post(kPath, params, LoginRequest::bind(m_self, &MyStatusAvatarChangeUpdate::callbackAvatarChangeUpdate)))
        onErrorAvatarChangeUpdate(LoginRequest::kCodeNotSent);
}

void MyStatusAvatarChangeUpdate::callbackAvatarChangeUpdate(Connect* client)
{
    VariantMap answer;
    if (!LoginRequest::readSuccess(client, answer, [this](std::int16_t code) { onErrorAvatarChangeUpdate(code); }))
        return;
    std::uint32_t avatarId = 0;
    if (!LoginRequest::readId(answer, "avatar_id", avatarId) || avatarId == 0) {
        onErrorAvatarChangeUpdate(LoginRequest::kCodeNotSent);
        return;
    }
    UserData::getInstance()->setAvatarId(avatarId);
    onFinishedAvatarChangeUpdate();
}
