#pragma once

// The touch mix-in: owns one one-by-one touch listener registered with the
// scene-graph priority of a node, whose phases reach this object's virtual
// handlers.
//
// The listener retains the priority node while it calls a handler, so a
// handler may remove its own node (a button that closes its screen) and the
// code after the call still runs on a live object. Every user of the mix-in
// is its own priority node.
//
// Threads: main thread only.

#include "engine/EventListenerTouch.h"
#include "engine/RefPtr.h"

namespace engine {
class Event;
class Node;
class Touch;
} // namespace engine

class TouchSimple {
public:
    virtual ~TouchSimple();

    // Registers a listener when there is none and a dispatcher node is given.
    void enableTouch(engine::Node* priorityNode, engine::Node* dispatcherNode, bool swallow);
    void disableTouch();
    void setSwallowTouch(bool swallow);
    bool isSwallowTouch() const;
    bool hasTouchListener() const { return m_listener != nullptr; }

    // Whether the touch lies in the content rectangle of the event's current
    // target, placed at the world position of its origin.
    virtual bool isTouch(engine::Touch* touch, engine::Event* event);

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);

protected:
    TouchSimple() = default;

private:
    engine::RefPtr<engine::EventListenerTouchOneByOne> m_listener;
};
