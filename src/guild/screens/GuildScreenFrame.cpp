/*
 * Assembles the common surroundings of the guild's screens and wraps finished layers in scenes.
 * build lays down the background, mask, header and footer through the single-part methods, which
 * also work alone, and hands back the header and footer so that the caller can measure them. The
 * two scene makers take a layer whose init has already run, together with its result. No state is
 * kept between calls.
 */
#include "guild/screens/GuildScreenFrame.h"

#include "room/screens/RoomBgBase.h"

#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/MyScene.h"
#include "ui/RenderSceneBase.h"
#include "ui/WaitConnect.h"

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/RenderTexture.h"

engine::Node* GuildScreenFrame::addBackground(engine::Node* screen, int z)
{
    RoomBgGuild* background = RoomBgGuild::create();
    if (!background || !screen)
        return background;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    background->setPosition(origin + engine::Vec2(visible.width / 2, visible.height / 2));
    screen->addChild(background, z);
    return background;
}

HeaderEx* GuildScreenFrame::placeHeader(HeaderEx* header, engine::Node* screen, int z)
{
    if (!header)
        return nullptr;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    // Half the header's height comes off the visible top: with origin 0, a visible height of 568
    // and a header 44 high, y is 546.
    header->setPosition(origin.x + visible.width / 2, origin.y + visible.height - header->getContentSize().height / 2);
    if (screen)
        screen->addChild(header, z);
    return header;
}

Footer* GuildScreenFrame::addFooter(engine::Node* screen, int z)
{
    Footer* footer = Footer::create();
    if (!footer)
        return nullptr;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    footer->setPosition(origin.x + visible.width / 2, origin.y + footer->getContentSize().height / 2);
    if (screen)
        screen->addChild(footer, z);
    return footer;
}

GuildScreenFrame::Parts GuildScreenFrame::build(
    engine::Node* screen, const std::string& title, const std::function<void()>& back)
{
    Parts parts;
    if (!screen)
        return parts;
    addBackground(screen, -2);
    // The lookup by name keeps a second build on the same screen from darkening it twice.
    if (!screen->getChildByName(kMaskName)) {
        if (engine::LayerColor* mask = engine::LayerColor::create(engine::Color4B(0, 0, 0, 100))) {
            mask->setContentSize(engine::Director::getInstance()->getVisibleSize());
            mask->setPosition(engine::Director::getInstance()->getVisibleOrigin());
            mask->setName(kMaskName);
            screen->addChild(mask, -1);
        }
    }
    // The back function is copied into the header's callback and may be empty; a tap then does
    // nothing.
    parts.header = placeHeader(HeaderEx::create(title, [back] {
        if (back)
            back();
    }),
        screen, 1);
    parts.footer = addFooter(screen, 2);
    return parts;
}

MyScene* GuildScreenFrame::sceneOf(engine::Node* layer, bool initialised, const char* name)
{
    MyScene* made = MyScene::createWithDefaultBgmInherit();
    if (!made || !engine::autoreleaseIfInitialised(layer, initialised))
        return made;
    made->setName(name);
    made->addChild(layer);
    return made;
}

MyScene* GuildScreenFrame::waitingSceneOf(engine::Node* layer, bool initialised, const char* name)
{
    // The layer is settled before a scene is made, so a failed init gives null and the caller has
    // nothing to push.
    if (!engine::autoreleaseIfInitialised(layer, initialised))
        return nullptr;
    if (WaitConnect* wait = WaitConnect::create())
        layer->addChild(wait, 1);
    MyScene* made = MyScene::createWithDefaultBgmInherit();
    if (!made)
        return nullptr;
    // The picture shows whatever runs at this moment, so it has to be taken before the new scene
    // goes on stage.
    if (engine::RenderTexture* picture = RenderSceneBase::getNowSceneRender())
        layer->addChild(picture, -1);
    made->addChild(layer);
    made->setName(name);
    return made;
}
