#include "ui/TouchComplex.h"

#include "engine/Node.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <cmath>
#include <numbers>

void TouchComplex::Init(engine::Node* target)
{
    m_doubleTapWait = kDefaultDoubleTapWait;
    m_longPressTime = kDefaultLongPressTime;
    m_waitingForTap = false;
    m_timerTarget = target;
    m_singleAllowed = true;
    m_flickDone = true;
}

void TouchComplex::enableTouch(engine::Node* priorityNode, engine::Node* dispatcherNode, bool swallow)
{
    TouchSimple::enableTouch(priorityNode, dispatcherNode, swallow);
    m_swallow = swallow;
}

void TouchComplex::setEnabled(bool enabled)
{
    if (enabled) {
        enableTouch(m_timerTarget, m_timerTarget, m_swallow);
        return;
    }
    disableTouch();
    resetGesture();
}

void TouchComplex::resetGesture()
{
    m_waitingForTap = false;
    m_flickDone = true;
    m_singleAllowed = true;
    m_touching = false;
    m_longPressPending = false;
    if (m_longPressTime != 0)
        stopTimer(kLongPressTag);
    if (m_doubleTapWait != 0)
        stopTimer(kDoubleTapTag);
}

void TouchComplex::stopTimer(int tag)
{
    if (m_timerTarget)
        m_timerTarget->stopActionByTag(tag);
}

void TouchComplex::onTouchSingle(engine::Touch*, engine::Event*) { }

void TouchComplex::onTouchLong(engine::Touch*, engine::Event*) { }

void TouchComplex::onTouchDouble(engine::Touch*, engine::Event*) { }

void TouchComplex::onFlick(engine::Touch*, engine::Event*, std::int16_t) { }

bool TouchComplex::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    const engine::Vec2 location = touch->getLocation();
    m_lastPoint = location;
    m_touch = touch;
    m_flickDone = false;
    if (m_longPressTime != 0 && m_timerTarget) {
        engine::Action* timer = engine::Sequence::create(
            engine::DelayTime::create(m_longPressTime), engine::CallFunc::create([this] { longPressStep(); }));
        timer->setTag(kLongPressTag);
        m_timerTarget->runAction(timer);
        m_longPressStart = location;
        m_longPressPending = true;
    }
    m_touching = true;
    return true;
}

void TouchComplex::longPressStep()
{
    if (m_touching) {
        onTouchLong(m_touch.get(), nullptr);
        m_waitingForTap = false;
        m_singleAllowed = false;
        m_longPressPending = false;
    }
}

void TouchComplex::onTouchMoved(engine::Touch* touch, engine::Event* event)
{
    const engine::Vec2 location = touch->getLocation();
    if (!m_flickDone) {
        const float dx = m_lastPoint.x - location.x;
        const float dy = m_lastPoint.y - location.y;
        if (std::sqrt(dx * dx + dy * dy) > kFlickStep) {
            double angle = std::atan2(static_cast<double>(dx), static_cast<double>(-dy));
            if (angle < 0)
                angle += 2 * std::numbers::pi;
            const auto direction = static_cast<std::int16_t>(angle * 180 / std::numbers::pi);
            if (isTouch(touch, event))
                onFlick(touch, event, direction);
        }
        m_lastPoint = location;
    }
    if (m_longPressPending && location.distance(m_longPressStart) > kLongPressSlop) {
        stopTimer(kLongPressTag);
        m_longPressPending = false;
    }
}

void TouchComplex::onTouchEnded(engine::Touch* touch, engine::Event* event)
{
    if (!m_touching)
        return;
    m_flickDone = true;
    if (m_doubleTapWait != 0) {
        if (m_waitingForTap) {
            onTouchDouble(touch, event);
            stopTimer(kDoubleTapTag);
            m_singleAllowed = false;
            m_waitingForTap = false;
        }
        if (m_singleAllowed && m_timerTarget) {
            engine::Action* timer = engine::Sequence::create(
                engine::DelayTime::create(m_doubleTapWait), engine::CallFunc::create([this] { doubleTapStep(); }));
            timer->setTag(kDoubleTapTag);
            m_timerTarget->runAction(timer);
            m_waitingForTap = true;
        }
        stopTimer(kLongPressTag);
        m_longPressPending = false;
        m_singleAllowed = true;
        m_touching = false;
        return;
    }
    stopTimer(kLongPressTag);
    m_longPressPending = false;
    const bool single = m_singleAllowed;
    m_singleAllowed = true;
    m_touching = false;
    if (single)
        onTouchSingle(m_touch.get(), event);
}

void TouchComplex::doubleTapStep()
{
    onTouchSingle(m_touch.get(), nullptr);
    m_waitingForTap = false;
}

void TouchComplex::onTouchCancelled(engine::Touch*, engine::Event*) { resetGesture(); }
