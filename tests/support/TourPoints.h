#pragma once

// Where a tour's pointers and lifted nodes stand, as the tour tests read
// them, and a touch away from every button.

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

// A tap at world (20, 20), away from every button, as touch 7.
inline void touchAside()
{
    engine::View* view = engine::Director::getInstance()->getView();
    const engine::Vec2 at = view->convertWorldToScreen({ 20, 20 });
    view->handleTouchBegan(7, at);
    view->handleTouchEnded(7, at);
}

} // namespace support
