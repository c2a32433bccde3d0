/*
 * Builds an arrow from one image that is turned to the wanted direction, and nudges it for as long
 * as it lives. The sprite carries the movement, the scale and the optional touch node, while the
 * surrounding node stays still and reports the scaled size.
 */
#include "ui/ArrowAction.h"

#include "ui/NamedColor.h"

#include "engine/Sprite.h"
#include "engine/actions/Action.h"
#include "engine/actions/ActionInterval.h"

#include <new>

namespace {

constexpr float kStep = 3;
constexpr float kStepTime = 0.5f;

} // namespace

ArrowAction* ArrowAction::create(
    std::uint8_t direction, const TouchNode::Callback& callback, const std::string& image, float scale)
{
    auto* arrow = new (std::nothrow) ArrowAction();
    if (arrow == nullptr)
        return nullptr;
    return engine::autoreleaseIfInitialised(arrow, arrow->init(direction, callback, image, scale));
}

ArrowAction* ArrowAction::createRegularSize(
    std::uint8_t direction, const TouchNode::Callback& callback, const std::string& image)
{
    return create(direction, callback, image, 0.5f);
}

bool ArrowAction::init(std::uint8_t direction, const TouchNode::Callback& callback, const std::string& image, float scale)
{
    if (!Node::init())
        return false;
    m_arrow = engine::Sprite::create(image);
    // A missing image gives a blank sprite, so m_arrow is set in each arrow that create() returns.
    if (m_arrow == nullptr)
        m_arrow = engine::Sprite::create();
    engine::Vec2 there;
    // The image is taken to point right: Left mirrors it and Up turns it a quarter anticlockwise.
    // Another value leaves the offset at zero, which skips the animation below.
    switch (direction) {
    case Right:
        there = engine::Vec2(kStep, 0);
        break;
    case Left:
        m_arrow->setFlippedX(true);
        there = engine::Vec2(-kStep, 0);
        break;
    case Up:
        m_arrow->setRotation(-90);
        there = engine::Vec2(0, kStep);
        break;
    default:
        break;
    }
    if (!there.isZero()) {
        // The two moves cancel out, so the arrow is back at its start after each second and does
        // not drift.
        m_arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveBy::create(kStepTime, there), engine::MoveBy::create(kStepTime, -there))));
    }
    if (callback)
        m_touchNode = TouchNode::addTouchNode(m_arrow, callback, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    m_arrow->setScale(scale);
    // The sprite's own content size ignores its scale, so it is multiplied here: a 40 x 60 image
    // at 0.5 gives 20 x 30.
    const engine::Size& size = m_arrow->getContentSize();
    setContentSize(engine::Size(size.width * scale, size.height * scale));
    addChild(m_arrow);
    return true;
}

void ArrowAction::setTouchEnable(bool enabled)
{
    if (m_touchNode == nullptr)
        return;
    m_touchNode->setEnabled(enabled);
    // An arrow that takes no taps looks it.
    m_arrow->setColor(enabled ? NamedColor::WHITE : NamedColor::GRAY);
}
