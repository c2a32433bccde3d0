/*
 * Connects the stages of the guardian battle by giving each class a function that builds the
 * screen it leads to, so a caller need not name that screen itself. install() has to run before
 * any of these classes opens its next screen. No screen is built here; a builder does its work
 * when its owner calls it.
 */
#include "guardian_battle/screens/GuardianBattleScreens.h"

#include "guardian_battle/data/GuardianBattleAnswerFields.h"
#include "guardian_battle/net/GuardianBattleCautionPopup.h"
#include "guardian_battle/net/GuardianBattleDownloadController.h"
#include "guardian_battle/net/GuardianBattleReadyBase.h"
#include "guardian_battle/requests/GuardianBattleResultDownloadController.h"
#include "guardian_battle/screens/GuardianBattleDownloadView.h"
#include "guardian_battle/screens/GuardianBattleMainSelectScene.h"
#include "guardian_battle/screens/GuardianBattleMainView.h"
#include "guardian_battle/screens/GuardianBattleMatchSelect.h"
#include "guardian_battle/screens/GuardianBattleReady.h"
#include "guardian_battle/screens/GuardianBattleResultView.h"
#include "guardian_battle/screens/GuardianBattleStepRewardView.h"

#include "ui/MyScene.h"

void GuardianBattleScreens::install()
{
    GuardianBattleAnswerFields::install();
    // The cast makes the lambda return engine::Scene* instead of MyScene*. It needs the full
    // definition of MyScene, which is why its header is included above.
    GuardianBattleCautionPopup::setMatchSelectBuilder(
        [] { return static_cast<engine::Scene*>(GuardianBattleMatchSelect::scene()); });
    GuardianBattleMatchSelect::setMatchingBuilder([] { return static_cast<engine::Scene*>(GuardianBattleReady::scene(true)); });
    GuardianBattleResultDownloadController::setResultSceneBuilder(
        [](GuardianBattleResultModel* result) { return static_cast<engine::Scene*>(GuardianBattleResultView::scene(result)); });
    GuardianBattleMatchSelect::setGuardianListBuilder(
        [] { return static_cast<engine::Scene*>(GuardianBattleMainSelectScene::scene()); });
    GuardianBattleMatchSelect::setStepRewardBuilder(
        [] { return static_cast<engine::Scene*>(GuardianBattleStepRewardView::scene()); });
    // The socket and the match data are passed straight through, so the download screen carries on
    // with the same socket object as the ready stage.
    GuardianBattleReadyBase::setDownloadSceneBuilder([](GuardianBattleSocket* socket, const GuardianBattleDownloadRoomMatchData& match) {
        return static_cast<engine::Scene*>(GuardianBattleDownloadView::scene(socket, match));
    });
    GuardianBattleDownloadController::setBattleSceneBuilder(
        [](GuardianBattleMainModel* model) { return static_cast<engine::Scene*>(GuardianBattleMainView::scene(model)); });
}
