/*
 * Wraps a layer for pushing; the snapshot becomes a child of the layer, not of the scene, and is
 * left out when none can be taken.
 */
#include "quest/screens/QuestPushScene.h"

#include "ui/MyScene.h"
#include "ui/PopupBaseScene.h"
#include "ui/RenderSceneBase.h"

#include "engine/RenderTexture.h"

MyScene* QuestPushScene::wrap(engine::Node* layer)
{
    MyScene* scene = layer ? MyScene::createWithDefaultBgmQuest() : nullptr;
    if (!scene)
        return nullptr;
    if (engine::RenderTexture* snapshot = RenderSceneBase::getNowSceneRender())
        layer->addChild(snapshot, -1);
    scene->addChild(layer, 0, PopupBaseScene::kSceneTag);
    return scene;
}
