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

} // namespace engine
