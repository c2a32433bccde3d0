#pragma once

// Gives a button widget loaded from a layout the touch sound and callbacks of
// the touch nodes: the touch callback fires at a release unless the finger
// moved more than 10 points since the press, in which case the move callback
// has been told of every move instead.
//
// Threads: main thread only.

#include "engine/Node.h"
#include "engine/ui/Widget.h"
#include "ui/TouchSe.h"

#include <functional>

class TouchWidget final : public engine::Node {
public:
    static constexpr const char* kName = "TouchWidgetName";
    static constexpr float kMoveSlop = 10.0f;

    using Callback = std::function<void(engine::ui::Widget* widget)>;

    // Replaces any touch widget of the widget and answers the new one.
    static TouchWidget* addTouchWidget(engine::ui::Widget* widget, const Callback& touch, const Callback& move,
        const Callback& cancel, TouchSe se);
    static TouchWidget* getChildTouchWidget(engine::Node* node);
    // Plays the touch sound of the node's touch widget; nothing without one.
    // What a back key does before it presses a button for the player.
    static void playChildTouchSe(engine::Node* node);
    static TouchWidget* create(const Callback& touch, const Callback& move, const Callback& cancel, TouchSe se);

    void callbackWidgetTouch(engine::ui::Widget* widget, engine::ui::Widget::TouchEventType type);

    TouchSe getTouchSe() const { return m_touchSe; }
    void setTouchSe(TouchSe se) { m_touchSe = se; }
    const Callback& getCallbackTouch() const { return m_touchCallback; }
    void setCallbackTouch(const Callback& callback) { m_touchCallback = callback; }
    const Callback& getCallbackMove() const { return m_moveCallback; }
    void setCallbackMove(const Callback& callback) { m_moveCallback = callback; }
    const Callback& getCallbackCancel() const { return m_cancelCallback; }
    void setCallbackCancel(const Callback& callback) { m_cancelCallback = callback; }

protected:
    const char* getDumpKind() const override { return "TouchWidget"; }

private:
    TouchWidget() = default;
    using Node::init;
    bool init(const Callback& touch, const Callback& move, const Callback& cancel, TouchSe se);

    Callback m_touchCallback;
    Callback m_moveCallback;
    Callback m_cancelCallback;
    TouchSe m_touchSe { TouchSe::None };
    bool m_moved { false };
};
