/*
 * Turns one touch on the grip into vertical deltas: a drag passes on each accepted step, and a
 * touch that did not become a drag jumps to the next stop when it ends. The gesture carries this
 * choice from handler to handler, and endTouch resets it on both ways out. The node moves before
 * the listener is told, so the listener finds it already in its new place.
 */
#include "ui/StretchHandle.h"

#include "ui/Layout.h"
#include "ui/TouchSe.h"

#include "engine/Sprite.h"
#include "engine/Touch.h"

#include <cmath>

StretchHandle* StretchHandle::create(
    StretchHandleListener* listener, float upper, float minimum, const engine::Vec2& offset)
{
    auto* handle = new StretchHandle();
    return engine::autoreleaseIfInitialised(handle, handle->init(listener, upper, minimum, offset));
}

bool StretchHandle::init(StretchHandleListener* listener, float upper, float minimum, const engine::Vec2& offset)
{
    if (!Node::init())
        return false;
    m_listener = listener;
    m_upper = upper;
    m_offset = offset;
    // The offset is added once, here; a later setMinStretch replaces the whole sum.
    m_lower = minimum + offset.y;
    m_grip = Layout::createSpriteOrEmpty(kGrip);
    const engine::Size size = m_grip->getContentSize();
    m_grip->setPosition(size.width / 2, size.height / 2);
    m_grip->setOpacity(kIdleOpacity);
    addChild(m_grip);
    setContentSize(size);
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    setIgnoreAnchorPointForPosition(false);
    enableTouch(this, this, true);
    return true;
}

void StretchHandle::setTouchKindVec(const std::vector<StretchKind>& stops)
{
    m_stops = stops;
    // A shorter list could leave the index past its end.
    if (m_nextStop >= m_stops.size())
        m_nextStop = 0;
}

float StretchHandle::stopDelta(StretchKind kind) const
{
    const float y = getPositionY();
    const float height = m_grip->getContentSize().height;
    switch (kind) {
    case ToTop:
        // With upper 500, y 300 and height 40 the delta is 120, so y becomes 420.
        return m_upper - y - 2 * height;
    case ToBottom:
        return m_lower - y - height;
    case ToStart:
        return m_startY - y;
    }
    return 0;
}

bool StretchHandle::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    if (!isTouch(touch, event))
        return false;
    m_lastTouchY = touch->getLocation().y;
    m_grip->setOpacity(255);
    // Zero marks a start not yet recorded; later touches keep the first value, to which ToStart
    // returns.
    if (m_startY == 0)
        m_startY = getPositionY();
    m_gesture = Gesture::Touching;
    return true;
}

void StretchHandle::onTouchMoved(engine::Touch* touch, engine::Event*)
{
    const float y = touch->getLocation().y;
    const float dy = y - m_lastTouchY;
    m_lastTouchY = y;
    const float bottom = convertToWorldSpace(engine::Vec2::ZERO).y;
    const float height = m_grip->getContentSize().height;
    // A step that would touch a bound is dropped whole, not shortened: with upper 500, bottom 455
    // and height 40, a dy of 5 is refused and 4 passes.
    const bool refused = m_upper <= bottom + dy + height || bottom + dy <= m_lower;
    const float delta = refused ? 0 : dy;
    if (std::fabs(delta) > kDragStep)
        m_gesture = Gesture::Dragged;
    if (delta == 0)
        return;
    setPositionY(getPositionY() + delta);
    if (m_listener)
        m_listener->onMoveStretch(delta);
}

void StretchHandle::onTouchEnded(engine::Touch*, engine::Event*)
{
    if (m_gesture != Gesture::Dragged && !m_stops.empty()) {
        const float delta = stopDelta(m_stops[m_nextStop]);
        m_nextStop = (m_nextStop + 1) % m_stops.size();
        setPositionY(getPositionY() + delta);
        if (m_listener) {
            TouchSePlayer::playSe(TouchSePlayer::getTouchSePath(TouchSe::Flick));
            m_listener->onMoveStretch(delta);
        }
    }
    endTouch();
}

void StretchHandle::onTouchCancelled(engine::Touch*, engine::Event*)
{
    endTouch();
}

void StretchHandle::endTouch()
{
    m_lastTouchY = 0;
    m_gesture = Gesture::Idle;
    m_grip->setOpacity(kIdleOpacity);
}
