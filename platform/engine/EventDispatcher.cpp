/*
 * Keeps registered listeners in one list, in order of registration, and calls them as events come
 * in. dispatchEvent chooses the path by event type; sortedListeners builds an ordered snapshot of
 * counted references, and isActive is asked just before each callback, so a callback may add,
 * remove, pause or disable listeners during the walk. Touches are sorted for one by one and work
 * by claims: taking a touch when it begins is what lets a listener hear its later phases. Removal
 * takes a listener out of the list and passes it to unregister, which drops its claims and makes
 * running snapshots skip it.
 */
#include "engine/EventDispatcher.h"

#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventListenerCustom.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouch.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Touch.h"

#include <algorithm>
#include <cassert>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace engine {

namespace {

// Walks the tree in drawing order and numbers the nodes that have listeners
// by their place on screen: higher numbers are in front.
class ScreenOrder final {
public:
    // `wanted` is kept by reference and must outlive this object. With a null root no node gets a
    // rank, so rankOf answers 0 throughout.
    ScreenOrder(Node* root, const std::unordered_set<const Node*>& wanted)
        : m_wanted(wanted)
    {
        if (root)
            visit(root);
        int rank = 0;
        // The map runs from the lowest global z to the highest, and nodes of equal z stay in
        // visiting order. If A (z 0), B (z 1) and C (z 0) are visited in that order, A gets 1, C
        // gets 2 and B gets 3.
        for (const auto& [globalZ, nodes] : m_byGlobalZ) {
            for (const Node* node : nodes)
                m_rank[node] = ++rank;
        }
    }

    // 0 for nodes outside the tree: behind everything.
    int rankOf(const Node* node) const
    {
        auto found = m_rank.find(node);
        return found == m_rank.end() ? 0 : found->second;
    }

private:
    void visit(const Node* node)
    {
        // The split needs the children sorted by local z, since the first loop ends at the first
        // child that is not negative. Children at -1, 0 and 2 give the order: child -1, the node
        // itself, child 0, child 2.
        const auto& children = node->getChildren();
        std::size_t i = 0;
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
            visit(children[i]);
        if (m_wanted.count(node))
            m_byGlobalZ[node->getGlobalZOrder()].push_back(node);
        for (; i < children.size(); ++i)
            visit(children[i]);
    }

    const std::unordered_set<const Node*>& m_wanted;
    std::map<float, std::vector<const Node*>> m_byGlobalZ;
    std::unordered_map<const Node*, int> m_rank;
};

} // namespace

