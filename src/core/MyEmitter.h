#pragma once

// The in-process named-event bus, emitter side. An object that announces
// events mixes MyEmitter in; MyListener nodes register on it and are called
// in ascending listener id. The registration rules are in src/core/README.md.
//
// Threads: main thread only, like the nodes it calls.

#include "core/Variant.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class MyListener;

class MyEmitter {
public:
    static constexpr std::int32_t kInitialListenerId = 555;

    // Drops (and resets) every listener; ids count from 556 again.
    bool init();

    // Registers under the next id and answers the listener. A listener
    // registered elsewhere leaves its old place first; one that held the id
    // is reset (it forgets the emitter and its callbacks).
    MyListener* setListener(MyListener* listener);
    // Registers under the priority, which becomes the counter that later
    // plain listeners count on from.
    MyListener* setListenerToPriority(MyListener* listener, std::int32_t priority);
    // Detaches the listener it removes, so that its end removes nothing else.
    void removeListener(std::int32_t listenerId);

    // Keeps each listener alive while it is called; ends at once when a
    // callback destroys the emitter.
    virtual void emitListener(const std::string& name);
    virtual void emitListener(const std::string& name, const VariantMap& payload);

    virtual ~MyEmitter();

protected:
    MyEmitter() = default;
    MyEmitter(const MyEmitter&) = delete;
    MyEmitter& operator=(const MyEmitter&) = delete;

private:
    friend class MyListener;

    void registerListener(std::int32_t listenerId, MyListener* listener);
    // Removes the entry that holds this listener, if any.
    void unregisterListener(MyListener* listener);

    std::int32_t m_listenerIdCounter { kInitialListenerId };
    std::map<std::int32_t, MyListener*> m_listeners;
    // Owns nothing: it expires with the emitter. Listeners hold it weakly,
    // and an emission notices through it a callback that destroyed the emitter.
    std::shared_ptr<MyEmitter> m_self { this, [](MyEmitter*) { } };
};
