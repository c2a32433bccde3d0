#include "login/requests/RegistAvatar.h"

#include "core/ServerRequest.h"
#include "data/UserData.h"
#include "login/data/LoginRequest.h"

#include <string>

void RegistAvatar::startAvatarRegist(const unsigned char& slot)
{
    VariantMap params = ServerRequest::getRequestFlg(0);
    params["slot_id"] = std::to_string(slot);
    if (!LoginRequest::post(kPath, params, LoginRequest::bind(m_self, &RegistAvatar::callbackAvatarRegist)))
        onErrorAvatarRegist(kCodeNotSent);
}

void RegistAvatar::callbackAvatarRegist(Connect* client)
{
    VariantMap answer;
    if (!LoginRequest::readSuccess(client, answer, [this](std::int16_t code) { onErrorAvatarRegist(code); }))
        return;
    std::uint32_t avatarId = 0;
    if (!LoginRequest::readId(answer, "avatar_id", avatarId) || avatarId == 0) {
        onErrorAvatarRegist(LoginRequest::kCodeNotSent);
        return;
    }
    UserData::getInstance()->setAvatarId(avatarId);
    LoginRequest::goOnWhenWritten(m_self, &RegistAvatar::onFinishedAvatarRegist, &RegistAvatar::onErrorAvatarRegist);
}
