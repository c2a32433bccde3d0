/*
 * Sends the lesson battle's result request to the lesson's own path and opens the lesson's result
 * screen with the answer. The view only swaps in the lesson's controller through
 * createContoroller(); the waiting and the request are inherited. When the update has finished,
 * the controller passes its result to the installed scene builder, which therefore has to be set
 * by then.
 */
#include "tutorial/lessons/TutorialGuardianLessonResult.h"

#include "guardian_battle/data/GuardianBattleResultModel.h"

#include "ui/MyScene.h"
#include "ui/RenderSceneBase.h"

#include "engine/Director.h"
#include "engine/RenderTexture.h"

#include <iostream>

namespace {

GuardianBattleResultDownloadController::ResultSceneBuilder& lessonResultBuilder()
{
    static GuardianBattleResultDownloadController::ResultSceneBuilder builder;
    return builder;
}

} // namespace

void TutorialGuardianBattleResultDownloadController::setResultSceneBuilder(ResultSceneBuilder builder)
{
    lessonResultBuilder() = std::move(builder);
}

TutorialGuardianBattleResultDownloadController* TutorialGuardianBattleResultDownloadController::create(
    GuardianBattleResultDownloadModel* model, engine::Node* view)
{
    auto* controller = new TutorialGuardianBattleResultDownloadController();
    return engine::autoreleaseIfInitialised(controller, controller->init(model, view));
}

bool TutorialGuardianBattleResultDownloadController::init(GuardianBattleResultDownloadModel* model, engine::Node* view)
{
    if (!GuardianBattleResultDownloadController::init(model, view))
        return false;
    // Set after the base init(), so that a path given there cannot replace the lesson's. It has to
    // be in place before the request is posted.
    m_path = kLessonPath;
    return true;
}

void TutorialGuardianBattleResultDownloadController::onFinishedUpdate()
{
    if (!lessonResultBuilder() || !getResult()) {
        std::cout << "[tutorial] guardian lesson: no result screen installed" << std::endl;
        return;
    }
    // Pushed, not replaced: the waiting scene stays on the stack under the result. A builder that
    // returns null leaves the waiting scene showing.
    if (engine::Scene* scene = lessonResultBuilder()(getResult()))
        engine::Director::getInstance()->pushScene(scene);
}

MyScene* TutorialGuardianBattleResultDownloadView::scene(const Args& args)
{
    // Taken before the new scene is built, while the old one is still running; z-order -1 below
    // draws it under the view.
    engine::RenderTexture* snapshot = RenderSceneBase::getNowSceneRender();
    MyScene* scene = MyScene::create();
    scene->setName("TutorialGuardianBattleResultDownloadView");
    if (snapshot)
        scene->addChild(snapshot, -1);
    if (TutorialGuardianBattleResultDownloadView* view = create(args))
        scene->addChild(view);
    return scene;
}

TutorialGuardianBattleResultDownloadView* TutorialGuardianBattleResultDownloadView::create(const Args& args)
{
    auto* view = new TutorialGuardianBattleResultDownloadView();
    return engine::autoreleaseIfInitialised(view, view->init(args));
}

GuardianBattleResultDownloadController* TutorialGuardianBattleResultDownloadView::createContoroller()
{
    return TutorialGuardianBattleResultDownloadController::create(getModel(), this);
}
