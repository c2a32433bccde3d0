/*
 * Makes the guardian top reachable through the screen table and hands it the builder of its match
 * select; both are built on demand.
 */
#include "startup/GuardianSources.h"

#include "guardian/screens/GuardianTopScene.h"
#include "guardian_battle/screens/GuardianBattleMatchSelect.h"

#include "ui/SceneTable.h"

void GuardianSources::install()
{
    SceneTable::setBuilder(
        SceneTable::Screen::GuardianTop, [] { return static_cast<engine::Scene*>(GuardianTopScene::scene()); });
    GuardianTopScene::setMatchSelectBuilder([] { return static_cast<engine::Scene*>(GuardianBattleMatchSelect::scene()); });
}
