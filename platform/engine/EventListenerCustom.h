/*
 * A listener tied to one event name, whose callback the dispatcher runs for custom events of
 * exactly that name.
 */
#pragma once

#include "engine/EventListener.h"

#include <functional>
#include <string>

namespace engine {

class EventCustom;

// Hears the custom events of one name.
class EventListenerCustom final : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName, const std::function<void(EventCustom*)>& callback);

    const std::string& getEventName() const { return m_eventName; }

private:
    friend class EventDispatcher;
    EventListenerCustom()
        : EventListener(Type::Custom)
    {
    }

    // sortedListeners compares this whole string with the event's name, so case matters.
    std::string m_eventName;
    std::function<void(EventCustom*)> m_callback;
};

} // namespace engine
