#include "login/screens/TitleScene.h"

engine::Scene* TitleScene::scene(bool mainteFlg, bool banFlg)
{
    auto* scene = engine::Scene::create();
    auto* layer = create(mainteFlg, banFlg);
    if (!scene || !layer) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

TitleScene* TitleScene::create(bool mainteFlg, bool banFlg)
{
    auto* layer = new TitleScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(mainteFlg, banFlg));
}

bool TitleScene::init(bool mainteFlg, bool banFlg)
{
    if (!Layer::init()) {
        return false;
    }
    setName(kName);
    m_mainteFlg = mainteFlg;
    m_banFlg = banFlg;
    return true;
}
