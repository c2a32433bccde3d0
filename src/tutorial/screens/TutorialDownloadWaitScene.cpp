#include "tutorial/screens/TutorialDownloadWaitScene.h"

#include "core/MyListener.h"
#include "tutorial/TutorialController.h"
#include "ui/AnimBase.h"
#include "ui/LoadingAnimationModel.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"

#include "engine/Director.h"

namespace {

constexpr float kAnimScale = 2.0f;
constexpr const char* kAnimMotion = "start";

} // namespace

engine::Scene* TutorialDownloadWaitScene::scene(std::uint8_t stepId)
{
    MyScene* scene = MyScene::createWithDefaultBgmInherit();
    scene->setName(kSceneName);
    scene->setKeyEnabled(false);
    if (TutorialDownloadWaitScene* layer = create(stepId))
        scene->addChild(layer);
    return scene;
}

TutorialDownloadWaitScene* TutorialDownloadWaitScene::create(std::uint8_t stepId)
{
    auto* layer = new TutorialDownloadWaitScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(stepId));
}

bool TutorialDownloadWaitScene::init(std::uint8_t)
{
    if (!Layer::init())
        return false;
    setName(kSceneName);
    if (AnimBase* anim = AnimBase::create(LoadingAnimationModel::kStandardAnimationPath, kAnimScale, 0, nullptr)) {
        engine::Director* director = engine::Director::getInstance();
        const engine::Size visible = director->getVisibleSize();
        const engine::Vec2 origin = director->getVisibleOrigin();
        anim->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
        addChild(anim, 0);
        anim->playMotion(kAnimMotion, true, AnimBase::AnimCallback {});
    }
    // Registered before the machine starts loading, which may announce
    // readiness before this screen has finished entering.
    if (MyListener* listener = MyListener::create(TutorialController::getInstance())) {
        listener->setCallBack(TutorialController::kEndSectionEvent, std::function<void()>([this] { checkReady(); }));
        addChild(listener);
    }
    checkReady();
    return true;
}

void TutorialDownloadWaitScene::checkReady()
{
    if (m_leavingFlg || !TutorialController::hasInstance() || !TutorialController::getInstance()->checkDownloaded())
        return;
    // Not entered yet, or covered by a popup (a retried download may finish
    // before the popup's pop has taken effect, when the fade would run on
    // the popup): the next entry leaves.
    if (!m_enteredFlg || !isRunning()) {
        m_readyFlg = true;
        return;
    }
    m_leavingFlg = true;
    MyTransition::fadeReplace([] { return TutorialController::getInstance()->createNowScene(); });
}

void TutorialDownloadWaitScene::onEnter()
{
    Layer::onEnter();
    // Once: a popup over this screen enters it again when it goes.
    if (m_loadStartedFlg || !TutorialController::hasInstance())
        return;
    m_loadStartedFlg = true;
    TutorialController::getInstance()->loadSectionToNowScene();
}

void TutorialDownloadWaitScene::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    m_enteredFlg = true;
    if (!m_readyFlg || m_leavingFlg)
        return;
    m_leavingFlg = true;
    scheduleOnce([](float) {
        engine::Director::getInstance()->replaceScene(TutorialController::getInstance()->createNowScene());
    }, 0, kReplaceKey);
}
