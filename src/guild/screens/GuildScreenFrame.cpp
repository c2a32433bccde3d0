#include "guild/screens/GuildScreenFrame.h"

#include "room/screens/RoomBgBase.h"

#include "ui/Footer.h"
#include "ui/HeaderEx.h"

#include "engine/Director.h"
#include "engine/Layer.h"

GuildScreenFrame::Parts GuildScreenFrame::build(
    engine::Node* screen, const std::string& title, const std::function<void()>& back)
{
    Parts parts;
    if (!screen)
        return parts;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    if (RoomBgGuild* background = RoomBgGuild::create()) {
        background->setPosition(origin + engine::Vec2(visible.width / 2, visible.height / 2));
        screen->addChild(background, -2);
    }
    if (!screen->getChildByName(kMaskName)) {
        if (engine::LayerColor* mask = engine::LayerColor::create(engine::Color4B(0, 0, 0, 100))) {
            mask->setContentSize(visible);
            mask->setPosition(origin);
            mask->setName(kMaskName);
            screen->addChild(mask, -1);
        }
    }
    parts.header = HeaderEx::create(title, [back] {
        if (back)
            back();
    });
    if (parts.header) {
        parts.header->setPosition(
            origin.x + visible.width / 2, origin.y + visible.height - parts.header->getContentSize().height / 2);
        screen->addChild(parts.header, 1);
    }
    parts.footer = Footer::create();
    if (parts.footer) {
        parts.footer->setPosition(origin.x + visible.width / 2, origin.y + parts.footer->getContentSize().height / 2);
        screen->addChild(parts.footer, 2);
    }
    return parts;
}
