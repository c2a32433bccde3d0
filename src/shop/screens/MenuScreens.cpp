/*
 * Fills hooks that other code calls later; install builds no scene itself, it just stores the
 * functions that do.
 */
#include "shop/screens/MenuScreens.h"

#include "login/requests/PassConnect.h"
#include "shop/screens/MenuContractViewScene.h"
#include "shop/screens/MenuHaveItemListScene.h"
#include "shop/screens/PassInputScene.h"
#include "ui/MyScene.h"
#include "ui/SceneTable.h"

#include <utility>

void MenuScreens::install()
{
    SceneTable::setBuilder(SceneTable::Screen::HaveItemList, [] { return MenuHaveItemListScene::scene(); });
    // The purchase list's legal button opens the menu's page of the same text.
    SceneTable::setBuilder(SceneTable::Screen::TradingText, [] { return MenuTradingViewScene::scene(); });
    // Passes on the error code and moves the close callback into the popup, which takes it over.
    PassConnect::setPassErrorPopup([](std::int16_t code, std::function<void()> close) {
        return PassInputErrorScene::scene(code, std::move(close));
    });
}
