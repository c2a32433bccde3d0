/*
 * Turns touches into highlight changes and callbacks, and derives one look from the enabled,
 * bright and highlighted flags. Whoever changes a flag calls refreshLook, which asks currentLook
 * for the result and, if it differs from the last one, has showLook call the matching hook. During
 * a touch m_highlighted carries from handler to handler whether the finger is on the widget, and
 * at the end it decides between a click and a cancel.
 */
#include "engine/ui/Widget.h"

#include "engine/DumpLine.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouch.h"
#include "engine/Touch.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui {

// The listener holds raw pointers to the widget: the node's destructor
// unregisters it, and the dispatcher never calls an unregistered listener.
Widget::~Widget() = default;

bool Widget::init()
{
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    // Calls the look hook while a derived init such as Text's is still inside its Widget::init
    // call, so an override must cope with a renderer that is not made yet.
    refreshLook();
    return true;
}

void Widget::setTouchEnabled(bool enabled)
{
    // The node's clean-up may have dropped the listener behind our back.
    if (m_touchListener && !m_touchListener->isRegistered())
        m_touchListener = nullptr;
    m_touchEnabled = enabled;
    if (!enabled) {
        if (m_touchListener) {
            getEventDispatcher()->removeEventListener(m_touchListener.get());
            m_touchListener = nullptr;
        }
        // The removed listener will not hear the end of a touch in progress, so the highlight is
        // dropped here; no CANCELED is reported.
        if (m_highlighted)
            setHighlighted(false);
        return;
    }
    if (m_touchListener)
        return;
    EventListenerTouchOneByOne* listener = forwardTouchesTo(this, m_swallowTouches);
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    m_touchListener = listener;
}

void Widget::setSwallowTouches(bool swallow)
{
    m_swallowTouches = swallow;
    if (m_touchListener)
        m_touchListener->setSwallowTouches(swallow);
}

void Widget::setEnabled(bool enabled)
{
    m_enabled = enabled;
    // Makes a release during the press report CANCELED instead of a click; onTouchMoved does not
    // restore the highlight while the widget is disabled.
    if (!enabled)
        m_highlighted = false;
    refreshLook();
}

void Widget::setBright(bool bright)
{
    m_bright = bright;
    refreshLook();
}

Widget::BrightStyle Widget::getBrightStyle() const
{
    // m_enabled plays no part: a disabled but bright widget answers NORMAL although currentLook
    // gives Disabled.
    if (!m_bright)
        return BrightStyle::NONE;
    return m_highlighted ? BrightStyle::HIGHLIGHT : BrightStyle::NORMAL;
}

void Widget::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    refreshLook();
}

Widget::Look Widget::currentLook() const
{
    if (!m_enabled || !m_bright)
        return Look::Disabled;
    return m_highlighted ? Look::Pressed : Look::Normal;
}

void Widget::refreshLook()
{
    // m_hasLook forces the first call through, as m_look already starts at Normal and would
    // otherwise match without any hook having run.
    Look look = currentLook();
    if (m_hasLook && look == m_look)
        return;
    m_hasLook = true;
    m_look = look;
    showLook(look);
}

void Widget::showLook(Look look)
{
    switch (look) {
    case Look::Normal:
        onPressStateChangedToNormal();
        break;
    case Look::Pressed:
        onPressStateChangedToPressed();
        break;
    case Look::Disabled:
        onPressStateChangedToDisabled();
        break;
    }
}

bool Widget::hitTest(const Vec2& worldPoint) const
{
    // Testing in node space takes the widget's transform into account: a 100 x 40 widget at scale
    // 2 under unscaled parents accepts 200 x 80 in the world.
    Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(Vec2::ZERO, getContentSize()).containsPoint(local);
}

bool Widget::isInsideScrollViewsAbove(const Vec2& worldPoint) const
{
    // Scroll views may be nested, so the walk goes on to the root; one view that leaves the point
    // outside is enough to refuse it.
    for (const Node* node = getParent(); node; node = node->getParent()) {
        if (const auto* scrollView = dynamic_cast<const ScrollView*>(node)) {
            if (!scrollView->getViewRectInWorld().containsPoint(worldPoint))
                return false;
        }
    }
    return true;
}

void Widget::sendTouchEvent(TouchEventType type)
{
    RefPtr<Widget> keep(this);
    if (m_touchEventCallback) {
        // The copy lets the callback register a replacement without destroying the function that
        // is running.
        TouchEventCallback callback = m_touchEventCallback;
        callback(this, type);
    }
}

bool Widget::onTouchBegan(Touch* touch, Event*)
{
    RefPtr<Widget> keep(this);
    Vec2 location = touch->getLocation();
    if (!m_enabled || !isAncestorsVisible() || !hitTest(location) || !isInsideScrollViewsAbove(location))
        return false;
    m_touchBeganPosition = location;
    m_touchMovePosition = location;
    setHighlighted(true);
    sendTouchEvent(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*)
{
    RefPtr<Widget> keep(this);
    Vec2 location = touch->getLocation();
    m_touchMovePosition = location;
    // Worked out afresh on each move: sliding off drops the highlight, and sliding back on
    // restores it along with the chance of a click.
    setHighlighted(m_enabled && hitTest(location) && isInsideScrollViewsAbove(location));
    sendTouchEvent(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*)
{
    // Callbacks may release the widget, and members are still read after sendTouchEvent has let go
    // of its own reference.
    RefPtr<Widget> keep(this);
    m_touchEndPosition = touch->getLocation();
    // Read before the next line clears it. The end point is stored but not hit-tested, so the last
    // highlight change decides.
    bool inside = m_highlighted;
    setHighlighted(false);
    if (!inside) {
        sendTouchEvent(TouchEventType::CANCELED);
        return;
    }
    sendTouchEvent(TouchEventType::ENDED);
    onReleasedInside();
    if (m_clickCallback) {
        ClickCallback callback = m_clickCallback;
        callback(this);
    }
}

void Widget::onTouchCancelled(Touch* touch, Event*)
{
    RefPtr<Widget> keep(this);
    m_touchEndPosition = touch->getLocation();
    setHighlighted(false);
    sendTouchEvent(TouchEventType::CANCELED);
}

void Widget::ignoreContentAdaptWithSize(bool ignore)
{
    m_ignoreSize = ignore;
}

void Widget::describe(DumpLine& line) const
{
    Node::describe(line);
    // Only departures from the defaults are written, so a fresh widget adds nothing to the node's
    // line.
    if (m_touchEnabled)
        line.add("touch", true);
    if (!m_swallowTouches)
        line.add("swallow", false);
    if (!m_enabled)
        line.add("enabled", false);
    if (!m_bright)
        line.add("bright", false);
    if (m_highlighted)
        line.add("highlighted", true);
}

} // namespace engine::ui
