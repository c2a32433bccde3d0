/*
 * Gives a layer a list of event handlers and one touch listener, hooked up in init. The touch
 * methods here claim no touch and do nothing, so a subclass overrides them and reports through
 * sendActionsForControlEvents.
 */
#include "engine/ui/Control.h"

#include "engine/DumpLine.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouch.h"
#include "engine/Touch.h"

#include <algorithm>

namespace engine::ui {

Control::~Control() = default;

bool Control::init()
{
    if (!Layer::init())
        return false;
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    EventListenerTouchOneByOne* listener = forwardTouchesTo(this, true);
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    m_touchListener = listener;
    return true;
}

void Control::addTargetWithActionForControlEvents(const void* target, const Handler& handler, EventType events)
{
    if (!handler)
        return;
    // Duplicates are not filtered: a handler registered twice for a kind runs twice per event.
    m_handlers.push_back({ target, handler, static_cast<int>(events) });
}

void Control::removeTargetWithActionForControlEvents(const void* target, EventType events)
{
    int kinds = static_cast<int>(events);
    for (auto& registration : m_handlers) {
        // Clears only the given kinds. A registration for TOUCH_DOWN and VALUE_CHANGED (1 + 256)
        // that loses VALUE_CHANGED stays with 1; it is erased below once no bits are left.
        if (!target || registration.target == target)
            registration.events &= ~kinds;
    }
    std::erase_if(m_handlers, [](const Registration& registration) { return registration.events == 0; });
}

void Control::sendActionsForControlEvents(EventType events)
{
    // A handler may release the control, so this reference keeps it alive until the loop ends.
    RefPtr<Control> keep(this);
    int kinds = static_cast<int>(events);
    // A handler may register or remove others: go over a copy.
    std::vector<Registration> handlers = m_handlers;
    // Covers the nine kinds of EventType, lowest bit first; a new kind needs a higher bound.
    // Handlers get one kind per call, even when several are sent together.
    for (int bit = 0; bit < 9; ++bit) {
        int kind = 1 << bit;
        if (!(kinds & kind))
            continue;
        for (const Registration& registration : handlers) {
            if (registration.events & kind)
                registration.handler(this, static_cast<EventType>(kind));
        }
    }
}

bool Control::isTouchInside(Touch* touch) const
{
    Vec2 local = convertToNodeSpace(touch->getLocation());
    return Rect(Vec2::ZERO, getContentSize()).containsPoint(local);
}

Vec2 Control::getTouchLocation(Touch* touch) const
{
    return convertToNodeSpace(touch->getLocation());
}

bool Control::onTouchBegan(Touch*, Event*)
{
    return false;
}

void Control::onTouchMoved(Touch*, Event*)
{
}

void Control::onTouchEnded(Touch*, Event*)
{
}

void Control::onTouchCancelled(Touch*, Event*)
{
}

void Control::describe(DumpLine& line) const
{
    Node::describe(line);
    if (!m_enabled)
        line.add("enabled", false);
    if (m_selected)
        line.add("selected", true);
}

} // namespace engine::ui
