/*
 * Each listener is kept in two places: the director's dispatcher, which calls it, and m_listeners,
 * which holds it and records what must be taken back. setListener fills both, and delListener and
 * the destructor undo it. Both removals first check that a director still exists, since teardown
 * can come after it has gone.
 */
#include "ui/ListenerManager.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerCustom.h"

#include <algorithm>

ListenerManager* ListenerManager::create()
{
    auto* manager = new ListenerManager();
    return engine::autoreleaseIfInitialised(manager, manager->init());
}

bool ListenerManager::init()
{
    return Node::init();
}

engine::EventListenerCustom* ListenerManager::setListener(const std::string& eventName, const Callback& callback)
{
    engine::EventListenerCustom* listener = engine::EventListenerCustom::create(eventName, callback);
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, kPriority);
    m_listeners.emplace_back(listener);
    return listener;
}

void ListenerManager::delListener(engine::EventListenerCustom* listener)
{
    // The lookup comes before any change, so a pointer that is foreign or was already deleted
    // leaves both places as they were.
    auto found = std::find_if(m_listeners.begin(), m_listeners.end(),
        [listener](const engine::RefPtr<engine::EventListenerCustom>& held) { return held.get() == listener; });
    if (listener == nullptr || found == m_listeners.end())
        return;
    // The dispatcher skips a removed listener even inside the dispatch that is running.
    if (engine::Director::hasInstance())
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    // Erased last: this reference may be the final one, and the call above still needs the
    // listener.
    m_listeners.erase(found);
}

ListenerManager::~ListenerManager()
{
    if (!engine::Director::hasInstance())
        return;
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (const auto& listener : m_listeners)
        dispatcher->removeEventListener(listener.get());
}
