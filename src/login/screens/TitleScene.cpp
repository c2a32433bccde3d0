#include "login/screens/TitleScene.h"

#include "engine/Scene.h"

engine::Scene* TitleScene::scene(bool maintenanceFlg, bool banFlg)
{
    engine::Scene* scene = engine::Scene::create();
    auto* layer = new TitleScene();
    if (auto* created = engine::autoreleaseIfInitialised(layer, layer->init(maintenanceFlg, banFlg)))
        scene->addChild(created);
    return scene;
}

bool TitleScene::init(bool maintenanceFlg, bool banFlg)
{
    if (!Layer::init())
        return false;
    setName(kLayerName);
    m_maintenanceFlg = maintenanceFlg;
    m_banFlg = banFlg;
    return true;
}
