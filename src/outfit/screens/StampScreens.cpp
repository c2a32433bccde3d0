/*
 * Hands the card scene its openers, then registers the scene's factory in the screen table.
 */
#include "outfit/screens/StampScreens.h"

#include "ui/MyScene.h"
#include "ui/SceneTable.h"

#include <utility>

void StampScreens::install(StampTopScene::Openers openers)
{
    StampTopScene::setOpeners(std::move(openers));
    SceneTable::setBuilder(SceneTable::Screen::EquipStampTop, [] { return StampTopScene::scene(); });
}
