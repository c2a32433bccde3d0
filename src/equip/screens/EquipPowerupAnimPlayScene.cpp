/*
 * Hosts one staging node at the centre of its own scene and hands over to the result when that
 * node reports its end. An opener given to scene() is kept on the layer and wins over the
 * installed one, which is shared by the screens without their own. The first end report counts;
 * later ones are ignored.
 */
#include "equip/screens/EquipPowerupAnimPlayScene.h"

#include "equip/screens/EquipPowerupAnim.h"

#include "ui/MyScene.h"

#include "engine/Director.h"

#include <cstdio>
#include <utility>

namespace {

EquipPowerupAnimPlayScene::ResultOpener& resultOpener()
{
    // A function-local static is built at its first use, so an opener can be installed at any
    // point of start-up.
    static EquipPowerupAnimPlayScene::ResultOpener opener;
    return opener;
}

} // namespace

void EquipPowerupAnimPlayScene::setResultOpener(ResultOpener opener) { resultOpener() = std::move(opener); }

MyScene* EquipPowerupAnimPlayScene::scene(EquipPowerupAnim* anim, const EquipPowerupBeforeBaseData& before, ResultOpener opener)
{
    if (!anim)
        return nullptr;
    auto* layer = new EquipPowerupAnimPlayScene();
    if (!engine::autoreleaseIfInitialised(layer, layer->init(anim, before)))
        return nullptr;
    layer->m_opener = std::move(opener);
    MyScene* scene = MyScene::createWithDefaultBgmNone();
    if (!scene)
        return nullptr;
    scene->setName("EquipPowerupAnimPlayScene");
    scene->addChild(layer);
    return scene;
}

bool EquipPowerupAnimPlayScene::init(EquipPowerupAnim* anim, const EquipPowerupBeforeBaseData& before)
{
    if (!engine::Layer::init())
        return false;
    m_before = before;
    m_anim = anim;
    anim->playAnim();
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    anim->setPosition(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f);
    // This replaces the callback the node was created with, so its end now arrives at endCallback.
    anim->setFinishedCallback([this](engine::Node* sender) { endCallback(sender); });
    addChild(anim);
    return true;
}

void EquipPowerupAnimPlayScene::endCallback(engine::Node*)
{
    if (m_ended)
        return;
    m_ended = true;
    if (const ResultOpener& opener = m_opener ? m_opener : resultOpener()) {
        opener(this, m_before);
        return;
    }
    std::printf("[equip] power-up result has no screen yet\n");
}
