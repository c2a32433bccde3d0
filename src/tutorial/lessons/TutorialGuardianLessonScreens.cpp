/*
 * Wires the lesson's screens together by handing out builder functions, so a screen opens the next
 * one through a stored function. No scene is made while install() runs; each lambda builds one
 * when it is called.
 */
#include "tutorial/lessons/TutorialGuardianLessonScreens.h"

#include "guardian_battle/data/GuardianBattleResultModel.h"
#include "tutorial/lessons/TutorialGuardianLessonBattle.h"
#include "tutorial/lessons/TutorialGuardianLessonDownload.h"
#include "tutorial/lessons/TutorialGuardianLessonParts.h"
#include "tutorial/lessons/TutorialGuardianLessonResult.h"
#include "tutorial/lessons/TutorialGuardianLessonResultView.h"
#include "tutorial/lessons/TutorialGuardianLessonTop.h"

#include "ui/SceneTable.h"

void TutorialGuardianLessonScreens::install()
{
    // The table's entry opens the hub at its way in, so the way back has to ask for its own
    // section type.
    SceneTable::setBuilder(SceneTable::Screen::TutorialGuardianTop,
        [] { return TutorialGuardianTopScene::scene(TutorialGuardianTopScene::WayIn); });
    TutorialGuardianLessonParts::setDownloadBuilder([] { return TutorialGuardianBattleDownloadView::scene(); });
    TutorialGuardianBattleDownloadView::setBattleSceneBuilder(
        [](GuardianBattleMainModel* model) { return TutorialGuardianBattleMainView::scene(model); });
    TutorialGuardianBattleResultDownloadController::setResultSceneBuilder(
        [](GuardianBattleResultModel* result) { return TutorialGuardianBattleResultView::scene(result); });
}
