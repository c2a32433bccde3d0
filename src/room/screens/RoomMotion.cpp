/*
 * Fills a detail balloon with emote buttons and passes the picked button's motion code to the
 * callback. The base balloon has to be set up first, as the buttons are added to it.
 */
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
    const std::vector<std::pair<int, std::string>> buttons = {
        { Bow, "Parts/Lobby/ButtonMotionBow.png" },
        { Awkward, "Parts/Lobby/ButtonMotionShy.png" },
        { Jump, "Parts/Lobby/ButtonMotionJump.png" },
        { Sit, "Parts/Lobby/ButtonMotionSit.png" },
        { Dance2, "Parts/Lobby/ButtonMotionCool.png" },
        { Dance1, "Parts/Lobby/ButtonMotionDance.png" },
    };
    // Stays empty when there is no callback, so m_callback is not called while empty.
    std::function<void(int)> onPick;
    if (m_callback)
        onPick = [this](int motion) { m_callback(static_cast<std::uint8_t>(motion)); };
    // Names are matched to buttons by motion code, not by position: Awkward (4) has the shy
    // picture and the name motion_shy.
    nameButtons(addButtonColumns(buttons, onPick),
        { { Bow, "motion_bow" }, { Awkward, "motion_shy" }, { Jump, "motion_jump" }, { Sit, "motion_sit" },
            { Dance2, "motion_cool" }, { Dance1, "motion_dance" } });
    // Comes last, so the balloon appears with its buttons in place.
    show();
    return true;
}
