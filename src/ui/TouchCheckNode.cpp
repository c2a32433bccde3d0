#include "ui/TouchCheckNode.h"

#include "engine/Touch.h"

#include <cmath>

TouchCheckNode* TouchCheckNode::create(engine::Node* dispatcherNode)
{
    auto* node = new TouchCheckNode();
    return engine::autoreleaseIfInitialised(node, node->init(dispatcherNode));
}

bool TouchCheckNode::init(engine::Node* dispatcherNode)
{
    if (!Layer::init())
        return false;
    enableTouch(this, dispatcherNode ? dispatcherNode : this, false);
    return true;
}

bool TouchCheckNode::contains(const engine::Vec2& location, bool scaled) const
{
    const engine::Vec2 centre = convertToWorldSpace(getAnchorPointInPoints());
    const float width = getContentSize().width * (scaled ? std::fabs(getScaleX()) : 1);
    const float height = getContentSize().height * (scaled ? std::fabs(getScaleY()) : 1);
    return engine::Rect(centre.x - width / 2, centre.y - height / 2, width, height).containsPoint(location);
}

bool TouchCheckNode::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    m_inside = contains(touch->getLocation(), true);
    return m_inside;
}

void TouchCheckNode::onTouchMoved(engine::Touch* touch, engine::Event*) { m_inside = contains(touch->getLocation(), false); }

void TouchCheckNode::onTouchEnded(engine::Touch*, engine::Event*) { }

void TouchCheckNode::onTouchCancelled(engine::Touch*, engine::Event*) { m_inside = false; }
