// Badges, the name colours and positions.

#include "ui/Layout.h"

#include "ui/NamedColor.h"

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <string>

namespace {

// Gives nullptr for a count of 0, so callers of createNumIcon and makeEmphaisIcon test the result
// before adding it. A picture that does not load is replaced by an empty sprite, so that the
// number still has a parent.
engine::Sprite* makeBadge(std::uint32_t count)
{
    if (count == 0)
        return nullptr;
    engine::Sprite* badge = engine::Sprite::create("Parts/General/IconInfo.png");
    if (!badge)
        badge = engine::Sprite::create();
    // Capped, not wrapped: 99 and 250 both show "99".
    std::uint32_t shown = std::min<std::uint32_t>(count, 99);
    engine::Label* label = engine::Label::createWithTTF(std::to_string(shown), "FOT-RodinPro-B.otf", 9);
    if (label) {
        const engine::Size& size = badge->getContentSize();
        label->setPosition(size.width * 0.5f, size.height * 0.5f - 4);
        badge->addChild(label);
    }
    return badge;
}

} // namespace

engine::Sprite* Layout::createNumIcon(std::uint8_t count)
{
    return makeBadge(count);
}

engine::Sprite* Layout::makeEmphaisIcon(std::uint32_t count)
{
    return makeBadge(count);
}

Layout::FontColor Layout::getOwnColor()
{
    return { { 255, 93, 199, 255 }, { 59, 0, 39, 255 } };
}

Layout::FontColor Layout::getOtherColor()
{
    return { NamedColor::SKYBLUE_4B, { 0, 48, 48, 255 } };
}

Layout::FontColor Layout::getTeamColor()
{
    return { NamedColor::YELLOW_4B, { 77, 37, 1, 255 } };
}

Layout::FontColor Layout::getTabTextColor()
{
    return { { 115, 71, 1, 255 }, { 0, 0, 0, 0 } };
}

engine::Vec2 Layout::getGlobalPos(const engine::Node* node)
{
    if (!node)
        return engine::Vec2();
    engine::Vec2 world = node->convertToWorldSpace(node->getAnchorPointInPoints());
    const engine::Vec2& anchor = node->getAnchorPoint();
    const engine::Size& size = node->getContentSize();
    // The anchor's world position is moved to the centre. With anchor (0, 0) and a box of 100 by
    // 40, x loses -0.5 * 100 and y loses -0.5 * 40, so the point goes 50 right and 20 up. A middle
    // anchor needs no move.
    world.x -= (anchor.x - 0.5f) * size.width;
    world.y -= (anchor.y - 0.5f) * size.height;
    return world;
}
