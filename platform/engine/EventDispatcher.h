#pragma once

#include "engine/EventListener.h"
#include "engine/RefPtr.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Event;
class EventCustom;
class EventListenerCustom;
class EventTouch;
class Node;

// Hands touch, key and custom events to listeners, synchronously.
//
// Order, the same for every kind of event:
// 1. fixed priorities below 0, lower first;
// 2. scene-graph listeners of the running scene: higher global z first; equal
//    global z (a float) in scene-graph order front to back, that is in reverse
//    drawing order (a parent is drawn after its children of negative local z
//    and before the others; children by local z, then order of adding), so a
//    later sibling or a higher local z comes first;
// 3. fixed priorities above 0, lower first.
// Equal places keep the order of registration. Listeners registered or
// removed during a dispatch take effect from the next event on.
//
// Touches are one at a time (see EventListenerTouchOneByOne). Keys are handed
// out on release only. Custom events go by name and carry an optional
// user-data pointer.
//
// Threads: main thread only.
class EventDispatcher final {
public:
    // A listener can be registered once.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // `fixedPriority` must not be 0, the place of the scene graph.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // A custom listener at fixed priority 1.
    EventListenerCustom* addCustomEventListener(
        const std::string& eventName, const std::function<void(EventCustom*)>& callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void removeEventListenersForType(EventListener::Type type);
    void removeAllEventListeners();
    void setPriority(EventListener* listener, int fixedPriority);

    // Nodes pause and resume their listeners with themselves.
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);

    // Off: every dispatch does nothing until switched on again.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    void dispatchEvent(Event* event);
    // The nodes whose listeners claimed the last touch that began, in the
    // order they heard it (the front first; the one that swallowed it, if
    // any, last); empty when none did. Taking them, or removing a node's
    // listeners, clears them: never kept. Recorded only while asked for (the
    // host's touch log and named taps), so the game's own touches hold no node.
    void setRecordsTouchTaker(bool records);
    std::vector<RefPtr<Node>> takeTouchTakers();
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    ~EventDispatcher();

private:
    std::vector<RefPtr<EventListener>> sortedListeners(EventListener::Type type, const std::string* eventName) const;
    bool isActive(const EventListener& listener) const;
    void dispatchTouchEvent(EventTouch& event);
    void dispatchToListeners(Event& event, const std::vector<RefPtr<EventListener>>& listeners);
    void unregister(EventListener& listener);

    std::vector<RefPtr<EventListener>> m_listeners;
    bool m_enabled { true };
    bool m_recordsTouchTaker { false };
    std::vector<RefPtr<Node>> m_touchTakers;
};

} // namespace engine
