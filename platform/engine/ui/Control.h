#pragma once

#include "engine/EventListenerTouch.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"

#include <functional>
#include <vector>

namespace engine {
class Event;
class Touch;
} // namespace engine

namespace engine::ui {

// The base of the extension controls (the slider): a layer with an enabled,
// selected and highlighted state that reports events to registered handlers.
//
// - A control holds one swallowing one-by-one touch listener at its own
//   scene-graph priority from its creation; its handlers are virtual.
// - Handlers are registered per event kind with an owner (any object, used
//   to remove them again); events go to the handlers in registration order.
// - Controls are positioned by their anchor (the middle), unlike other
//   layers, and cascade their colour and opacity to their parts.
class Control : public Layer {
public:
    enum class EventType : int {
        TOUCH_DOWN = 1 << 0,
        DRAG_INSIDE = 1 << 1,
        DRAG_OUTSIDE = 1 << 2,
        DRAG_ENTER = 1 << 3,
        DRAG_EXIT = 1 << 4,
        TOUCH_UP_INSIDE = 1 << 5,
        TOUCH_UP_OUTSIDE = 1 << 6,
        TOUCH_CANCEL = 1 << 7,
        VALUE_CHANGED = 1 << 8,
    };
    using Handler = std::function<void(Ref* sender, EventType event)>;

    // `events` may combine kinds with `|`.
    void addTargetWithActionForControlEvents(const void* target, const Handler& handler, EventType events);
    // A null target removes every handler of those kinds.
    void removeTargetWithActionForControlEvents(const void* target, EventType events);
    void sendActionsForControlEvents(EventType events);

    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    virtual void setSelected(bool selected) { m_selected = selected; }
    bool isSelected() const { return m_selected; }
    virtual void setHighlighted(bool highlighted) { m_highlighted = highlighted; }
    bool isHighlighted() const { return m_highlighted; }

    // Whether the touch lies on the control (its bounding box by default).
    virtual bool isTouchInside(Touch* touch) const;
    // The touch in the control's space.
    Vec2 getTouchLocation(Touch* touch) const;
    EventListenerTouchOneByOne* getTouchListener() const { return m_touchListener.get(); }

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    ~Control() override;

protected:
    Control() = default;
    bool init() override;
    const char* getDumpKind() const override { return "Control"; }
    void describe(DumpLine& line) const override;

private:
    struct Registration {
        const void* target;
        Handler handler;
        int events;
    };
    std::vector<Registration> m_handlers;
    RefPtr<EventListenerTouchOneByOne> m_touchListener;
    bool m_enabled { true };
    bool m_selected { false };
    bool m_highlighted { false };
};

constexpr Control::EventType operator|(Control::EventType a, Control::EventType b)
{
    return static_cast<Control::EventType>(static_cast<int>(a) | static_cast<int>(b));
}

} // namespace engine::ui
