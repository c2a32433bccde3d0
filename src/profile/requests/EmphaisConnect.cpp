/*
 * Posts the read mark for one notice kind, then stores the answered avatar data and calls the
 * finished hook.
 */
#include "profile/requests/EmphaisConnect.h"

#include "login/data/LoginRequest.h"
#include "profile/requests/StatusRequest.h"

#include <string>

void EmphaisConnect::emphaisReadConnect(unsigned char kind)
{
    // The kind is promoted to int, so 3 goes as the text "3", not as a character code.
    if (!StatusRequest::post(kPath, { { "emphais_kind", std::to_string(kind) } },
            LoginRequest::bind(m_self, &EmphaisConnect::callbackEmphaisReadUpdate)))
        onErrorUpdate(LoginRequest::kCodeNotSent);
}

void EmphaisConnect::callbackEmphaisReadUpdate(Connect* client)
{
    VariantMap answer;
    if (!LoginRequest::readSuccess(client, answer, [this](std::int16_t code) { onErrorUpdate(code); }))
        return;
    StatusRequest::writeAvatarData(answer);
    onFinishedUpdate();
}
