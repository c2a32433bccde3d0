/*
 * Registers a builder, so the scene is made when the table calls it, not here.
 */
#include "gacha/screens/GachaScreens.h"

#include "gacha/screens/GachaScene.h"

#include "ui/MyScene.h"
#include "ui/SceneTable.h"

void GachaScreens::install()
{
    SceneTable::setBuilder(
        SceneTable::Screen::Gacha, []() -> engine::Scene* { return GachaScene::scene(GachaKind::Standard, true, 0); });
}
