/*
 * Posts a new avatar name and, on success, stores the avatar data and slot list before the
 * finished hook runs.
 */
#include "profile/requests/MyStatusAvatarNameUpdate.h"

#include "core/RapidJsonEx.h"
#include "login/data/LoginRequest.h"
#include "profile/requests/StatusRequest.h"

void MyStatusAvatarNameUpdate::startAvatarNameUpdate(const std::string& name)
{
    // m_self is bound instead of this: the destructor nulls the pointer it holds, which outlives
    // the object while the callback shares it.
    if (!StatusRequest::post(kPath, { { "name", RapidJsonEx::escapeJsonString(name) } },
            LoginRequest::bind(m_self, &MyStatusAvatarNameUpdate::callbackAvatarNameUpdate)))
        onErrorAvatarNameUpdate(LoginRequest::kCodeNotSent);
}

void MyStatusAvatarNameUpdate::callbackAvatarNameUpdate(Connect* client)
{
    VariantMap answer;
    if (!LoginRequest::readSuccess(client, answer, [this](std::int16_t code) { onErrorAvatarNameUpdate(code); }))
        return;
    StatusRequest::writeAvatarDataAndSlot(answer);
    onFinishedAvatarNameUpdate();
}
