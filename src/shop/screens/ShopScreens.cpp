/*
 * Hands SceneTable one builder for each of three shop screens, so install() itself builds none of
 * them, then registers the billing natives and the callback for finished purchases. ShopTop and
 * ShopTopLinked share ShopTopScene and differ only in the argument.
 */
#include "shop/screens/ShopScreens.h"

#include "shop/data/StoreService.h"
#include "shop/screens/PointBuyListConnectScene.h"
#include "shop/screens/PointBuyListScene.h"
#include "shop/screens/ShopTopScene.h"

#include "ui/MyScene.h"
#include "ui/SceneTable.h"

void ShopScreens::install()
{
    SceneTable::setBuilder(SceneTable::Screen::PointBuyList, []() -> engine::Scene* { return PointBuyListScene::scene(); });
    SceneTable::setBuilder(SceneTable::Screen::ShopTop, []() -> engine::Scene* { return ShopTopScene::scene(true); });
    SceneTable::setBuilder(
        SceneTable::Screen::ShopTopLinked, []() -> engine::Scene* { return ShopTopScene::scene(false); });
    qiv::StoreService::registerNatives();
    qiv::StoreService::getInstance()->setPurchaseFlowFinishCallback(&PointBuyListConnectScene::settleKept);
}
