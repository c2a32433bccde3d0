#include "login/screens/TitleScene.h"

#include "ui/MyTransition.h"
#include "ui/SceneTable.h"

#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouch.h"
#include "engine/Scene.h"

engine::Scene* TitleScene::scene(bool maintenanceFlg, bool banFlg)
{
    engine::Scene* scene = engine::Scene::create();
    scene->setName(kLayerName);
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
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener->onTouchEnded = [this](engine::Touch*, engine::Event*) { startLogin(); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void TitleScene::startLogin()
{
    // A second tap during the fade would build a second login screen.
    if (m_loginFlg || !SceneTable::hasBuilder(SceneTable::Screen::Login))
        return;
    m_loginFlg = true;
    MyTransition::fadeReplace([] { return SceneTable::create(SceneTable::Screen::Login); });
}
