/*
 * Connects the co-op lesson to the quest and battle code through callbacks, so that those screens
 * need not include the lesson's.
 */
#include "tutorial/lessons/TutorialCoopLessonScreens.h"

#include "tutorial/lessons/coop/BattleTutorialEachScene.h"
#include "tutorial/lessons/coop/QuestTutorialEachStartingWaitScene.h"

#include "battle/requests/BattleUtil.h"
#include "quest/requests/QuestMatchingTutorialDownload.h"
#include "quest/screens/QuestEntryScene.h"
#include "ui/MyScene.h"

void TutorialCoopLessonScreens::install()
{
    // The lambda looks up BattleUtil when the data arrives, so installing does not touch the
    // instance.
    QuestMatchingTutorialDownload::setTutorialDataHandler(
        [](const VariantMap& tutorialData) { BattleUtil::getInstance()->setTutorialMap(tutorialData); });
    QuestEntryScene::setLessonRoomScene(
        []() -> engine::Scene* { return QuestTutorialEachStartingWaitScene::scene(); });
    BattleTutorialEachScene::install();
}
