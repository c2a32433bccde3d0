#include "startup/GuardianSources.h"

#include "guardian/screens/GuardianTopScene.h"

#include "ui/SceneTable.h"

void GuardianSources::install()
{
    SceneTable::setBuilder(
        SceneTable::Screen::GuardianTop, [] { return static_cast<engine::Scene*>(GuardianTopScene::scene()); });
}