EventDispatcher::~EventDispatcher()
{
    removeAllEventListeners();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    assert(listener && node && !listener->m_registered && "a listener is registered once, with a node");
    // The assert vanishes in builds with NDEBUG; this check then ignores the bad call instead of
    // listing a listener twice.
    if (!listener || !node || listener->m_registered)
        return;
    // A plain pointer that does not keep the node alive: the node's listeners must be removed
    // before the node is destroyed.
    listener->m_node = node;
    listener->m_fixedPriority = 0;
    listener->m_registered = true;
    // A listener taken off while paused must not still be paused when it is registered again.
    listener->m_paused = false;
    m_listeners.emplace_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority)
{
    assert(listener && fixedPriority != 0 && !listener->m_registered && "fixed priority 0 is the scene graph's");
    if (!listener || fixedPriority == 0 || listener->m_registered)
        return;
    listener->m_node = nullptr;
    listener->m_fixedPriority = fixedPriority;
    listener->m_registered = true;
    listener->m_paused = false;
    m_listeners.emplace_back(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(
    const std::string& eventName, const std::function<void(EventCustom*)>& callback)
{
    // The dispatcher's list holds a reference once the listener is registered, so the returned
    // pointer stays valid at least until it is removed.
    EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

// Ends a registration but leaves m_listeners alone; the calling method takes the entry out itself.
// m_node keeps its old value, which is why isActive looks at m_registered first.
void EventDispatcher::unregister(EventListener& listener)
{
    listener.m_registered = false;
    if (listener.m_type == EventListener::Type::TouchOneByOne)
        static_cast<EventListenerTouchOneByOne&>(listener).m_claimedTouches.clear();
    // A node that leaves with its listeners is not kept alive for a log
    // that may never ask: a removed room would keep its socket open.
    if (listener.m_node)
        std::erase_if(m_touchTakers, [&](const RefPtr<Node>& node) { return node.get() == listener.m_node; });
}

void EventDispatcher::removeEventListener(EventListener* listener)
{
    if (!listener || !listener->m_registered)
        return;
    // This is both the value to erase and a reference that holds the listener until the end, in
    // case the list had the last one.
    RefPtr<EventListener> keep(listener);
    unregister(*listener);
    std::erase(m_listeners, keep);
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive)
{
    // Holds the removed listeners until the method returns, so that none is destroyed while
    // erase_if is still shifting the list. Destroying a listener also destroys whatever its
    // callbacks captured.
    std::vector<RefPtr<EventListener>> removed;
    std::erase_if(m_listeners, [&](const RefPtr<EventListener>& listener) {
        if (listener->m_node != node)
            return false;
        removed.push_back(listener);
        return true;
    });
    for (const auto& listener : removed)
        unregister(*listener);
    if (recursive) {
        for (Node* child : node->getChildren())
            removeEventListenersForTarget(child, true);
    }
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName)
{
    std::vector<RefPtr<EventListener>> removed;
    std::erase_if(m_listeners, [&](const RefPtr<EventListener>& listener) {
        if (listener->m_type != EventListener::Type::Custom
            || static_cast<EventListenerCustom&>(*listener).m_eventName != eventName)
            return false;
        removed.push_back(listener);
        return true;
    });
    for (const auto& listener : removed)
        unregister(*listener);
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type)
{
    std::vector<RefPtr<EventListener>> removed;
    std::erase_if(m_listeners, [&](const RefPtr<EventListener>& listener) {
        if (listener->m_type != type)
            return false;
        removed.push_back(listener);
        return true;
    });
    for (const auto& listener : removed)
        unregister(*listener);
}

void EventDispatcher::removeAllEventListeners()
{
    std::vector<RefPtr<EventListener>> removed;
    // The list is already empty when the first listener is unregistered, and the listeners are
    // released only when `removed` goes out of scope.
    removed.swap(m_listeners);
    for (const auto& listener : removed)
        unregister(*listener);
}

void EventDispatcher::setPriority(EventListener* listener, int fixedPriority)
{
    // Scene-graph listeners are left alone, as their place comes from the node. A new priority
    // counts from the next sort; a snapshot already being walked keeps its order.
    if (!listener || !listener->m_registered || listener->m_node || fixedPriority == 0)
        return;
    listener->m_fixedPriority = fixedPriority;
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive)
{
    // The flag sits on the listener, so this reaches only those registered at the time of the
    // call.
    for (const auto& listener : m_listeners) {
        if (listener->m_node == node)
            listener->m_paused = true;
    }
    if (recursive) {
        for (Node* child : node->getChildren())
            pauseEventListenersForTarget(child, true);
    }
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive)
{
    for (const auto& listener : m_listeners) {
        if (listener->m_node == node)
            listener->m_paused = false;
    }
    if (recursive) {
        for (Node* child : node->getChildren())
            resumeEventListenersForTarget(child, true);
    }
}

bool EventDispatcher::isActive(const EventListener& listener) const
{
    // This must come before any use of m_node: a listener removed earlier in the same dispatch is
    // still in the snapshot, and its node may be gone.
    if (!listener.m_registered || !listener.m_enabled)
        return false;
    if (!listener.m_node)
        return true;
    return !listener.m_paused && listener.m_node->isRunning();
}

std::vector<RefPtr<EventListener>> EventDispatcher::sortedListeners(
    EventListener::Type type, const std::string* eventName) const
{
    // Three groups are sorted apart and then joined. Listeners with priorities 5, -1 and 1 and one
    // with a node come out as -1, the node's, 1, 5. The stable sorts keep registration order among
    // equals.
    std::vector<RefPtr<EventListener>> before, sceneGraph, after;
    std::unordered_set<const Node*> nodes;
    for (const auto& listener : m_listeners) {
        if (listener->m_type != type)
            continue;
        // The cast is valid because callers pass a name only together with the Custom type.
        if (eventName && static_cast<const EventListenerCustom&>(*listener).m_eventName != *eventName)
            continue;
        if (listener->m_node) {
            sceneGraph.push_back(listener);
            nodes.insert(listener->m_node);
        } else if (listener->m_fixedPriority < 0) {
            before.push_back(listener);
        } else {
            after.push_back(listener);
        }
    }
    auto byFixedPriority = [](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
        return a->m_fixedPriority < b->m_fixedPriority;
    };
    std::stable_sort(before.begin(), before.end(), byFixedPriority);
    std::stable_sort(after.begin(), after.end(), byFixedPriority);
    // The walk over the whole scene is skipped when no listener of this type has a node.
    if (!sceneGraph.empty()) {
        ScreenOrder order(Director::getInstance()->getRunningScene(), nodes);
        std::stable_sort(sceneGraph.begin(), sceneGraph.end(),
            [&](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
                // Descending rank puts the front node first. Two listeners on one node tie and
                // stay in order of registration.
                return order.rankOf(a->m_node) > order.rankOf(b->m_node);
            });
    }
    before.insert(before.end(), sceneGraph.begin(), sceneGraph.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

void EventDispatcher::dispatchEvent(Event* event)
{
    if (!m_enabled || !event)
        return;
    switch (event->getType()) {
    case Event::Type::Touch:
        dispatchTouchEvent(static_cast<EventTouch&>(*event));
        return;
    case Event::Type::Keyboard:
        dispatchToListeners(*event, sortedListeners(EventListener::Type::Keyboard, nullptr));
        return;
    case Event::Type::Custom: {
        auto& custom = static_cast<EventCustom&>(*event);
        dispatchToListeners(*event, sortedListeners(EventListener::Type::Custom, &custom.getEventName()));
        return;
    }
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData)
{
    // The event lives on this stack frame, so a listener must not keep the pointer after its
    // callback returns.
    EventCustom event(eventName, userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchToListeners(Event& event, const std::vector<RefPtr<EventListener>>& listeners)
{
    for (const auto& listener : listeners) {
        if (!isActive(*listener))
            continue;
        event.setCurrentTarget(listener->m_node);
        if (listener->m_type == EventListener::Type::Keyboard) {
            auto& keyboard = static_cast<EventListenerKeyboard&>(*listener);
            auto& keyEvent = static_cast<EventKeyboard&>(event);
            // A key press still walks the listeners, but none is called for it.
            if (!keyEvent.isPressed() && keyboard.onKeyReleased)
                keyboard.onKeyReleased(keyEvent.getKeyCode(), &event);
        } else if (listener->m_type == EventListener::Type::Custom) {
            auto& custom = static_cast<EventListenerCustom&>(*listener);
            if (custom.m_callback)
                custom.m_callback(&static_cast<EventCustom&>(event));
        }
        if (event.isStopped())
            return;
    }
}

void EventDispatcher::setRecordsTouchTaker(bool records)
{
    m_recordsTouchTaker = records;
    if (!records)
        m_touchTakers.clear();
}

// Leaves the member empty; the returned references keep the nodes alive for as long as the caller
// holds them.
std::vector<RefPtr<Node>> EventDispatcher::takeTouchTakers() { return std::exchange(m_touchTakers, {}); }

void EventDispatcher::dispatchTouchEvent(EventTouch& event)
{
    using Code = EventTouch::EventCode;
    const Code code = event.getEventCode();
    for (Touch* touch : event.getTouches()) {
        // Callbacks may release the touch, yet its pointer is still needed for the later listeners
        // and for the clean-up below.
        RefPtr<Touch> keepTouch(touch);
        // Sorted afresh for each touch, because callbacks for the one before may have changed the
        // listeners or the scene.
        std::vector<RefPtr<EventListener>> listeners = sortedListeners(EventListener::Type::TouchOneByOne, nullptr);
        // Cleared per touch, not per event: if two touches begin in one event, only the takers of
        // the second remain.
        if (code == Code::Began)
            m_touchTakers.clear();
        for (const auto& entry : listeners) {
            auto& listener = static_cast<EventListenerTouchOneByOne&>(*entry);
            if (!isActive(listener))
                continue;
            event.setCurrentTarget(listener.m_node);
            bool claimed = false;
            if (code == Code::Began) {
                if (listener.onTouchBegan)
                    claimed = listener.onTouchBegan(touch, &event);
                // The callback may have removed its own listener. unregister has then cleared the
                // claims already, and adding one here would leave it behind for a later
                // registration.
                if (claimed && listener.m_registered) {
                    listener.m_claimedTouches.push_back(touch);
                    if (m_recordsTouchTaker && listener.m_node)
                        m_touchTakers.emplace_back(listener.m_node);
                }
            } else if (std::find(listener.m_claimedTouches.begin(), listener.m_claimedTouches.end(), touch)
                != listener.m_claimedTouches.end()) {
                // Having the claim counts as claiming again, so a swallowing listener also keeps
                // moves, end and cancel from those behind it.
                claimed = true;
                if (code == Code::Moved && listener.onTouchMoved)
                    listener.onTouchMoved(touch, &event);
                else if (code == Code::Ended && listener.onTouchEnded)
                    listener.onTouchEnded(touch, &event);
                else if (code == Code::Cancelled && listener.onTouchCancelled)
                    listener.onTouchCancelled(touch, &event);
            }
            if (event.isStopped())
                break;
            if (claimed && listener.m_registered && listener.m_swallowTouches)
                break;
        }
        // A finished touch is forgotten by every listener, heard or not.
        if (code == Code::Ended || code == Code::Cancelled) {
            // Goes over the registered listeners rather than the snapshot walk, since a swallow, a
            // stop or a pause may have kept some claimants from hearing the end. Claims are
            // compared by address, so one left behind could match a later touch object at the same
            // address.
            for (const auto& entry : m_listeners) {
                if (entry->m_type == EventListener::Type::TouchOneByOne)
                    std::erase(static_cast<EventListenerTouchOneByOne&>(*entry).m_claimedTouches, touch);
            }
        }
    }
}

} // namespace engine
