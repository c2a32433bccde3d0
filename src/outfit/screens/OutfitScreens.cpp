/*
 * Registers the outfit scene's factory with the screen table and the lobby lesson; a scene is
 * built only when one of the two calls it.
 */
#include "outfit/screens/OutfitScreens.h"

#include "outfit/screens/EquipFopperyScene.h"

#include "login/lobby/LobbyTutorialLesson.h"

#include "ui/MyScene.h"
#include "ui/SceneTable.h"

void OutfitScreens::install()
{
    SceneTable::setBuilder(SceneTable::Screen::EquipFoppery, [] { return EquipFopperyScene::scene(); });
    LobbyTutorialLesson::Screens lesson;
    lesson.foppery = [] { return EquipFopperyScene::scene(); };
    LobbyTutorialLesson::setScreens(std::move(lesson));
}
