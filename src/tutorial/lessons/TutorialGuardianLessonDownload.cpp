/*
 * Runs the lesson's download as a chain: onNext sends the request, its success callback stores the
 * model and calls preload, the preload run works through its steps, and onEnd fades to the battle
 * scene. The model links these stages, since the steps are built from it and onEnd does nothing
 * without it. One flag or run state per stage lets it start only once. The battle scene comes from
 * a builder that has to be installed before onEnd runs.
 */
#include "tutorial/lessons/TutorialGuardianLessonDownload.h"

#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/ShareMyUserGuardianManager.h"
#include "guardian/data/UserGuardian.h"
#include "tutorial/requests/TutorialGuardianLessonConnects.h"

#include "data/WaitDownloadModel.h"
#include "ui/KeyBoardBase.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"

#include "engine/Scheduler.h"

#include <iostream>

namespace {

// A function-local static is built on first use, so installing a builder works even during static
// initialisation. It stays empty until setBattleSceneBuilder is called, which onEnd tests.
TutorialGuardianBattleDownloadView::BattleSceneBuilder& battleBuilder()
{
    static TutorialGuardianBattleDownloadView::BattleSceneBuilder builder;
    return builder;
}

} // namespace

void TutorialGuardianBattleDownloadView::setBattleSceneBuilder(BattleSceneBuilder builder)
{
    battleBuilder() = std::move(builder);
}

MyScene* TutorialGuardianBattleDownloadView::scene()
{
    MyScene* scene = MyScene::create();
    if (!scene)
        return nullptr;
    scene->setName("TutorialGuardianBattleDownloadView");
    if (TutorialGuardianBattleDownloadView* view = create())
        scene->addChild(view);
    return scene;
}

TutorialGuardianBattleDownloadView* TutorialGuardianBattleDownloadView::create()
{
    auto* view = new TutorialGuardianBattleDownloadView();
    return engine::autoreleaseIfInitialised(view, view->init());
}

TutorialGuardianBattleDownloadView::~TutorialGuardianBattleDownloadView() = default;

bool TutorialGuardianBattleDownloadView::init()
{
    m_requestModel = WaitDownloadModel::create();
    m_preloadModel = WaitDownloadModel::create();
    if (!m_requestModel || !m_preloadModel)
        return false;
    m_requestModel->setPercentage(0, "");
    m_preloadModel->setPercentage(0, "");
    // The weights add up to 100, so the request counts for 20 parts and the preload for 80.
    m_requestModel->setLarge(kRequestWeight);
    m_preloadModel->setLarge(kPreloadWeight);
    addChild(m_requestModel);
    addChild(m_preloadModel);
    if (!WaitDownloadEx::init({ m_requestModel, m_preloadModel }))
        return false;
    KeyBoardBase* lock = KeyBoardBase::create(99);
    lock->setCallBackAndroidBackKey([] {});
    lock->setName(kLockName);
    addChild(lock);
    // With no manager or no main guardian, the stored motivation is left as it was.
    MyUserGuardianManager* manager = ShareMyUserGuardianManagerSingleton::getInstance()->getManager();
    if (UserGuardian* main = manager ? manager->getMainData() : nullptr)
        ShareMyUserGuardianManagerSingleton::getInstance()->setMotivationBattleBef(main->getMotivation());
    return true;
}

void TutorialGuardianBattleDownloadView::onEnterTransitionDidFinish()
{
    // The ticking of the progress as the base has it, without keeping the device awake.
    engine::Layer::onEnterTransitionDidFinish();
    // The base's version is bypassed above, so the tick has to be scheduled here. The key check
    // keeps a second call from adding another tick.
    if (!isScheduled(kTickKey))
        schedule([this](float seconds) { update(seconds); }, kTickInterval, engine::Scheduler::REPEAT_FOREVER, 0.5f, kTickKey);
}

void TutorialGuardianBattleDownloadView::onNext()
{
    if (m_requested)
        return;
    m_requested = true;
    auto* request = TutorialGuardianBattleDownloadConnect::create();
    if (!request)
        return;
    addChild(request);
    m_requestModel->setPercentageProcess(1, "");
    request->setEndRemoveFlg(true);
    request->setConnectLayerFlg(0);
    request->setOnSuccessCallback([this](GuardianBattleMainModel* model) {
        // Stored before preload, which builds its steps from m_model; the reference also keeps the
        // model alive for onEnd.
        m_model = model;
        m_requestModel->setPercentage(1, "");
        preload();
    });
    request->connect();
}

void TutorialGuardianBattleDownloadView::preload()
{
    if (m_run.isStarted())
        return;
    m_run.start(this, m_preloadModel, GuardianBattleDownloadView::makePreloadSteps(this, m_model.get()), nullptr);
}

void TutorialGuardianBattleDownloadView::preloadEnd() { m_run.stepEnd(); }

void TutorialGuardianBattleDownloadView::onEnd()
{
    // A call before the model has arrived leaves m_ended false, so a later call can still go on.
    if (m_ended || !m_model)
        return;
    m_ended = true;
    if (!battleBuilder()) {
        std::cout << "[tutorial] guardian lesson: no scripted battle installed" << std::endl;
        return;
    }
    // The lambda holds its own reference, so the model outlives this view until the builder has
    // used it.
    const engine::RefPtr<GuardianBattleMainModel> model = m_model;
    MyTransition::fadeReplace([model] { return battleBuilder()(model.get()); });
}
