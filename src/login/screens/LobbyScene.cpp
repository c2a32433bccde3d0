#include "login/screens/LobbyScene.h"

#include "engine/Scene.h"

engine::Scene* LobbyScene::scene()
{
    engine::Scene* scene = engine::Scene::create();
    scene->setName(kLayerName);
    auto* layer = new LobbyScene();
    if (auto* created = engine::autoreleaseIfInitialised(layer, layer->init()))
        scene->addChild(created);
    return scene;
}

bool LobbyScene::init()
{
    if (!Layer::init())
        return false;
    setName(kLayerName);
    return true;
}
