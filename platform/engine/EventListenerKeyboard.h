#pragma once

#include "engine/Event.h"
#include "engine/EventListener.h"

#include <functional>

namespace engine {

// Keys are reported when released; presses are not reported.
class EventListenerKeyboard final : public EventListener {
public:
    static EventListenerKeyboard* create();

    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard()
        : EventListener(Type::Keyboard)
    {
    }
};

} // namespace engine
