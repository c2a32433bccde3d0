/*
 * Attaches a named child to a widget and routes the widget's touch events to it. The child holds
 * the callbacks, the sound and a flag that tells a tap from a drag. A press clears the flag, moves
 * may set it, and the release reads it to decide whether the tap counts.
 */
#include "ui/TouchWidget.h"

#include "engine/RefPtr.h"

namespace {

void call(const TouchWidget::Callback& callback, engine::ui::Widget* widget)
{
    if (!callback)
        return;
    // The callback may replace itself through a setter or drop its owner; the copy stays alive
    // until the call returns.
    TouchWidget::Callback copy = callback;
    copy(widget);
}

} // namespace

TouchWidget* TouchWidget::create(const Callback& touch, const Callback& move, const Callback& cancel, TouchSe se)
{
    auto* node = new TouchWidget();
    return engine::autoreleaseIfInitialised(node, node->init(touch, move, cancel, se));
}

bool TouchWidget::init(const Callback& touch, const Callback& move, const Callback& cancel, TouchSe se)
{
    if (!Node::init())
        return false;
    m_touchCallback = touch;
    m_moveCallback = move;
    m_cancelCallback = cancel;
    m_touchSe = se;
    setName(kName);
    return true;
}

TouchWidget* TouchWidget::addTouchWidget(
    engine::ui::Widget* widget, const Callback& touch, const Callback& move, const Callback& cancel, TouchSe se)
{
    if (!widget)
        return nullptr;
    // Lookup goes by name, so the earlier touch widget has to go before the new one is added.
    widget->removeChildByName(kName);
    TouchWidget* touchWidget = create(touch, move, cancel, se);
    if (!touchWidget)
        return nullptr;
    // The widget's listener holds the touch widget, so a touch widget taken
    // off the widget by other code is never called dead.
    engine::RefPtr<TouchWidget> held(touchWidget);
    widget->addTouchEventListener([held](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        held->callbackWidgetTouch(static_cast<engine::ui::Widget*>(sender), type);
    });
    widget->addChild(touchWidget);
    return touchWidget;
}

TouchWidget* TouchWidget::getChildTouchWidget(engine::Node* node)
{
    // The cast gives null for a child that bears the name but is of another type.
    return node ? dynamic_cast<TouchWidget*>(node->getChildByName(kName)) : nullptr;
}

void TouchWidget::playChildTouchSe(engine::Node* node)
{
    if (TouchWidget* touch = getChildTouchWidget(node))
        TouchSePlayer::playSe(TouchSePlayer::getTouchSePath(touch->getTouchSe()));
}

void TouchWidget::callbackWidgetTouch(engine::ui::Widget* widget, engine::ui::Widget::TouchEventType type)
{
    using Type = engine::ui::Widget::TouchEventType;
    switch (type) {
    case Type::BEGAN:
        m_moved = false;
        break;
    case Type::MOVED:
        // Once set, the flag holds until the next press, even if the finger returns. A move of (6,
        // 8) is exactly 10 points and still a tap; (6, 9), about 10.8, is a drag.
        if (!m_moved && widget->getTouchBeganPosition().distance(widget->getTouchMovePosition()) > kMoveSlop)
            m_moved = true;
        if (m_moved)
            call(m_moveCallback, widget);
        break;
    case Type::ENDED:
        // The release of a drag is silent: no sound and no touch callback.
        if (m_moved)
            break;
        TouchSePlayer::playSe(TouchSePlayer::getTouchSePath(m_touchSe));
        call(m_touchCallback, widget);
        break;
    case Type::CANCELED:
        // Told whether or not the finger had moved, and without a sound.
        call(m_cancelCallback, widget);
        break;
    }
}
