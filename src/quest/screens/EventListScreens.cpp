/*
 * Gives SceneTable a builder that makes a new, downloading event list on each call.
 */
#include "quest/screens/EventListScreens.h"

#include "quest/screens/EventListScene.h"

#include "ui/MyScene.h"
#include "ui/SceneTable.h"

void EventListScreens::install()
{
    SceneTable::setBuilder(SceneTable::Screen::EventList, [] { return EventListScene::scene(true); });
}
