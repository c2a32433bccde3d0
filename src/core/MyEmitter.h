#pragma once

// The in-process named-event bus, emitter side. An object that announces
// events mixes MyEmitter in; MyListener nodes register on it and are called
// in ascending listener id, one emission after another.
//
// Choices made here:
// - An id that is already in use (a priority given twice, or plain ids that
//   count up into a priority's range) goes to the newer listener; the older
//   one is reset (it forgets the emitter and its callbacks), so it can neither
//   unregister its successor nor reach a dead emitter. The same happens to
//   the listeners that `init` drops.
// - Registering a listener that is already registered (here or on another
//   emitter) first takes it off its old place.
// - `removeListener` detaches the listener it removes, so that its destructor
//   does not remove a later listener of the same id.
// - An emission keeps each listener alive while it is being called, and ends
//   at once when a callback destroys the emitter.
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

    bool init();

    // Registers under the next id and answers the listener.
    MyListener* setListener(MyListener* listener);
    // Registers under the priority, which becomes the counter that later
    // plain listeners count on from.
    MyListener* setListenerToPriority(MyListener* listener, std::int32_t priority);
    void removeListener(std::int32_t listenerId);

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
    // Expires with the emitter, so that an emission notices a callback that
    // destroyed it.
    std::shared_ptr<bool> m_lifeToken { std::make_shared<bool>(true) };
};
