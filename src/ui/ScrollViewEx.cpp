#include "ui/ScrollViewEx.h"

#include "engine/Touch.h"

#include <cmath>

namespace {
// The constant the direction has always been computed with.
constexpr double kPi = 3.141592;
} // namespace

ScrollViewEx* ScrollViewEx::create(const engine::Size& size, engine::Node* container)
{
    auto* view = new ScrollViewEx();
    return engine::autoreleaseIfInitialised(view, view->initWithViewSize(size, container));
}

ScrollViewEx* ScrollViewEx::create()
{
    auto* view = new ScrollViewEx();
    return engine::autoreleaseIfInitialised(view, view->init());
}

ScrollViewEx::~ScrollViewEx() = default;

double ScrollViewEx::moveDirection(const engine::Vec2& move)
{
    return 180 + std::atan2(static_cast<double>(move.y), static_cast<double>(move.x)) / kPi * 180;
}

bool ScrollViewEx::isEnableAngle(double direction) const
{
    if (m_ranges.empty())
        return true;
    for (const ScrollViewExSetAngleStruct& range : m_ranges) {
        if (range.start <= range.end) {
            if (range.start <= direction && direction <= range.end)
                return true;
        } else if (direction < range.end || direction > range.start) {
            return true;
        }
    }
    return false;
}

void ScrollViewEx::onTouchMoved(engine::Touch* touch, engine::Event* event)
{
    if (m_touches.size() == 1 && m_dragging && m_touches.contains(touch)) {
        const engine::Vec2 move = convertTouchToNodeSpace(touch) - m_touchPoint;
        // A refused move leaves the last touch point where it was, so the
        // next move is measured from the last one that counted.
        if (!isEnableAngle(moveDirection(move))
            && (!m_touchMoved || distanceInInches(move) > kStartThresholdInches))
            return;
    }
    ScrollView::onTouchMoved(touch, event);
}
