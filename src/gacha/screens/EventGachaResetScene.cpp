/*
 * Runs the box reset behind a waiting display and leaves for a new gacha top. runReset starts on a
 * scheduled call after init; its answer comes back through onFinishedUpdate, which shows the
 * notice, or onErrorUpdate, which offers a retry.
 */
#include "gacha/screens/EventGachaResetScene.h"

#include "gacha/screens/GachaNoticePopup.h"
#include "gacha/screens/GachaScene.h"

#include "ui/MyScene.h"
#include "ui/PopupError.h"
#include "ui/WaitConnect.h"

#include "engine/Director.h"
#include "engine/RenderTexture.h"

MyScene* EventGachaResetScene::scene(GachaData* gacha)
{
    if (!gacha)
        return nullptr;
    // Taken first, while the gacha screen is still the one showing.
    engine::RenderTexture* snapshot = getNowSceneRender();
    auto* layer = new EventGachaResetScene();
    if (!engine::autoreleaseIfInitialised(layer, layer->init(gacha)))
        return nullptr;
    MyScene* scene = MyScene::createWithDefaultBgmGacha();
    scene->setName("EventGachaResetScene");
    // Order -1 puts the still image behind the layer, which is at 0.
    if (snapshot)
        scene->addChild(snapshot, -1);
    scene->addChild(layer, 0, kLayerTag);
    return scene;
}

bool EventGachaResetScene::init(GachaData* gacha)
{
    if (!RenderSceneBase::init())
        return false;
    setResetGacha(gacha);
    if (WaitConnect* wait = WaitConnect::create())
        addChild(wait, 0, kWaitTag);
    // Sent once the screen is up: a request refused at once pushes its error
    // popup, which must land above this screen.
    scheduleOnce([this](float) { runReset(); }, 0, "runReset");
    return true;
}

void EventGachaResetScene::reConnect() { runReset(); }

void EventGachaResetScene::onFinishedUpdate() { nextScene(); }

void EventGachaResetScene::nextScene()
{
    removeChildByTag(kWaitTag);
    GachaNoticePopup::push("EventGachaResetNotice", { kTitle, kDone, 18, "閉じる" }, [] { backToEventTab(); });
}

void EventGachaResetScene::backToEventTab()
{
    engine::Director::getInstance()->replaceRootScene(GachaScene::scene(GachaKind::EventBox, true, 0));
}

void EventGachaResetScene::onErrorUpdate(const std::int16_t& code)
{
    // The waiting display is not removed here, so a retry carries on under it. The way back is
    // static and needs nothing of this screen.
    MyScene* popup = PopupError::scene(this, code, [this] { reConnect(); }, [] { backToEventTab(); });
    if (popup)
        engine::Director::getInstance()->pushScene(popup);
}
