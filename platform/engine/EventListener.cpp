/*
 * Makes the three kinds of listener, each handed to autorelease before it is returned, so the
 * caller must register or retain it if it is to last.
 */
#include "engine/EventListener.h"

#include "engine/EventListenerCustom.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouch.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create()
{
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

EventListenerKeyboard* EventListenerKeyboard::create()
{
    auto* listener = new EventListenerKeyboard();
    listener->autorelease();
    return listener;
}

EventListenerCustom* EventListenerCustom::create(
    const std::string& eventName, const std::function<void(EventCustom*)>& callback)
{
    auto* listener = new EventListenerCustom();
    // The listener offers no setter for name or callback, so both are given here.
    listener->m_eventName = eventName;
    listener->m_callback = callback;
    listener->autorelease();
    return listener;
}

} // namespace engine
