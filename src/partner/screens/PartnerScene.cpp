/*
 * Shows a plain waiting screen while a single download runs, then picks the next root scene from
 * what it brought. init builds the parts and starts the request as a child of the layer; success
 * calls downloadEnd, failure leaves for the lobby.
 */
#include "partner/screens/PartnerScene.h"

#include "partner/data/UserPartner.h"
#include "partner/requests/PartnerDownloadConnect.h"
#include "partner/screens/PartnerFrame.h"
#include "partner/screens/PartnerHomeScenes.h"

#include "profile/data/MyStatusManager.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"

#include "engine/Director.h"
#include "engine/Sprite.h"

MyScene* PartnerScene::scene()
{
    // A layer whose creation failed gives no scene at all, so callers must be ready for null.
    PartnerScene* layer = create();
    MyScene* scene = layer ? MyScene::create() : nullptr;
    if (scene)
        scene->addChild(layer);
    return scene;
}

PartnerScene* PartnerScene::create()
{
    auto* layer = new PartnerScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

bool PartnerScene::init()
{
    if (!engine::Layer::init())
        return false;
    setName("PartnerScene");
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    m_background = Layout::createSpriteOrEmpty(PartnerFrame::kBackground);
    m_background->setPosition(origin + engine::Vec2(visible.width / 2, visible.height / 2));
    addChild(m_background, 0);
    m_header = HeaderEx::createTitleOnly("パートナー");
    // The header and the footer are optional: without one the screen still works. A missing
    // request, in contrast, makes init fail, as nothing would ever lead on from here.
    if (m_header) {
        m_header->setPosition(
            origin.x + visible.width / 2, origin.y + visible.height - m_header->getContentSize().height / 2);
        addChild(m_header, 1);
    }
    m_footer = Footer::create();
    if (m_footer) {
        m_footer->setPosition(origin.x + visible.width / 2, origin.y + m_footer->getContentSize().height / 2);
        addChild(m_footer, 2);
    }
    PartnerDownloadConnect* download = PartnerDownloadConnect::create();
    if (!download)
        return false;
    // The callbacks are set before connect, so no answer can arrive without a receiver.
    download->setEndRemoveFlg(true);
    download->setOnFinishedUpdate([this] { downloadEnd(); });
    download->setOnErr([] { PartnerFrame::backToLobby(); });
    addChild(download);
    download->connect();
    // The status screens reached from here load the own status afresh.
    MyStatusManager::delInstence();
    return true;
}

void PartnerScene::downloadEnd()
{
    // Takes the parts off before the next scene is built, then clears the pointers, since a
    // removed node may be gone. A repeated call therefore finds nothing left to remove.
    for (engine::Node* part : { static_cast<engine::Node*>(m_background), static_cast<engine::Node*>(m_header),
             static_cast<engine::Node*>(m_footer) }) {
        if (part)
            part->removeFromParent();
    }
    m_background = nullptr;
    m_header = nullptr;
    m_footer = nullptr;
    // Must run after the download, because the choice rests on the state it stored. If the chosen
    // scene can't be made, the root stays as it is, by now without its parts.
    MyScene* next = UserPartner::getInstance()->isEntryPartner() ? PartnerEntryScene::scene(false)
                                                                 : PartnerNotEntryScene::scene();
    if (next)
        engine::Director::getInstance()->replaceRootScene(next);
}
