#include "login/screens/InitScene.h"

#include "ui/MyTransition.h"
#include "ui/SceneTable.h"

#include "engine/Scene.h"

engine::Scene* InitScene::scene()
{
    engine::Scene* scene = engine::Scene::create();
    auto* layer = new InitScene();
    if (auto* created = engine::autoreleaseIfInitialised(layer, layer->init()))
        scene->addChild(created);
    return scene;
}

bool InitScene::init()
{
    if (!Layer::init())
        return false;
    setName(kLayerName);
    return true;
}

void InitScene::onEnter()
{
    Layer::onEnter();
    scheduleOnce([](float) { MyTransition::fadeReplace([] { return SceneTable::create(SceneTable::Screen::Title); }); },
        kTitleDelay, kTitleKey);
}
