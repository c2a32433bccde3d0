/*
 * Shows a plain guild screen while the guild state is downloaded, then replaces the root by the
 * home that fits it. A member's path first loads the pictures of the guild room; a non-member's
 * goes straight to showHome.
 */
#include "guild/screens/GuildScene.h"

#include "guild/data/UserGuild.h"
#include "guild/requests/GuildDownloadConnect.h"
#include "guild/screens/GuildEntryScene.h"
#include "guild/screens/GuildNotEntryScene.h"
#include "guild/screens/GuildReturn.h"
#include "guild/screens/GuildScreenFrame.h"
#include "room/screens/RoomBgBase.h"
#include "room/screens/RoomCommon.h"

#include "core/SocketNameSpace.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"

#include "engine/Director.h"

MyScene* GuildScene::scene()
{
    MyScene* scene = MyScene::create();
    if (!scene)
        return nullptr;
    if (GuildScene* layer = create())
        scene->addChild(layer);
    return scene;
}

GuildScene* GuildScene::create()
{
    auto* layer = new GuildScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

bool GuildScene::init()
{
    if (!engine::Layer::init())
        return false;
    m_background = GuildScreenFrame::addBackground(this, 0);
    m_header = GuildScreenFrame::placeHeader(HeaderEx::createTitleOnly("ギルド"), this, 0);
    m_footer = GuildScreenFrame::addFooter(this, 0);

    GuildDownloadConnect* request = GuildDownloadConnect::create();
    if (!request)
        return true;
    addChild(request);
    request->setEndRemoveFlg(true);
    request->setOnFinishedUpdate([this] { downloadEnd(); });
    request->setOnErr([] { GuildReturn::toLobby(); });
    request->connect();
    return true;
}

void GuildScene::loadImagesAhead() { Layout::loadTextureCacheAhead({ RoomBgGuild::kDefaultPicture }); }

void GuildScene::downloadEnd()
{
    if (!UserGuild::getInstance()->isEntryGuild()) {
        showHome();
        return;
    }
    // The loader's callback may run after this layer is destroyed. The weak pointer expires with
    // m_alive, so it is tested before this is touched.
    const std::weak_ptr<int> alive = m_alive;
    Layout::setTextureCacheMulti(RoomCommon::getImageFiles(SocketNameSpace::Guild), [this, alive] {
        if (!alive.expired())
            showHome();
    });
}

void GuildScene::showHome()
{
    // Looping over the members' addresses lets each pointer be cleared along with its node, so a
    // second call finds null and skips the removal.
    for (engine::Node** part : { &m_background, &m_header, &m_footer }) {
        if (*part)
            (*part)->removeFromParent();
        *part = nullptr;
    }
    // Both paths meet here, so membership is read again to choose the home.
    MyScene* home
        = UserGuild::getInstance()->isEntryGuild() ? GuildEntryScene::scene(false) : GuildNotEntryScene::scene();
    if (home)
        engine::Director::getInstance()->replaceRootScene(home);
}
