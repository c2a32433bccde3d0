/*
 * Registers a builder that creates the equipment lesson's hub, in its Lesson section, each time it
 * is called.
 */
#include "tutorial/lessons/TutorialEquipLessonScreens.h"

#include "tutorial/lessons/TutorialEquipLessonTop.h"

#include "ui/MyScene.h"
#include "ui/SceneTable.h"

void TutorialEquipLessonScreens::install()
{
    SceneTable::setBuilder(SceneTable::Screen::TutorialEquipTop,
        [] { return TutorialEquipTopScene::scene(TutorialEquipTopScene::Lesson); });
}
