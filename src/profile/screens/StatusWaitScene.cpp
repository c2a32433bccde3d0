/*
 * Puts a waiting mark over a picture of the screen below and starts one request. sceneOf assembles
 * the scene, and the request goes out when the first enter transition ends; m_sent stops later
 * entries. pushOver compares the confirmation's scene with the top of the scene stack before it
 * builds anything.
 */
#include "profile/screens/StatusWaitScene.h"

#include "ui/MyScene.h"
#include "ui/WaitConnect.h"

#include "engine/Director.h"
#include "engine/RenderTexture.h"

bool StatusWaitScene::init()
{
    if (!RenderSceneBase::init())
        return false;
    // The waiting layer dims the screen below; a mask of its own would dim it
    // twice, and every popup over the wait again.
    removeChildByName(kMaskName);
    if (WaitConnect* wait = WaitConnect::create())
        addChild(wait, 1);
    return true;
}

MyScene* StatusWaitScene::sceneOf(StatusWaitScene* layer, bool initialised, const std::string& name)
{
    if (!engine::autoreleaseIfInitialised(layer, initialised))
        return nullptr;
    MyScene* scene = MyScene::createWithDefaultBgmInherit();
    if (engine::RenderTexture* picture = getNowSceneRender())
        layer->addChild(picture, -1);
    scene->addChild(layer);
    scene->setName(name);
    return scene;
}

void StatusWaitScene::onEnterTransitionDidFinish()
{
    RenderSceneBase::onEnterTransitionDidFinish();
    if (m_sent)
        return;
    m_sent = true;
    startConnect();
}

void StatusWaitScene::pushOver(const engine::Node* from, const std::function<MyScene*()>& build)
{
    engine::Director* director = engine::Director::getInstance();
    const std::size_t depth = director->getSceneStackDepth();
    // With a depth of 3 the top scene is at index 2. After a first push that is the waiting scene,
    // so a second tap finds another parent and build is not called.
    const engine::Scene* front = depth > 0 ? director->getSceneAt(depth - 1) : nullptr;
    if (!from || from->getParent() != front)
        return;
    if (MyScene* wait = build())
        director->pushScene(wait);
}
