/*
 * Fits a design area into a frame of pixels and turns injected touches and keys into dispatched
 * events. Changes of frame size, design size or policy go through updateDesignResolution(), which
 * derives the scales, the adjusted design size and the viewport that the conversions and
 * visible-area getters read. m_touches holds the touches in progress by id, from began until ended
 * or cancelled.
 */
#include "engine/View.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Touch.h"

#include <algorithm>
#include <cmath>

namespace engine {

View* View::create(const std::string& name)
{
    return createWithRect(name, Rect(0, 0, 640, 1136));
}

// Only the size of the rect is used. The design size starts equal to it, so a rect with positive
// sides begins at scale 1.
View* View::createWithRect(const std::string& name, const Rect& rect)
{
    auto* view = new View();
    view->m_name = name;
    view->m_frameSize = rect.size;
    view->m_requestedDesignSize = rect.size;
    view->updateDesignResolution();
    view->autorelease();
    return view;
}

void View::setFrameSize(float width, float height)
{
    m_frameSize = Size(width, height);
    updateDesignResolution();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    m_requestedDesignSize = Size(width, height);
    m_policy = policy;
    updateDesignResolution();
}

void View::updateDesignResolution()
{
    // Starts again from the requested size, as the fixed policies overwrite m_designSize and
    // repeated calls would otherwise build on an adjusted one.
    m_designSize = m_requestedDesignSize;
    // Guards the divisions below; the scales and the viewport then keep their earlier values.
    if (m_designSize.width <= 0 || m_designSize.height <= 0)
        return;
    m_scaleX = m_frameSize.width / m_designSize.width;
    m_scaleY = m_frameSize.height / m_designSize.height;
    switch (m_policy) {
    case ResolutionPolicy::ExactFit:
        break;
    // For a 320x480 design on a 640x1136 frame the scales are 2 and about 2.37. NoBorder takes the
    // larger, so the viewport overhangs the frame at the sides; ShowAll takes 2, leaving bars of
    // 88 pixels above and below.
    case ResolutionPolicy::NoBorder:
        m_scaleX = m_scaleY = std::max(m_scaleX, m_scaleY);
        break;
    case ResolutionPolicy::ShowAll:
        m_scaleX = m_scaleY = std::min(m_scaleX, m_scaleY);
        break;
    case ResolutionPolicy::FixedHeight:
        m_scaleX = m_scaleY;
        // Rounding up avoids a gap at the side: a 320x568 design on a 1001x1136 frame has scale 2
        // and gets width 501, not 500.5, so the viewport starts at x = -0.5.
        m_designSize.width = std::ceil(m_frameSize.width / m_scaleX);
        break;
    case ResolutionPolicy::FixedWidth:
        m_scaleY = m_scaleX;
        m_designSize.height = std::ceil(m_frameSize.height / m_scaleY);
        break;
    }
    float width = m_designSize.width * m_scaleX;
    float height = m_designSize.height * m_scaleY;
    m_viewPort = Rect((m_frameSize.width - width) / 2, (m_frameSize.height - height) / 2, width, height);
}

// Under NoBorder part of the design area falls outside the frame, so the visible part is the frame
// measured in design points.
Size View::getVisibleSize() const
{
    if (m_policy == ResolutionPolicy::NoBorder)
        return { m_frameSize.width / m_scaleX, m_frameSize.height / m_scaleY };
    return m_designSize;
}

Vec2 View::getVisibleOrigin() const
{
    if (m_policy == ResolutionPolicy::NoBorder) {
        return { (m_designSize.width - m_frameSize.width / m_scaleX) / 2,
            (m_designSize.height - m_frameSize.height / m_scaleY) / 2 };
    }
    return Vec2::ZERO;
}

// Screen y runs down and world y runs up, hence the flip. At scale 2 with a 320x568 design and no
// viewport offset, (100, 200) becomes (50, 468).
Vec2 View::convertScreenToWorld(const Vec2& screenPoint) const
{
    float x = (screenPoint.x - m_viewPort.origin.x) / m_scaleX;
    float y = (screenPoint.y - m_viewPort.origin.y) / m_scaleY;
    return { x, m_designSize.height - y };
}

Vec2 View::convertWorldToScreen(const Vec2& worldPoint) const
{
    return { worldPoint.x * m_scaleX + m_viewPort.origin.x,
        (m_designSize.height - worldPoint.y) * m_scaleY + m_viewPort.origin.y };
}

void View::handleTouchBegan(int id, const Vec2& screenPoint)
{
    // A second began for a live id is dropped, so the touch in progress keeps its object.
    if (m_touches.count(id))
        return;
    RefPtr<Touch> touch = Touch::create(id, convertScreenToWorld(screenPoint));
    m_touches.emplace(id, touch);
    EventTouch event(EventTouch::EventCode::Began, { touch.get() });
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void View::handleTouchMoved(int id, const Vec2& screenPoint)
{
    auto found = m_touches.find(id);
    if (found == m_touches.end())
        return;
    // This reference keeps the touch alive through the dispatch, even if a handler ends the same
    // id and its map entry goes away.
    RefPtr<Touch> touch = found->second;
    touch->moveTo(convertScreenToWorld(screenPoint));
    EventTouch event(EventTouch::EventCode::Moved, { touch.get() });
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void View::finishTouch(int id, const Vec2& screenPoint, bool cancelled)
{
    auto found = m_touches.find(id);
    if (found == m_touches.end())
        return;
    RefPtr<Touch> touch = found->second;
    // Erased before the dispatch, so a handler may already begin a new touch with this id.
    m_touches.erase(found);
    touch->moveTo(convertScreenToWorld(screenPoint));
    EventTouch event(cancelled ? EventTouch::EventCode::Cancelled : EventTouch::EventCode::Ended, { touch.get() });
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void View::handleTouchEnded(int id, const Vec2& screenPoint)
{
    finishTouch(id, screenPoint, false);
}

void View::handleTouchCancelled(int id, const Vec2& screenPoint)
{
    finishTouch(id, screenPoint, true);
}

void View::handleKeyReleased(KeyCode keyCode)
{
    EventKeyboard event(keyCode, false);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

} // namespace engine
