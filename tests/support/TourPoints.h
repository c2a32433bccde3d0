#pragma once

// Where a tour's pointers and lifted nodes stand, as the tour tests read
// them, a node's rectangle in the world, and a touch away from every button.

#include "ui/BubbleNodeLayer.h"

#include "engine/Director.h"
#include "engine/Node.h"

namespace support {

// Lifted above the tour's dimming.
inline bool floated(const engine::Node* node)
{
    return node && node->getGlobalZOrder() >= BubbleNodeLayer::kFloatZ;
}

// A pointer's point in the world.
inline engine::Vec2 pointOf(const engine::Node* pointer)
{
    return pointer->getParent()->convertToWorldSpace(pointer->getPosition());
}

inline engine::Vec2 centreOf(const engine::Node* node)
{
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

// The node's content rectangle in world points (no rotation).
inline engine::Rect worldRectOf(const engine::Node* node)
{
    const engine::Vec2 low = node->convertToWorldSpace(engine::Vec2::ZERO);
    const engine::Vec2 high
        = node->convertToWorldSpace(engine::Vec2(node->getContentSize().width, node->getContentSize().height));
    return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

// A tap at world (20, 20), away from every button, as touch 7.
inline void touchAside()
{
    engine::View* view = engine::Director::getInstance()->getView();
    const engine::Vec2 at = view->convertWorldToScreen({ 20, 20 });
    view->handleTouchBegan(7, at);
    view->handleTouchEnded(7, at);
}

} // namespace support
