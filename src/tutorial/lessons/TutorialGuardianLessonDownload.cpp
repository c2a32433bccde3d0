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
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <iostream>
#include <memory>

namespace {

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
    MyUserGuardianManager* manager = ShareMyUserGuardianManagerSingleton::getInstance()->getManager();
    if (UserGuardian* main = manager ? manager->getMainData() : nullptr)
        ShareMyUserGuardianManagerSingleton::getInstance()->setMotivationBattleBef(main->getMotivation());
    return true;
}

void TutorialGuardianBattleDownloadView::onEnterTransitionDidFinish()
{
    // The ticking of the progress as the base has it, without keeping the device awake.
    engine::Layer::onEnterTransitionDidFinish();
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
        m_model = model;
        m_requestModel->setPercentage(1, "");
        preload();
    });
    request->connect();
}

void TutorialGuardianBattleDownloadView::preload()
{
    if (!m_steps.empty())
        return;
    m_steps = GuardianBattleDownloadView::makePreloadSteps(this, m_model.get());
    m_stepIndex = 0;
    runStep(0);
}

void TutorialGuardianBattleDownloadView::runStep(std::int8_t index)
{
    const auto at = static_cast<std::size_t>(index);
    if (at >= m_steps.size())
        return;
    // A step that reports its end twice, or after a later step began, moves nothing.
    auto reported = std::make_shared<bool>(false);
    m_steps[at].second([this, index, reported] {
        if (*reported || index != m_stepIndex)
            return;
        *reported = true;
        preloadEnd();
    });
}

void TutorialGuardianBattleDownloadView::preloadEnd()
{
    ++m_stepIndex;
    const auto count = static_cast<std::int8_t>(m_steps.size());
    if (m_stepIndex < count) {
        m_preloadModel->setPercentageProcess(static_cast<float>(m_stepIndex) / static_cast<float>(count), "");
        m_preloadModel->setSectionName("d_" + m_steps[static_cast<std::size_t>(m_stepIndex)].first);
        const std::int8_t index = m_stepIndex;
        runAction(engine::Sequence::create(engine::DelayTime::create(0), engine::CallFunc::create([this, index] { runStep(index); })));
        return;
    }
    m_preloadModel->setPercentage(1, "");
}

void TutorialGuardianBattleDownloadView::onEnd()
{
    if (m_ended || !m_model)
        return;
    m_ended = true;
    if (!battleBuilder()) {
        std::cout << "[tutorial] guardian lesson: no scripted battle installed" << std::endl;
        return;
    }
    const engine::RefPtr<GuardianBattleMainModel> model = m_model;
    MyTransition::fadeReplace([model] { return battleBuilder()(model.get()); });
}
