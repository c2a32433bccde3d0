#include "ui/TouchNode.h"

#include "engine/Touch.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <cmath>

namespace {

// On a copy: a callback may replace itself or remove its node.
void call(const TouchNode::Callback& callback, engine::Ref* retRef)
{
    if (!callback)
        return;
    TouchNode::Callback copy = callback;
    copy(retRef);
}

} // namespace

TouchNode* TouchNode::create(engine::Node* target, const engine::Size& size, const Callback& single,
    const Callback& longPress, const Callback& doubleTap, const Callback& began, const Callback& ended,
    const Callback& cancel, TouchSe se)
{
    auto* node = new TouchNode();
    return engine::autoreleaseIfInitialised(
        node, node->init(target, size, single, longPress, doubleTap, began, ended, cancel, se));
}

TouchNode* TouchNode::addTouchNode(engine::Node* target, const Callback& single, const Callback& longPress,
    const Callback& doubleTap, const Callback& began, const Callback& ended, const Callback& cancel, TouchSe se)
{
    return create(target, engine::Size::ZERO, single, longPress, doubleTap, began, ended, cancel, se);
}

TouchNode* TouchNode::create(const Callback& single, const Callback& longPress, const Callback& doubleTap,
    const Callback& began, const Callback& ended, const Callback& cancel, TouchSe se)
{
    return create(nullptr, engine::Size::ZERO, single, longPress, doubleTap, began, ended, cancel, se);
}

TouchNode* TouchNode::create(const engine::Size& size, const Callback& single, const Callback& longPress,
    const Callback& doubleTap, const Callback& began, const Callback& ended, const Callback& cancel, TouchSe se)
{
    return create(nullptr, size, single, longPress, doubleTap, began, ended, cancel, se);
}

bool TouchNode::init(engine::Node* target, const engine::Size& size, const Callback& single,
    const Callback& longPress, const Callback& doubleTap, const Callback& began, const Callback& ended,
    const Callback& cancel, TouchSe se)
{
    if (!Node::init())
        return false;
    Init(this);
    if (target) {
        setTargetNode(target);
        target->addChild(this);
        enableTouch(this, target, false);
    } else {
        setContentSize(size);
        enableTouch(this, this, false);
    }
    m_singleCallback = single;
    m_longCallback = longPress;
    m_doubleCallback = doubleTap;
    m_beganCallback = began;
    m_endedCallback = ended;
    m_cancelCallback = cancel;
    if (!doubleTap)
        setDoubleTouchWait(0);
    if (!longPress)
        setLongTouchTime(0);
    setTouchSe(se);
    setName(kName);
    return true;
}

void TouchNode::setTargetNode(engine::Node* target)
{
    if (!target)
        return;
    const engine::Size& size = target->getContentSize();
    setAnchorPoint({ 0.5f, 0.5f });
    setPosition(size.width / 2, size.height / 2);
    m_target = target;
    if (!m_retRef)
        m_retRef = target;
    m_savedScaleX = target->getScaleX();
    m_savedScaleY = target->getScaleY();
    m_releaseZOrder = target->getLocalZOrder();
    setContentSize(size);
    setScale(target->getScaleX(), target->getScaleY());
}

void TouchNode::setParent(engine::Node* parent)
{
    Node::setParent(parent);
    if (parent && !m_target)
        setTargetNode(parent);
}

void TouchNode::setEnabled(bool enabled)
{
    TouchComplex::setEnabled(enabled);
    if (!enabled && m_pressed)
        resetScale();
}

void TouchNode::setScaleFlg(bool scale, std::int32_t zOrder, float factor)
{
    m_scaleFlg = scale;
    if (zOrder != 0) {
        m_pressZOrder = zOrder;
        m_zOrderFlg = true;
        if (m_target && !m_pressed)
            m_releaseZOrder = m_target->getLocalZOrder();
    }
    if (factor != 0) {
        m_pressScaleX = factor;
        m_pressScaleY = factor;
    }
}

void TouchNode::resetScale()
{
    if (!m_target)
        return;
    if (m_scaleFlg)
        m_target->setScale(m_savedScaleX, m_savedScaleY);
    if (m_zOrderFlg && m_target->getLocalZOrder() != m_releaseZOrder)
        m_target->setLocalZOrder(m_releaseZOrder);
    m_pressed = false;
}

void TouchNode::touchCancell()
{
    if (m_inBegan)
        m_refused = true;
    onTouchCancelled(nullptr, nullptr);
}

void TouchNode::setTouchSe(TouchSe se) { m_touchSound = TouchSePlayer::getTouchSePath(se); }

void TouchNode::setLongTouchCallback(const Callback& callback)
{
    m_longCallback = callback;
    setLongTouchTime(kDefaultLongPressTime);
}

void TouchNode::setDoubleTouchCallback(const Callback& callback)
{
    m_doubleCallback = callback;
    setDoubleTouchWait(kDefaultDoubleTapWait);
}

engine::Rect TouchNode::nodeRect(const engine::Vec2& centre, float scaleX, float scaleY) const
{
    const float width = getContentSize().width * std::fabs(scaleX);
    const float height = getContentSize().height * std::fabs(scaleY);
    return { centre.x - width / 2, centre.y - height / 2, width, height };
}

