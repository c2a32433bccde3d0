/*
 * Shows a reward's master page over a still picture of the screen it was opened from. scene()
 * stacks the snapshot and the layer, init() prepares the request and puts off its start by a
 * scheduler step, and the request's finish callback runs onLoadInit(), which adds header and page.
 * The header button and a failed request both leave through popThis().
 */
#include "reward/screens/ItemDetailLoadScene.h"

#include "reward/screens/ItemDetailMasterPages.h"
#include "reward/screens/ItemDetailPart.h"

#include "core/ConnectBase.h"
#include "core/RetainStack.h"
#include "ui/HeaderEx.h"
#include "ui/MyScene.h"
#include "ui/RenderSceneBase.h"

#include "engine/Director.h"
#include "engine/RenderTexture.h"

MyScene* ItemDetailLoadScene::scene(std::uint8_t kind, std::uint32_t id, std::uint16_t level)
{
    if (!ItemDetailMasterPages::isKnownKind(kind))
        return nullptr;
    // Taken before the new scene exists, so it shows the old screen; at order -1 it draws behind
    // the layer.
    engine::RenderTexture* snapshot = RenderSceneBase::getNowSceneRender();
    ItemDetailLoadScene* layer = create(kind, id, level);
    if (!layer)
        return nullptr;
    MyScene* scene = MyScene::createWithDefaultBgmInherit();
    scene->setName(kSceneName);
    if (snapshot)
        scene->addChild(snapshot, -1);
    scene->addChild(layer);
    return scene;
}

ItemDetailLoadScene* ItemDetailLoadScene::create(std::uint8_t kind, std::uint32_t id, std::uint16_t level)
{
    auto* layer = new ItemDetailLoadScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(kind, id, level));
}

bool ItemDetailLoadScene::init(std::uint8_t kind, std::uint32_t id, std::uint16_t level)
{
    if (!Layer::init() || !ItemDetailMasterPages::isKnownKind(kind))
        return false;
    setName(kSceneName);
    m_kind = kind;
    m_id = id;
    m_keep = RetainStack::create();
    addChild(m_keep);
    m_fetch = ItemDetailMasterPages::makeFetch(kind, id, level);
    // A kind whose fetch is not installed yet shows the header alone.
    if (!m_fetch) {
        // With no request, makePage() returns nothing, so onLoadInit() adds the header and no
        // page.
        scheduleOnce([this](float) { onLoadInit(); }, 0, "item_detail_none");
        return true;
    }
    addChild(m_fetch);
    m_fetch->setConnectLayerFlg(1);
    m_fetch->setOnFinishedUpdate([this] { onLoadInit(); });
    m_fetch->setOnErr([this] {
        // Cleared before the pop, so the delayed start and onLoadInit() find no request to use.
        m_fetch = nullptr;
        popThis();
    });
    // Started once the screen is on the stage, so the waiting layer and an
    // error popup come over it.
    scheduleOnce([this](float) {
        if (m_fetch)
            m_fetch->connect();
    }, 0, "item_detail_fetch");
    return true;
}

void ItemDetailLoadScene::popThis()
{
    if (m_popped)
        return;
    // Set before popping: a second call would otherwise pop the screen underneath as well.
    m_popped = true;
    engine::Director::getInstance()->popScene();
}

void ItemDetailLoadScene::onLoadInit()
{
    if (m_header)
        return;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    m_header = HeaderEx::create("詳細", [this] { popThis(); });
    float headerHeight = 0;
    if (m_header) {
        headerHeight = m_header->getContentSize().height;
        m_header->setPosition(visible.width / 2, visible.height - headerHeight / 2);
        addChild(m_header, HeaderEx::kLocalZ);
    }
    m_page = ItemDetailMasterPages::makePage(m_kind, 1, m_fetch, m_keep);
    if (m_page) {
        addChild(m_page);
        // With a visible height of 568 and a header of 44 the layer is 568 - 44 + 30 = 554 high,
        // so its top 30 units overlap the header.
        if (engine::Layer* layer = m_page->createLayer(visible.height - headerHeight + kLayerOverlap))
            addChild(layer);
    }
    if (m_fetch)
        m_fetch->removeWaitLayer();
}
