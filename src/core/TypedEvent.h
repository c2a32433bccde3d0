#pragma once

// A named event of the engine's dispatcher that carries a Payload: declared
// once, beside the record that posts it, and both posted and read through
// the declaration, so that no listener names the event again or casts its
// user data itself. TypedEvent<void> is one that carries nothing. Listeners
// subscribe by name() (the dispatcher keys its listeners by the text).
//
// Threads: main thread only.

#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventDispatcher.h"

#include <type_traits>

template <class Payload>
class TypedEvent final {
public:
    explicit constexpr TypedEvent(const char* name)
        : m_name(name)
    {
    }

    constexpr const char* name() const { return m_name; }

    // The payload is heard during the call only: listeners copy what they keep.
    void post(const Payload* payload) const
    {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            m_name, const_cast<std::remove_const_t<Payload>*>(payload));
    }
    // Null for another event or one posted without a payload.
    const Payload* payloadOf(const engine::EventCustom* event) const
    {
        if (!event || event->getEventName() != m_name)
            return nullptr;
        return static_cast<const Payload*>(event->getUserData());
    }

private:
    const char* m_name;
};

template <>
class TypedEvent<void> final {
public:
    explicit constexpr TypedEvent(const char* name)
        : m_name(name)
    {
    }

    constexpr const char* name() const { return m_name; }

    void post() const { engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(m_name); }

private:
    const char* m_name;
};
