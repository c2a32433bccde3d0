#include "login/screens/ServerNoticeVersionUpScene.h"

#include "engine/Scene.h"

engine::Scene* ServerNoticeVersionUpScene::scene()
{
    engine::Scene* scene = engine::Scene::create();
    auto* layer = new ServerNoticeVersionUpScene();
    if (auto* created = engine::autoreleaseIfInitialised(layer, layer->init()))
        scene->addChild(created);
    return scene;
}

bool ServerNoticeVersionUpScene::init()
{
    if (!Layer::init())
        return false;
    setName(kLayerName);
    return true;
}
