#pragma once

// The answer road the draw and the exchange share: the common reaction to
// special codes, then success, or a refusal sorted into the owner's hooks by
// the answer's flags: "time_err" (the period is over), else "relode_err"
// (the data changed), else the code as the server sent it.
//
// Threads: main thread only.

#include "core/ServerResponse.h"
#include "login/data/LoginRequest.h"

// True for a success answer, read into answer.
template <class Hooks> bool readGachaAnswer(Connect* client, VariantMap& answer, Hooks& hooks)
{
    std::int16_t code = 0;
    const LoginRequest::Outcome outcome = LoginRequest::read(client, answer, code);
    if (outcome != LoginRequest::Outcome::Refused)
        return outcome == LoginRequest::Outcome::Success;
    if (ServerResponse::getBool(answer, "time_err", false))
        hooks.onErrorTime();
    else if (ServerResponse::getBool(answer, "relode_err", false))
        hooks.onErrorReload();
    else
        hooks.onErrorUpdate(code);
    return false;
}
