/*
 * Connects the login and lobby to the features they draw on by handing over function pointers, so
 * the lobby code calls hooks instead of those classes. The functions are only registered here; the
 * event and ticket values are read when a hook is called.
 */
#include "login/LoginStartup.h"

#include "avatar/AvatarThum.h"
#include "event/data/SpecialEventData.h"
#include "login/lobby/InfoData.h"
#include "login/lobby/LobbyAnswerFields.h"
#include "login/lobby/LobbyHooks.h"
#include "login/screens/LoginScreens.h"
#include "reward/data/UserItem.h"
#include "reward/requests/LoginBonusConnect.h"
#include "ui/HeaderTitle.h"

#include <cstdint>
#include <utility>

namespace {

bool specialEventOpen()
{
    return SpecialEventData::getInstance()->getOpenEventKindData() != nullptr;
}

// The header's ticket counter shows item id 5 by a fixed id, not a server constant.
std::int32_t gachaTickets()
{
    return UserItem::getInstance()->getNum(5);
}

} // namespace

void LoginStartup::install()
{
    LoginScreens::install();
    InfoData::installNewsSource();
    // The current hooks are fetched, three are replaced and the set is installed again, so hooks
    // set elsewhere keep their values.
    LobbyHooks lobbyHooks = LobbyHooks::get();
    lobbyHooks.startLoginBonusCheck = &LoginBonusConnect::startCheck;
    lobbyHooks.specialEventOpen = &specialEventOpen;
    lobbyHooks.makeThumCircle = &AvatarThum::makeThumCircle;
    LobbyHooks::install(std::move(lobbyHooks));
    HeaderTitle::setCounterSource(HeaderTitle::Counter::GachaTicket, { &gachaTickets, nullptr });
    LobbyAnswerFields::install();
}
