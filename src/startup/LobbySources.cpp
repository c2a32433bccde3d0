/*
 * Connects the lobby to the features it shows: the news, the login bonus check, the special event
 * state, the round thumbnail, the banners and the ticket counter. The sources are functions that
 * read the features' data at the time of the call, so the lobby sees current values.
 */
#include "startup/LobbySources.h"

#include "avatar/AvatarThum.h"
#include "event/data/SpecialEventData.h"
#include "login/lobby/InfoData.h"
#include "login/lobby/LobbyBanner.h"
#include "login/lobby/LobbyHooks.h"
#include "reward/data/UserItem.h"
#include "reward/requests/LoginBonusConnect.h"
#include "shop/screens/MenuWebPageScene.h"
#include "ui/HeaderTitle.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"

#include <cstdint>
#include <utility>

void LobbySources::install()
{
    InfoData::installNewsSource();
    // Read first, changed, then installed again, so hooks not assigned below keep their value.
    LobbyHooks lobbyHooks = LobbyHooks::get();
    lobbyHooks.startLoginBonusCheck = &LoginBonusConnect::startCheck;
    // A null event record means that no special event is open.
    lobbyHooks.specialEventOpen = [] { return SpecialEventData::getInstance()->getOpenEventKindData() != nullptr; };
    lobbyHooks.makeThumCircle = [](std::uint32_t avatarId, const AvatarAppearanceData& appearance) -> engine::Node* {
        return AvatarThum::makeThumCircle(avatarId, appearance);
    };
    LobbyHooks::install(std::move(lobbyHooks));
    LobbyBanner::setTargetOpener([](LobbyBanner::Target target, std::uint32_t infoId) {
        // The news opens over the lobby, which stays under it.
        if (target == LobbyBanner::Target::Info) {
            // A null scene pushes nothing and the lobby stays as it is.
            if (MyScene* news = InfoScene::scene(infoId))
                engine::Director::getInstance()->pushScene(news);
            return;
        }
        // Each branch that goes on to the fade sets this; any other target returns before it is
        // read.
        SceneTable::Screen screen;
        if (target == LobbyBanner::Target::Gacha)
            screen = SceneTable::Screen::Gacha;
        else if (target == LobbyBanner::Target::Shop)
            screen = SceneTable::Screen::ShopTopLinked;
        else if (target == LobbyBanner::Target::EquipPowerup)
            screen = SceneTable::Screen::EquipPowerup;
        else if (target == LobbyBanner::Target::Event)
            screen = SceneTable::Screen::EventList;
        else if (target == LobbyBanner::Target::SpecialEvent)
            screen = SceneTable::Screen::SpecialEventTop;
        else
            return;
        // The screen is captured by value because this handler's local may be gone by the time the
        // function runs.
        MyTransition::fadeReplace([screen] { return SceneTable::create(screen); });
    });
    // The header's ticket counter shows item id 5 by a fixed id, not a server constant.
    HeaderTitle::setCounterSource(
        HeaderTitle::Counter::GachaTicket, { [] { return UserItem::getInstance()->getNum(5); }, nullptr });
}
