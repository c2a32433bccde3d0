/*
 * Sends a draw order and waits for the answer in front of a still image of the screen before it.
 * The layer is both the picture and the connection: init starts the request, whose outcome arrives
 * in the onFinished and onError methods. Success leads through the reward download to nextScene,
 * failure to a popup.
 */
#include "gacha/screens/GachaRunScene.h"

#include "gacha/screens/GachaAnimScene.h"
#include "gacha/screens/GachaNoticePopup.h"
#include "gacha/screens/GachaScene.h"

#include "reward/data/RewardDownload.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/PopupError.h"
#include "ui/WaitConnect.h"

#include "engine/Director.h"
#include "engine/RenderTexture.h"

MyScene* GachaRunScene::scene(const GachaConnectData& order)
{
    // Taken first, while the screen to be pictured is still the one showing.
    engine::RenderTexture* snapshot = getNowSceneRender();
    auto* layer = new GachaRunScene();
    if (!engine::autoreleaseIfInitialised(layer, layer->init(order)))
        return nullptr;
    MyScene* scene = MyScene::create();
    scene->setName("GachaRunScene");
    if (snapshot)
        scene->addChild(snapshot, -1);
    scene->addChild(layer, 0, kLayerTag);
    return scene;
}

bool GachaRunScene::init(const GachaConnectData& order)
{
    if (!RenderSceneBase::init())
        return false;
    m_wait = WaitConnect::create();
    if (m_wait)
        addChild(m_wait);
    // The order is stored before the request goes out; reConnect later reads it back from there.
    GachaRunConnect::init(order);
    gachaRunConf(order);
    return true;
}

void GachaRunScene::reConnect() { gachaRunConf(getGachaConnectData()); }

void GachaRunScene::onFinishedUpdate()
{
    RewardDownload::rewardDownloadAllCallback(getGachaRunResult().hitItems, this, [this] { nextScene(); });
}

void GachaRunScene::nextScene()
{
    // The result is copied into the lambda, which therefore does not need this layer when the fade
    // builds the next scene.
    const GachaRunResult result = getGachaRunResult();
    MyTransition::fadeReplace([result] { return GachaAnimScene::scene(result); });
}

void GachaRunScene::backToGachaTop()
{
    engine::Director::getInstance()->replaceRootScene(GachaScene::scene(GachaKind::Standard, true, 0));
}

void GachaRunScene::showNotice(const char* name, const char* message, const char* button)
{
    GachaNoticePopup::push(name, { "再更新", message, 15, button }, [] { backToGachaTop(); });
}

void GachaRunScene::onErrorTime() { showNotice("GachaPeriodOverNotice", kPeriodOver, "更新"); }

void GachaRunScene::onErrorReload() { showNotice("GachaDataChangedNotice", kDataChanged, "更新する"); }

void GachaRunScene::onErrorUpdate(const std::int16_t& code)
{
    MyScene* popup = PopupError::scene(this, code, [this] { reConnect(); }, [] { backToGachaTop(); });
    if (popup)
        engine::Director::getInstance()->pushScene(popup);
}
