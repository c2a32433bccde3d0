#include "guild/screens/GuildScene.h"

#include "guild/data/UserGuild.h"
#include "guild/requests/GuildDownloadConnect.h"
#include "guild/screens/GuildEntryScene.h"
#include "guild/screens/GuildNotEntryScene.h"
#include "guild/screens/GuildReturn.h"

#include "room/screens/RoomBgBase.h"

#include "ui/Footer.h"
#include "ui/HeaderEx.h"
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
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    if (RoomBgGuild* background = RoomBgGuild::create()) {
        background->setPosition(origin + engine::Vec2(visible.width / 2, visible.height / 2));
        addChild(background);
        m_background = background;
    }
    if (HeaderEx* header = HeaderEx::createTitleOnly("ギルド")) {
        header->setPosition(
            origin.x + visible.width / 2, origin.y + visible.height - header->getContentSize().height / 2);
        m_header = header;
    }
    if (Footer* footer = Footer::create()) {
        footer->setPosition(origin.x + visible.width / 2, origin.y + footer->getContentSize().height / 2);
        m_footer = footer;
    }
    if (m_header)
        addChild(m_header);
    if (m_footer)
        addChild(m_footer);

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

void GuildScene::downloadEnd()
{
    for (engine::Node** part : { &m_background, &m_header, &m_footer }) {
        if (*part)
            (*part)->removeFromParent();
        *part = nullptr;
    }
    MyScene* home
        = UserGuild::getInstance()->isEntryGuild() ? GuildEntryScene::scene(false) : GuildNotEntryScene::scene();
    if (home)
        engine::Director::getInstance()->replaceRootScene(home);
}
