#pragma once

#include "engine/EventListener.h"

#include <functional>
#include <vector>

namespace engine {

class Event;
class Touch;

// One touch at a time. `onTouchBegan` claims the touch by answering true; only
// a claiming listener hears that touch's moves, end or cancel. A swallowing
// listener that claims a touch keeps it from every listener after it.
class EventListenerTouchOneByOne final : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { m_swallowTouches = swallow; }
    bool isSwallowTouches() const { return m_swallowTouches; }

private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne()
        : EventListener(Type::TouchOneByOne)
    {
    }

    bool m_swallowTouches { false };
    std::vector<Touch*> m_claimedTouches;
};

// A one-by-one listener that hands every phase of a touch to the owner's own
// handlers (onTouchBegan, onTouchMoved, onTouchEnded, onTouchCancelled; the
// virtual call reaches a subclass's override). The owner registers it with
// its scene-graph priority and keeps it, to remove it when done.
template <class Owner>
EventListenerTouchOneByOne* forwardTouchesTo(Owner* owner, bool swallow)
{
    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallow);
    listener->onTouchBegan = [owner](Touch* touch, Event* event) { return owner->onTouchBegan(touch, event); };
    listener->onTouchMoved = [owner](Touch* touch, Event* event) { owner->onTouchMoved(touch, event); };
    listener->onTouchEnded = [owner](Touch* touch, Event* event) { owner->onTouchEnded(touch, event); };
    listener->onTouchCancelled = [owner](Touch* touch, Event* event) { owner->onTouchCancelled(touch, event); };
    return listener;
}

} // namespace engine
