/*
 * Connects the shop and menu to the rest of the program: it installs their screens, the handler
 * for a lobby banner's target and the writers of the shop's answer fields. The handler either
 * pushes the news over the running scene or fades to a scene that the screen table builds.
 */
#include "shop/ShopStartup.h"

#include "login/lobby/LobbyBanner.h"
#include "shop/data/ShopAnswerFields.h"
#include "shop/screens/MenuScreens.h"
#include "shop/screens/MenuWebPageScene.h"
#include "shop/screens/ShopScreens.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"

#include <cstdint>

namespace {

void openBannerTarget(LobbyBanner::Target target, std::uint32_t infoId)
{
    // The news opens over the lobby, which stays under it.
    if (target == LobbyBanner::Target::Info) {
        // Without a news scene nothing is pushed and the lobby simply stays.
        if (MyScene* news = InfoScene::scene(infoId))
            engine::Director::getInstance()->pushScene(news);
        return;
    }
    // Has no starting value: each branch below sets it or returns, so a new target needs its own
    // branch.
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
    // The screen is captured by value, so the lambda stays valid after this function has returned.
    MyTransition::fadeReplace([screen] { return SceneTable::create(screen); });
}

} // namespace

void ShopStartup::install()
{
    ShopScreens::install();
    MenuScreens::install();
    LobbyBanner::setTargetOpener(&openBannerTarget);
    ShopAnswerFields::install();
}
