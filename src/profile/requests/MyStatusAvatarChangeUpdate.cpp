/*
 * Posts the slot whose avatar becomes the main one, checks the answered avatar id, stores it in
 * UserData and leaves the final hook to goOnWhenWritten.
 */
#include "profile/requests/MyStatusAvatarChangeUpdate.h"

#include "profile/requests/StatusRequest.h"

#include "login/data/LoginRequest.h"

#include "data/UserData.h"

#include <string>

void MyStatusAvatarChangeUpdate::startAvatarChangeUpdate(std::uint8_t slotId)
{
    if (!StatusRequest::post(kPath, { { "slot_id", std::to_string(slotId) } }, LoginRequest::bind(m_self, &MyStatusAvatarChangeUpdate::callbackAvatarChangeUpdate)))
        onErrorAvatarChangeUpdate(LoginRequest::kCodeNotSent);
}

void MyStatusAvatarChangeUpdate::callbackAvatarChangeUpdate(Connect* client)
{
    VariantMap answer;
    if (!LoginRequest::readSuccess(client, answer, [this](std::int16_t code) { onErrorAvatarChangeUpdate(code); }))
        return;
    std::uint32_t avatarId = 0;
    // Checked before anything is stored, so a failed answer leaves the current avatar id as it
    // was.
    if (!LoginRequest::readId(answer, "avatar_id", avatarId) || avatarId == 0) {
        onErrorAvatarChangeUpdate(LoginRequest::kCodeNotSent);
        return;
    }
    // Must come before goOnWhenWritten, which waits for this very change to be written.
    UserData::getInstance()->setAvatarId(avatarId);
    LoginRequest::goOnWhenWritten(m_self, &MyStatusAvatarChangeUpdate::onFinishedAvatarChangeUpdate,
        &MyStatusAvatarChangeUpdate::onErrorAvatarChangeUpdate);
}
