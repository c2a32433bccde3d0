/*
 * Ties one touch listener to the object's virtual handlers. Enabling builds the listener, points
 * its four phases at this object and registers it under the priority node; disabling unregisters
 * and releases it. The default handlers claim a touch that begins inside the event's current
 * target and ignore its later phases.
 */
#include "ui/TouchSimple.h"

#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "engine/Touch.h"

// The listener's lambdas hold a plain pointer to this object, so it must be unregistered before
// the object goes.
TouchSimple::~TouchSimple() { disableTouch(); }

void TouchSimple::enableTouch(engine::Node* priorityNode, engine::Node* dispatcherNode, bool swallow)
{
    // With a listener in place the call changes nothing, not even the swallow flag; moving to
    // another node takes disableTouch first.
    if (m_listener || !dispatcherNode || !priorityNode)
        return;
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallow);
    listener->onTouchBegan = [this, priorityNode](engine::Touch* touch, engine::Event* event) {
        engine::RefPtr<engine::Node> keepAlive(priorityNode);
        return onTouchBegan(touch, event);
    };
    listener->onTouchMoved = [this, priorityNode](engine::Touch* touch, engine::Event* event) {
        engine::RefPtr<engine::Node> keepAlive(priorityNode);
        onTouchMoved(touch, event);
    };
    listener->onTouchEnded = [this, priorityNode](engine::Touch* touch, engine::Event* event) {
        engine::RefPtr<engine::Node> keepAlive(priorityNode);
        onTouchEnded(touch, event);
    };
    listener->onTouchCancelled = [this, priorityNode](engine::Touch* touch, engine::Event* event) {
        engine::RefPtr<engine::Node> keepAlive(priorityNode);
        onTouchCancelled(touch, event);
    };
    m_listener = listener;
    dispatcherNode->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, priorityNode);
}

void TouchSimple::disableTouch()
{
    if (!m_listener)
        return;
    // At shutdown the director may be gone before this object; then there is no dispatcher to ask
    // and the reference is simply dropped.
    if (m_listener->isRegistered() && engine::Director::hasInstance())
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_listener.get());
    m_listener.reset();
}

void TouchSimple::setSwallowTouch(bool swallow)
{
    if (m_listener)
        m_listener->setSwallowTouches(swallow);
}

bool TouchSimple::isSwallowTouch() const { return m_listener && m_listener->isSwallowTouches(); }

bool TouchSimple::isTouch(engine::Touch* touch, engine::Event* event)
{
    engine::Node* target = event ? event->getCurrentTarget() : nullptr;
    if (!touch || !target)
        return false;
    // The content size is used unscaled: a 100 by 50 node with its origin at world (20, 30) covers
    // x 20 to 120 and y 30 to 80.
    engine::Rect rect(target->convertToWorldSpace(engine::Vec2::ZERO), target->getContentSize());
    return rect.containsPoint(touch->getLocation());
}

bool TouchSimple::onTouchBegan(engine::Touch* touch, engine::Event* event) { return isTouch(touch, event); }

void TouchSimple::onTouchMoved(engine::Touch*, engine::Event*) { }

void TouchSimple::onTouchEnded(engine::Touch*, engine::Event*) { }

void TouchSimple::onTouchCancelled(engine::Touch*, engine::Event*) { }
