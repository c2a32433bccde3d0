/*
 * Keeps the one set of lobby hooks; each install replaces it as a whole.
 */
#include "login/lobby/LobbyHooks.h"

namespace {

LobbyHooks& hooks()
{
    static LobbyHooks instance;
    return instance;
}

} // namespace

void LobbyHooks::install(LobbyHooks installed) { hooks() = std::move(installed); }

const LobbyHooks& LobbyHooks::get() { return hooks(); }
