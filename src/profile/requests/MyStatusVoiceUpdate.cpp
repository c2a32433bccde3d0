/*
 * Posts the chosen voice id and stores the answered avatar data before the finished hook runs.
 */
#include "profile/requests/MyStatusVoiceUpdate.h"

#include "login/data/LoginRequest.h"
#include "profile/requests/StatusRequest.h"

#include <string>

void MyStatusVoiceUpdate::startVoiceUpdate(std::uint32_t voiceId)
{
    // When nothing could be sent, the error hook runs inside this call, before startVoiceUpdate
    // returns.
    if (!StatusRequest::post(kPath, { { "voice_id", std::to_string(voiceId) } },
            LoginRequest::bind(m_self, &MyStatusVoiceUpdate::callbackVoiceUpdate)))
        onErrorVoiceUpdate(LoginRequest::kCodeNotSent);
}

void MyStatusVoiceUpdate::callbackVoiceUpdate(Connect* client)
{
    VariantMap answer;
    if (!LoginRequest::readSuccess(client, answer, [this](std::int16_t code) { onErrorVoiceUpdate(code); }))
        return;
    StatusRequest::writeAvatarData(answer);
    onFinishedVoiceUpdate();
}
