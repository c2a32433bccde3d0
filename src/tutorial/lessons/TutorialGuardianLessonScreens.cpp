#include "tutorial/lessons/TutorialGuardianLessonScreens.h"

#include "tutorial/lessons/TutorialGuardianLessonDownload.h"
#include "tutorial/lessons/TutorialGuardianLessonParts.h"
#include "tutorial/lessons/TutorialGuardianLessonTop.h"

#include "ui/SceneTable.h"

void TutorialGuardianLessonScreens::install()
{
    SceneTable::setBuilder(SceneTable::Screen::TutorialGuardianTop,
        [] { return TutorialGuardianTopScene::scene(TutorialGuardianTopScene::WayIn); });
    TutorialGuardianLessonParts::setDownloadBuilder([] { return TutorialGuardianBattleDownloadView::scene(); });
}
