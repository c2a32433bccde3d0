#include "shop/screens/ShopTapjoyScene.h"

#include "ui/MyScene.h"
#include "ui/MySceneManager.h"
#include "ui/RenderSceneBase.h"
#include "ui/WaitConnect.h"

#include "engine/Director.h"
#include "engine/RenderTexture.h"

MyScene* ShopTapjoyScene::scene(engine::Sprite*)
{
    MyScene* scene = MyScene::createWithDefaultBgmNone();
    scene->setName("ShopTapjoyScene");
    if (engine::RenderTexture* still = RenderSceneBase::getNowSceneRender())
        scene->addChild(still, -1);
    auto* layer = new ShopTapjoyScene();
    if (engine::autoreleaseIfInitialised(layer, layer->init())) {
        scene->addChild(layer);
        // The request may never be answered on a bad network: the back key
        // leaves the waiting screen as a failure does. The SDK's content,
        // once shown, lies over the game and takes the back key itself.
        scene->setCallBackAndroidBackKey([layer] { layer->close(); });
    }
    return scene;
}

bool ShopTapjoyScene::init()
{
    if (!engine::Layer::init())
        return false;
    if (WaitConnect* wait = WaitConnect::create())
        addChild(wait);
    m_placement = device::TJPlacement::create(kPlacementName, this);
    device::TJPlacement::requestContent(m_placement);
    device::Tapjoy::trackEvent(kEventName);
    return true;
}

ShopTapjoyScene::~ShopTapjoyScene() { device::TJPlacement::release(m_placement); }

void ShopTapjoyScene::onRequestFailure(device::TJPlacement::Handle, const std::string&, int, const std::string&)
{
    close();
}

void ShopTapjoyScene::onContentReady(device::TJPlacement::Handle placement, const std::string&)
{
    device::TJPlacement::showContent(placement);
}

void ShopTapjoyScene::onContentDismiss(device::TJPlacement::Handle, const std::string&)
{
    if (m_closed)
        return;
    MySceneManager::getInstance()->setPlayDefaultBgmFlg(true);
    close();
}

void ShopTapjoyScene::close()
{
    if (m_closed)
        return;
    m_closed = true;
    engine::Director::getInstance()->popScene();
}
