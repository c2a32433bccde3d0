/*
 * Passes a null layer through as a null scene, without calling makeScene for it.
 */
#include "story/screens/AdvScreenScene.h"

#include "ui/MyScene.h"

MyScene* AdvScreenScene::hold(engine::Node* layer, MyScene* (*makeScene)(), const char* name)
{
    MyScene* scene = layer ? makeScene() : nullptr;
    if (scene) {
        scene->setName(name);
        scene->addChild(layer);
    }
    return scene;
}
