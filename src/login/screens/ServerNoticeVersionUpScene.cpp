#include "login/screens/ServerNoticeVersionUpScene.h"

engine::Scene* ServerNoticeVersionUpScene::scene()
{
    auto* scene = engine::Scene::create();
    auto* layer = create();
    if (!scene || !layer) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

bool ServerNoticeVersionUpScene::init()
{
    if (!Layer::init()) {
        return false;
    }
    setName(kName);
    return true;
}
