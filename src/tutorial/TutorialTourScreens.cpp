/*
 * Hands out the tutorial's footer, menu top, gacha and lobby tour screens as builders, so the
 * general screens and the step table can open them without including their classes. Nothing is
 * built here; each lambda makes its scene when it is called.
 */
#include "tutorial/TutorialTourScreens.h"

#include "login/lobby/LobbyTutorialLesson.h"
#include "tutorial/TutorialStepTable.h"
#include "tutorial/lessons/TutorialFooter.h"
#include "tutorial/lessons/TutorialGachaScenes.h"
#include "tutorial/screens/TutorialLobby.h"
#include "tutorial/screens/TutorialMenuTopScene.h"
#include "ui/MyScene.h"
#include "ui/TutorialBaseScene.h"

#include <utility>

void TutorialTourScreens::install()
{
    TutorialBaseScene::setTutorialFooterBuilder([](bool secondPage) -> Footer* { return TutorialFooter::create(secondPage); });
    // The lesson kinds are the footer tags of their features.
    LobbyTutorialLesson::setTutorialMenuTop(
        [](unsigned kind) -> engine::Scene* { return TutorialMenuTopScene::scene(static_cast<std::int8_t>(kind)); });
    // Both gacha steps open the same scene class, and the section type alone tells them apart.
    TutorialStepTable::setScene(TutorialStepTable::Step::GachaSkip,
        [] { return TutorialGachaScene::scene(TutorialGachaScene::SectionType::Automatic); });
    TutorialStepTable::setScene(TutorialStepTable::Step::GachaEnd,
        [] { return TutorialGachaScene::scene(TutorialGachaScene::SectionType::OtherGachas); });
    // The lobby tours before the main quest, the gacha and the settings.
    using Type = TutorialLobby::SectionType;
    // Three steps share one lobby scene, each with its own section type. The type is captured by
    // value because the builder runs long after the loop variable is gone.
    for (auto [step, type] : { std::pair { TutorialStepTable::Step::MainQuestScenario, Type::MainQuest },
             std::pair { TutorialStepTable::Step::Gacha, Type::Gacha },
             std::pair { TutorialStepTable::Step::Setting, Type::Setting } })
        TutorialStepTable::setScene(step, [type] { return TutorialLobby::scene(type); });
}
