/*
 * Covers the visible screen and turns an accepted touch into one onCancelTouch call. Touch
 * registration follows the stage: onEnter enables it through the stored node and onExit takes it
 * back, so the same layer can be removed and added again.
 */
#include "room/screens/ChatCancelLayer.h"

#include "engine/Director.h"
#include "engine/Touch.h"

ChatCancelLayer* ChatCancelLayer::create(ChatCancelLayerListener* listener, engine::Node* node)
{
    auto* layer = new ChatCancelLayer();
    return engine::autoreleaseIfInitialised(layer, layer->init(listener, node));
}

bool ChatCancelLayer::init(ChatCancelLayerListener* listener, engine::Node* node)
{
    if (!Node::init())
        return false;
    m_listener = listener;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    setContentSize(visible);
    setAnchorPoint({ 0.5f, 0.5f });
    setPosition(director->getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2));
    m_dispatcher = node;
    return true;
}

void ChatCancelLayer::onEnter()
{
    Node::onEnter();
    if (m_dispatcher)
        enableTouch(this, m_dispatcher, true);
}

void ChatCancelLayer::onExit()
{
    disableTouch();
    Node::onExit();
}

bool ChatCancelLayer::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    // A refused touch gets no onTouchEnded, so a tap inside the rectangle cannot cancel the
    // balloon and stays available to other listeners.
    if (m_denialRect.containsPoint(touch->getLocation()))
        return false;
    return isTouch(touch, event);
}

void ChatCancelLayer::onTouchEnded(engine::Touch*, engine::Event*)
{
    if (m_listener)
        m_listener->onCancelTouch();
}
