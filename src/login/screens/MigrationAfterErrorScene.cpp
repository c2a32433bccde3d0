#include "login/screens/MigrationAfterErrorScene.h"

#include "engine/Scene.h"

engine::Scene* MigrationAfterErrorScene::scene()
{
    engine::Scene* scene = engine::Scene::create();
    auto* layer = new MigrationAfterErrorScene();
    if (auto* created = engine::autoreleaseIfInitialised(layer, layer->init()))
        scene->addChild(created);
    return scene;
}

bool MigrationAfterErrorScene::init()
{
    if (!Layer::init())
        return false;
    setName(kLayerName);
    return true;
}
