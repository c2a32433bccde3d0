/*
 * Registers the scene builders for two tutorial steps and the builder of the lesson battle's
 * result. The step builders run later, when the step table is asked for a scene, and so read the
 * reward file at that time.
 */
#include "tutorial/lessons/mainquest/TutorialMainQuestScreens.h"

#include "tutorial/TutorialStepTable.h"
#include "tutorial/lessons/mainquest/TutorialBattleResultScenes.h"
#include "tutorial/lessons/mainquest/TutorialMainQuestBattle.h"
#include "tutorial/lessons/mainquest/TutorialQuestSelectScenes.h"

#include "quest/data/BaseQuestData.h"
#include "quest/data/QuestDataKinds.h"

#include "ui/MyScene.h"

void TutorialMainQuestScreens::install()
{
    using Step = TutorialStepTable::Step;
    // The story step's screen is the lobby tour, whose quest button opens the stage map.
    TutorialStepTable::setScene(Step::MainQuestBattle, []() -> engine::Scene* {
        // Rewards left on file would otherwise still be there for the step after the battle, which
        // shows whatever it finds.
        BaseQuestData::dropQuestRewardAnimationData();
        return TutorialQuestSelectScene::scene(2, QuestSelectScene::Rewards());
    });
    TutorialStepTable::setScene(Step::MainQuestBattleEnd, []() -> engine::Scene* {
        // Read before the drop below, as the file is the only source; the list gets this copy.
        const QuestSelectScene::Rewards rewards = BaseQuestData::readQuestRewardAnimationData();
        if (!rewards.empty()) {
            // Played once: the list holds its copy.
            BaseQuestData::dropQuestRewardAnimationData();
            return TutorialQuestSelectScene::scene(3, rewards);
        }
        // Writing an empty map overwrites the stored last area, so the stage map opens without
        // one.
        QuestLastChoice::write(QuestData::kLastAreaFile, VariantMap());
        return TutorialQuestStageSelectScene::scene(TutorialQuestStageSelectScene::QuestEnd, true);
    });
    TutorialMainQuestBattleScene::setResultBuilder(&TutorialBattleResultDownloadScene::scene);
}
