#include "partner/screens/PartnerHomeScenes.h"

#include "partner/screens/PartnerFrame.h"

#include "ui/MyScene.h"

namespace {

template <typename Layer> MyScene* sceneOf(Layer* layer)
{
    MyScene* scene = layer ? MyScene::create() : nullptr;
    if (scene)
        scene->addChild(layer);
    return scene;
}

} // namespace

MyScene* PartnerEntryScene::scene(bool fromPresentBox) { return sceneOf(create(fromPresentBox)); }

PartnerEntryScene* PartnerEntryScene::create(bool fromPresentBox)
{
    auto* layer = new PartnerEntryScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(fromPresentBox));
}

bool PartnerEntryScene::init(bool fromPresentBox)
{
    if (!engine::Layer::init())
        return false;
    setName("PartnerEntryScene");
    m_fromPresentBox = fromPresentBox;
    PartnerFrame::add(this, "パートナー", [] { PartnerFrame::backToLobby(); });
    return true;
}

MyScene* PartnerNotEntryScene::scene() { return sceneOf(create()); }

PartnerNotEntryScene* PartnerNotEntryScene::create()
{
    auto* layer = new PartnerNotEntryScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

bool PartnerNotEntryScene::init()
{
    if (!engine::Layer::init())
        return false;
    setName("PartnerNotEntryScene");
    PartnerFrame::add(this, "パートナー", [] { PartnerFrame::backToLobby(); });
    return true;
}
