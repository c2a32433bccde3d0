/*
 * Installs the battle screens and gives the guardian top a builder, so the match select is made
 * only when that builder runs.
 */
#include "guardian_battle/GuardianBattleStartup.h"

#include "guardian/screens/GuardianTopScene.h"
#include "guardian_battle/screens/GuardianBattleMatchSelect.h"
#include "guardian_battle/screens/GuardianBattleScreens.h"
#include "ui/MyScene.h"

void GuardianBattleStartup::install()
{
    GuardianBattleScreens::install();
    GuardianTopScene::setMatchSelectBuilder([] { return static_cast<engine::Scene*>(GuardianBattleMatchSelect::scene()); });
}
