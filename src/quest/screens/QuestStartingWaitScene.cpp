#include "quest/screens/QuestStartingWaitScene.h"

#include "battle/engine/BattleRoom.h"
#include "ui/MyScene.h"

MyScene* QuestStartingWaitScene::scene(BattleRoom* room)
{
    if (room == nullptr)
        return nullptr;
    auto* layer = new QuestStartingWaitScene();
    if (!engine::autoreleaseIfInitialised(layer, layer->init(room)))
        return nullptr;
    MyScene* scene = MyScene::createWithDefaultBgmQuest();
    scene->setName(kLayerName);
    scene->addChild(layer);
    return scene;
}

bool QuestStartingWaitScene::init(BattleRoom* room)
{
    if (!Layer::init())
        return false;
    setName(kLayerName);
    m_room = room;
    return true;
}
