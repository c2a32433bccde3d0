/*
 * Keeps listeners in a map ordered by id and calls them in turn for a named event. The map holds
 * plain pointers and registering retains nothing, so a listener's destructor takes its entry out.
 * Each listener points back through m_self, which links the two sides until either one lets go.
 */
#include "core/MyEmitter.h"

#include "core/MyListener.h"

#include "engine/RefPtr.h"

#include <algorithm>
#include <optional>
#include <utility>

bool MyEmitter::init()
{
    // Emptied before the resets, so whatever a dying callback's captures run finds no half-dropped
    // entry.
    auto dropped = std::exchange(m_listeners, {});
    for (auto& [id, listener] : dropped)
        listener->reset();
    m_listenerIdCounter = kInitialListenerId;
    return true;
}

MyListener* MyEmitter::setListener(MyListener* listener)
{
    ++m_listenerIdCounter;
    registerListener(m_listenerIdCounter, listener);
    return listener;
}

MyListener* MyEmitter::setListenerToPriority(MyListener* listener, std::int32_t priority)
{
    // After priority 555 the next plain listener takes 556 and displaces a holder of that id.
    m_listenerIdCounter = priority;
    registerListener(priority, listener);
    return listener;
}

void MyEmitter::registerListener(std::int32_t listenerId, MyListener* listener)
{
    if (!listener)
        return;
    // Also when the former emitter is this one: a listener sits under one key only.
    if (MyEmitter* former = listener->getEmitter())
        former->unregisterListener(listener);
    auto [it, inserted] = m_listeners.try_emplace(listenerId, listener);
    if (!inserted && it->second != listener) {
        MyListener* replaced = std::exchange(it->second, listener);
        replaced->reset();
    }
    listener->m_emitter = m_self;
    listener->setListenerId(listenerId);
}

void MyEmitter::removeListener(std::int32_t listenerId)
{
    auto it = m_listeners.find(listenerId);
    if (it == m_listeners.end())
        return;
    MyListener* listener = it->second;
    m_listeners.erase(it);
    // The callbacks stay, unlike after reset, so the listener can be registered again.
    listener->m_emitter.reset();
}

void MyEmitter::unregisterListener(MyListener* listener)
{
    auto it = m_listeners.find(listener->m_listenerId);
    if (it == m_listeners.end() || it->second != listener) {
        // setListenerId is public: the listener may carry another id than its key.
        it = std::find_if(m_listeners.begin(), m_listeners.end(), [&](const auto& entry) { return entry.second == listener; });
    }
    if (it != m_listeners.end())
        removeListener(it->first);
}

void MyEmitter::emitListener(const std::string& name)
{
    emitListener(name, VariantMap());
}

void MyEmitter::emitListener(const std::string& name, const VariantMap& payload)
{
    // A local copy, since m_self itself is gone once a callback destroys the emitter.
    const std::weak_ptr<MyEmitter> alive = m_self;
    // Walking by key, not by iterator, lets callbacks add and remove listeners.
    std::optional<std::int32_t> lastId;
    while (true) {
        // While 556 runs, an added 557 is still called in this emission, an added 500 only in the
        // next.
        auto it = lastId ? m_listeners.upper_bound(*lastId) : m_listeners.begin();
        if (it == m_listeners.end())
            return;
        lastId = it->first;
        engine::RefPtr<MyListener> listener = it->second;
        listener->runCallback(name, payload);
        if (alive.expired())
            return;
        // Looked up again, as the callback may have removed or replaced the entry. Any event uses
        // up a once listener, even one it has no callback for.
        auto still = m_listeners.find(*lastId);
        if (still != m_listeners.end() && still->second == listener.get() && listener->getOnceFlg()) {
            m_listeners.erase(still);
            listener->reset();
        }
    }
}

MyEmitter::~MyEmitter()
{
    // Expired first, so a listener destroyed during the loop finds no emitter and leaves the map
    // being walked alone.
    m_self.reset();
    for (auto& [id, listener] : m_listeners)
        listener->reset();
}
