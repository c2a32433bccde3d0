#include "shop/screens/MenuScreens.h"

#include "login/requests/PassConnect.h"
#include "shop/screens/MenuHaveItemListScene.h"
#include "shop/screens/PassInputScene.h"
#include "ui/MyScene.h"
#include "ui/SceneTable.h"

#include <utility>

void MenuScreens::install()
{
    SceneTable::setBuilder(SceneTable::Screen::HaveItemList, [] { return MenuHaveItemListScene::scene(); });
    PassConnect::setPassErrorPopup([](std::int16_t code, std::function<void()> close) {
        return PassInputErrorScene::scene(code, std::move(close));
    });
}