engine::Rect TouchNode::rangeRect() const
{
    const engine::Node& range = *m_effectiveRangeNode;
    const float width = range.getContentSize().width * std::fabs(range.getScaleX());
    const float height = range.getContentSize().height * std::fabs(range.getScaleY());
    const engine::Vec2 anchor = range.convertToWorldSpace(range.getAnchorPointInPoints());
    return { anchor.x - range.getAnchorPoint().x * width, anchor.y - range.getAnchorPoint().y * height, width, height };
}

bool TouchNode::beginsInRange(const engine::Vec2& location) const
{
    if (m_effectiveRangeNode) {
        const engine::Rect rect = rangeRect();
        if (!rect.containsPoint(location))
            return false;
        if (m_exclusionFlg) {
            const engine::Rect exclusion(rect.origin + m_exclusionRect.origin, m_exclusionRect.size);
            if (exclusion.containsPoint(location))
                return false;
        }
        return true;
    }
    return !m_touchAreaFlg || m_touchArea.containsPoint(location);
}

void TouchNode::press()
{
    if (!m_pressed) {
        m_savedScaleX = m_target->getScaleX();
        m_savedScaleY = m_target->getScaleY();
        m_releaseZOrder = m_target->getLocalZOrder();
        m_pressed = true;
    }
    m_target->setScale(m_savedScaleX * m_pressScaleX, m_savedScaleY * m_pressScaleY);
    if (m_zOrderFlg)
        m_target->setLocalZOrder(m_pressZOrder);
}

bool TouchNode::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    if (!m_target || !m_target->isVisible() || !m_retRef)
        return false;
    const engine::Vec2 location = touch->getLocation();
    m_pos = location;
    if (!beginsInRange(location))
        return false;
    m_pressCentre = convertToWorldSpace(getAnchorPointInPoints());
    // The target as drawn: its scale times its ancestors', so a target under a
    // popup that is still scaling open is as small as it looks and the
    // buttons of that popup do not all cover its centre.
    float scaleX = 1;
    float scaleY = 1;
    for (const engine::Node* node = m_target; node; node = node->getParent()) {
        scaleX *= node->getScaleX();
        scaleY *= node->getScaleY();
    }
    // Half-open: buttons that share an edge (rows of thumbnails a thumbnail
    // apart) would otherwise both begin on a touch that lands on it, and
    // neither swallows, so one tap would fire both.
    const engine::Rect rect = nodeRect(m_pressCentre, scaleX, scaleY);
    if (location.x < rect.getMinX() || location.x >= rect.getMaxX() || location.y < rect.getMinY()
        || location.y >= rect.getMaxY())
        return false;
    if (m_scaleFlg)
        press();
    m_inBegan = true;
    m_refused = false;
    call(m_beganCallback, m_retRef);
    m_inBegan = false;
    // The began hook cancelled: the touch is not taken at all.
    if (m_refused)
        return false;
    return TouchComplex::onTouchBegan(touch, event);
}

bool TouchNode::stillOnNode(engine::Touch* touch, engine::Event* event)
{
    m_pos = touch->getLocation();
    if (!isTouching())
        return false;
    if (nodeRect(m_pressCentre, 1, 1).containsPoint(m_pos))
        return true;
    onTouchCancelled(touch, event);
    return false;
}

void TouchNode::onTouchMoved(engine::Touch* touch, engine::Event* event)
{
    if (!stillOnNode(touch, event))
        return;
    // Only leaving the range counts here: the exclusion refuses a touch
    // that begins in it, not one that passes over it.
    if (m_effectiveRangeNode && !rangeRect().containsPoint(m_pos))
        onTouchCancelled(touch, event);
    call(moveCallback, m_retRef);
    TouchComplex::onTouchMoved(touch, event);
}

void TouchNode::onTouchEnded(engine::Touch* touch, engine::Event* event)
{
    call(m_endedCallback, m_retRef);
    if (!stillOnNode(touch, event))
        return;
    if (m_scaleFlg)
        runAction(engine::Sequence::create(engine::DelayTime::create(0), engine::CallFunc::create([this] {
            if (m_pressed)
                resetScale();
        })));
    TouchComplex::onTouchEnded(touch, event);
}

void TouchNode::onTouchCancelled(engine::Touch* touch, engine::Event* event)
{
    call(m_cancelCallback, m_retRef);
    if (touch)
        m_pos = touch->getLocation();
    if (m_pressed)
        resetScale();
    TouchComplex::onTouchCancelled(touch, event);
}

void TouchNode::fire(engine::Touch* touch, bool hasCallback, const std::function<void()>& invoke)
{
    if (!isVisible())
        onTouchCancelled(touch, nullptr);
    if (touch)
        m_pos = touch->getLocation();
    if (!hasCallback)
        return;
    TouchSePlayer::playSe(m_touchSound);
    invoke();
}

void TouchNode::onTouchSingle(engine::Touch* touch, engine::Event*)
{
    fire(touch, bool(m_singleCallback), [this] { call(m_singleCallback, m_retRef); });
}

void TouchNode::onTouchLong(engine::Touch* touch, engine::Event*)
{
    fire(touch, bool(m_longCallback), [this] { call(m_longCallback, m_retRef); });
}

void TouchNode::onTouchDouble(engine::Touch* touch, engine::Event*)
{
    fire(touch, bool(m_doubleCallback), [this] { call(m_doubleCallback, m_retRef); });
}

void TouchNode::onFlick(engine::Touch* touch, engine::Event*, std::int16_t direction)
{
    fire(touch, bool(flickCallback), [this, direction] {
        FlickCallback copy = flickCallback;
        copy(m_retRef, direction);
    });
}
