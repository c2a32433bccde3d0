/*
 * Brackets the children's drawing between two custom commands, one that switches the scissor test
 * on and one that switches it off.
 */
#include "ui/ClippingLayer.h"

#include "engine/RenderState.h"

ClippingLayer* ClippingLayer::create()
{
    auto* layer = new ClippingLayer();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

void ClippingLayer::visit()
{
    // Leaving before either command is added keeps the on and off commands paired.
    if (!isVisible())
        return;
    engine::RenderState* state = engine::RenderState::getInstance();
    state->pushMatrix();
    state->loadMatrix(getNodeToWorldTransform());
    // Both commands carry this node's global z order, so a child drawn at another order does not
    // fall between them.
    state->addCustomCommand([this] { onBeforeVisit(); }, getGlobalZOrder());
    Node::visit();
    state->addCustomCommand([this] { onAfterVisit(); }, getGlobalZOrder());
    state->popMatrix();
}

void ClippingLayer::onBeforeVisit()
{
    const engine::Vec2 origin = convertToWorldSpace(engine::Vec2::ZERO);
    const engine::Size& size = getContentSize();
    engine::RenderState* state = engine::RenderState::getInstance();
    state->setScissorEnabled(true);
    state->setScissorInPoints(origin.x, origin.y, size.width, size.height);
}

void ClippingLayer::onAfterVisit() { engine::RenderState::getInstance()->setScissorEnabled(false); }
