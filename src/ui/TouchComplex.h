#pragma once

// The gesture recogniser over TouchSimple: single tap, double tap, long press
// and flick. Its timers are actions run on the target node: the long press
// (tag 1) after the long-press time, the double-tap wait (tag 2) after a
// release. With both on, a release starts a 0.27 s wait and a second release
// within it is a double tap with no single tap; a touch held 0.5 s within
// 10 points of its start is a long press and suppresses its single tap. A
// move step longer than 15 points is a flick, its direction in whole degrees
// with 0 up, 90 left, 180 down, 270 right.
//
// Threads: main thread only.

#include "engine/Geometry.h"
#include "engine/RefPtr.h"
#include "engine/Touch.h"
#include "ui/TouchSimple.h"

#include <cstdint>

namespace engine {
class Node;
}

class TouchComplex : public TouchSimple {
public:
    static constexpr float kDefaultDoubleTapWait = 0.27f;
    static constexpr float kDefaultLongPressTime = 0.5f;
    static constexpr float kFlickStep = 15.0f;
    static constexpr float kLongPressSlop = 10.0f;
    static constexpr int kLongPressTag = 1;
    static constexpr int kDoubleTapTag = 2;

    // Defaults, with the node that runs the timers.
    void Init(engine::Node* target);
    void enableTouch(engine::Node* priorityNode, engine::Node* dispatcherNode, bool swallow);
    // True registers again on the target; false drops the listener and every
    // gesture in progress.
    virtual void setEnabled(bool enabled);
    virtual void setLongTouchTime(float seconds) { m_longPressTime = seconds; }
    float getLongTouchTime() const { return m_longPressTime; }
    void setDoubleTouchWait(float seconds) { m_doubleTapWait = seconds; }
    float getDoubleTouchWait() const { return m_doubleTapWait; }

    // The gestures that a timer fires (a long press, a single tap after the
    // double-tap wait) get the retained touch of the last began and no
    // event: the began's event is gone by then.
    virtual void onTouchSingle(engine::Touch* touch, engine::Event* event);
    virtual void onTouchLong(engine::Touch* touch, engine::Event* event);
    virtual void onTouchDouble(engine::Touch* touch, engine::Event* event);
    virtual void onFlick(engine::Touch* touch, engine::Event* event, std::int16_t direction);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

protected:
    TouchComplex() = default;
    bool isTouching() const { return m_touching; }

private:
    void longPressStep();
    void doubleTapStep();
    void stopTimer(int tag);
    void resetGesture();

    bool m_touching { false };
    float m_doubleTapWait { kDefaultDoubleTapWait };
    float m_longPressTime { kDefaultLongPressTime };
    engine::Vec2 m_longPressStart;
    bool m_longPressPending { false };
    engine::RefPtr<engine::Touch> m_touch;
    bool m_swallow { false };
    bool m_waitingForTap { false };
    bool m_singleAllowed { true };
    engine::Node* m_timerTarget { nullptr };
    engine::Vec2 m_lastPoint;
    bool m_flickDone { true };
};
