#include "room/screens/RoomMotion.h"

#include "ui/Layout.h"

#include "engine/Menu.h"
#include "engine/actions/Action.h"
#include "engine/Scale9Sprite.h"

#include <utility>
#include <vector>

RoomMotion* RoomMotion::create(std::uint8_t direction, const engine::Size& size, const engine::Vec2& position,
    const engine::Vec2& offset, const Callback& callback)
{
    auto* picker = new RoomMotion();
    return engine::autoreleaseIfInitialised(picker, picker->init(direction, size, position, offset, callback));
}

bool RoomMotion::init(std::uint8_t direction, const engine::Size& size, const engine::Vec2& position,
    const engine::Vec2& offset, const Callback& callback)
{
    if (!BalloonDetailLayer::init(direction, size, position, offset))
        return false;
    m_callback = callback;
    const std::pair<std::uint8_t, const char*> buttons[] = {
        { Bow, "Parts/Lobby/ButtonMotionBow.png" },
        { Awkward, "Parts/Lobby/ButtonMotionShy.png" },
        { Jump, "Parts/Lobby/ButtonMotionJump.png" },
        { Sit, "Parts/Lobby/ButtonMotionSit.png" },
        { Dance2, "Parts/Lobby/ButtonMotionCool.png" },
        { Dance1, "Parts/Lobby/ButtonMotionDance.png" },
    };
    engine::Scale9Sprite* frame = getWindow();
    const engine::Size frameSize = frame->getContentSize();
    std::vector<engine::MenuItem*> items;
    float rowTop = frameSize.height - 5;
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        const std::uint8_t motion = buttons[i].first;
        engine::MenuItemSprite* item = Layout::createMenuItemSpriteScale(
            buttons[i].second,
            [this, motion](engine::Ref* sender) {
                auto* pressed = static_cast<engine::MenuItem*>(sender);
                pressed->setEnabled(false);
                // Kept alive: hiding takes the picker off the screen.
                const engine::RefPtr<RoomMotion> self(this);
                if (m_callback) {
                    hide();
                    m_callback(motion);
                }
                pressed->setEnabled(true);
            },
            true, 1.2f, TouchSe::Select);
        const float height = item->getContentSize().height;
        item->setTag(motion);
        item->setPosition(frameSize.width * (i % 2 == 0 ? 0.25f : 0.75f), rowTop - height / 2);
        if (i % 2 == 1)
            rowTop -= height + 5;
        items.push_back(item);
    }
    engine::Menu* menu = engine::Menu::createWithArray(items);
    menu->setPosition(0, 0);
    frame->addChild(menu);
    show();
    return true;
}
