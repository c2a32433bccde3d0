#pragma once

// Owns the custom-event listeners its owner registers and removes them all
// when it is destroyed, so that a listener never outlives the object that
// registered it. The listeners sit at a fixed priority, not on a node: they
// hear their events even while the owner is off the stage (under a popup).
//
// Threads: main thread only.

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class EventCustom;
class EventListenerCustom;
}

class ListenerManager : public engine::Node {
public:
    using Callback = std::function<void(engine::EventCustom*)>;
    static constexpr int kPriority = 1;

    static ListenerManager* create();
    bool init() override;

    // Registers a listener for the event name; two calls for one name give
    // two listeners, both heard in the order of registration.
    engine::EventListenerCustom* setListener(const std::string& eventName, const Callback& callback);
    // Unregisters one listener of this holder at once; any other pointer is
    // left alone.
    void delListener(engine::EventListenerCustom* listener);
    std::size_t getListenerCount() const { return m_listeners.size(); }

    ~ListenerManager() override;

protected:
    ListenerManager() = default;
    const char* getDumpKind() const override { return "ListenerManager"; }

private:
    // Held, so that a dispatcher that drops them early leaves nothing dangling here.
    std::vector<engine::RefPtr<engine::EventListenerCustom>> m_listeners;
};
