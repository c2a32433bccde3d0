#include "login/screens/MigrationAfterErrorScene.h"

engine::Scene* MigrationAfterErrorScene::scene()
{
    auto* scene = engine::Scene::create();
    auto* layer = create();
    if (!scene || !layer) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

bool MigrationAfterErrorScene::init()
{
    if (!Layer::init()) {
        return false;
    }
    setName(kName);
    return true;
}
