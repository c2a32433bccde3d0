#include "tutorial/lessons/TutorialCoopLessonScreens.h"

#include "battle/requests/BattleUtil.h"
#include "quest/requests/QuestMatchingTutorialDownload.h"

void TutorialCoopLessonScreens::install()
{
    QuestMatchingTutorialDownload::setTutorialDataHandler(
        [](const VariantMap& tutorialData) { BattleUtil::getInstance()->setTutorialMap(tutorialData); });
}
