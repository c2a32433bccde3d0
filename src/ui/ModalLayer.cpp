/*
 * Makes a layer that starts disabled and takes its touch handling from TouchSimple. setEnable
 * keeps visibility, listening and m_enabled in step.
 */
#include "ui/ModalLayer.h"

#include "engine/Director.h"

ModalLayer* ModalLayer::create(engine::Node* owner)
{
    return owner ? create(owner, owner->getContentSize()) : nullptr;
}

ModalLayer* ModalLayer::create(engine::Node* owner, const engine::Size& size)
{
    auto* layer = new ModalLayer();
    return engine::autoreleaseIfInitialised(layer, layer->init(owner, size));
}

bool ModalLayer::init(engine::Node* owner, const engine::Size& size)
{
    if (!owner || !Node::init())
        return false;
    m_enabled = false;
    m_owner = owner;
    setContentSize(size);
    // With the centre anchor set below, the lower left corner lands on the visible origin: a 640
    // by 960 layer at origin (0, 0) is placed at (320, 480).
    setPosition(engine::Vec2(size.width / 2, size.height / 2) + engine::Director::getInstance()->getVisibleOrigin());
    setAnchorPoint({ 0.5f, 0.5f });
    return true;
}

void ModalLayer::setEnable(bool enable, bool swallow)
{
    // The swallow choice is ignored here too, so changing it alone takes a disable first.
    if (enable == m_enabled)
        return;
    setVisible(enable);
    if (enable)
        enableTouch(this, m_owner, swallow);
    else
        disableTouch();
    m_enabled = enable;
}

bool ModalLayer::isTouch(engine::Touch* touch, engine::Event* event)
{
    return isVisible() && TouchSimple::isTouch(touch, event);
}
