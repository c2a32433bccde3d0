/*
 * Connects tutorial steps to the functions that build their screens. install() only stores
 * builders and hooks; a scene is made when the step table's reader or a hook runs one. A login
 * enters through the start hook, which replaces the controller, gives it the step and the multi
 * flag, and fades to the scene that createNextScene returns. The title's end hook drops the
 * controller again. The controller is the state these paths share, so the lambdas fetch it when
 * they run instead of capturing it.
 */
#include "tutorial/TutorialScreens.h"

#include "login/screens/LoginScene.h"
#include "login/screens/TitleScene.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialStepTable.h"
#include "tutorial/battle/TutorialBattleScene.h"
#include "tutorial/data/TutorialModel.h"
#include "tutorial/screens/TutorialAdvScene.h"
#include "tutorial/screens/TutorialAvatarPRScene.h"
#include "tutorial/screens/TutorialEndLoginScene.h"
#include "tutorial/screens/TutorialMakeAvatarScene.h"
#include "tutorial/screens/TutorialRuleScene.h"
#include "tutorial/screens/TutorialSelectScenes.h"
#include "tutorial/screens/TutorialSettingScenes.h"
#include "tutorial/screens/TutorialSkipSelectScene.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/SceneTable.h"

#include <cstdint>

namespace {

using Step = TutorialStepTable::Step;

// The part is a template argument, so story<1> is a plain function without captures that fits the
// table's argument-free builder.
template <std::int8_t Part>
engine::Scene* story()
{
    return TutorialAdvScene::scene(Part, nullptr);
}

} // namespace

void TutorialScreens::install()
{
    TutorialStepTable::setScene(Step::SkipSelect, [] { return TutorialSkipSelectScene::scene(); });
    TutorialStepTable::setScene(Step::Rule, [] { return TutorialRuleScene::scene(); });
    TutorialStepTable::setScene(Step::Adv1, story<1>);
    TutorialStepTable::setScene(Step::Adv2, story<2>);
    TutorialStepTable::setScene(Step::Adv3, story<3>);
    TutorialStepTable::setScene(Step::Adv4, story<4>);
    // Both avatar-making steps start on the sex choice, with the step's model.
    for (const Step making : { Step::MakeAvatar, Step::MakeAvatarSkip }) {
        TutorialStepTable::setScene(making, [] {
            // Looked up when the step opens: the login hook below deletes the controller, so a
            // pointer kept from install time would dangle. Without a model the scene is given
            // null.
            const TutorialModel* model = TutorialController::getInstance()->getModel();
            return TutorialSelectSexScene::scene(model ? model->getTutorialAvatarMakeModel() : nullptr);
        });
    }
    TutorialSelectSpecialityScene::setMakerBuilder(
        [](TutorialAvatarMakeModel* model) { return TutorialMakeAvatarScene::scene(model); });
    TutorialStepTable::setScene(Step::SettingSkip, [] { return TutorialSettingBirthSecondScene::scene(); });
    TutorialStepTable::setScene(Step::EndLogin, [] { return TutorialEndLoginScene::scene(); });
    TutorialStepTable::setScene(Step::EndLoginSkip, [] { return TutorialEndLoginScene::scene(); });
    SceneTable::setBuilder(SceneTable::Screen::TutorialAvatarPR, [] { return TutorialAvatarPRScene::scene(); });
    TutorialBattleScene::install();
    LoginScene::setTutorialStart([](std::uint8_t step, bool multi) {
        // A fresh machine for every tutorial login: one left from a run that
        // went back to the title would resume with that run's load pointer
        // and pending report.
        TutorialController::delInstance();
        // The step and the multi flag have to be set before the fade runs its builder, because
        // createNextScene is called on this same controller.
        TutorialController* tutorial = TutorialController::getInstance();
        tutorial->initSet(step);
        tutorial->setMultiFlg(multi);
        MyTransition::fadeReplace([] { return TutorialController::getInstance()->createNextScene(); });
    });
    TitleScene::setTutorialEnd([] {
        // Reaching the title with no tutorial begun finds no controller, and then nothing is
        // deleted.
        if (TutorialController::hasInstance())
            TutorialController::delInstance();
    });
}
