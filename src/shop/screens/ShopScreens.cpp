#include "shop/screens/ShopScreens.h"

#include "shop/data/StoreService.h"
#include "shop/screens/PointBuyListScene.h"

#include "ui/MyScene.h"
#include "ui/SceneTable.h"

void ShopScreens::install()
{
    SceneTable::setBuilder(SceneTable::Screen::PointBuyList, []() -> engine::Scene* { return PointBuyListScene::scene(); });
    qiv::StoreService::registerNatives();
}
