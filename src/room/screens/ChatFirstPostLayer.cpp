/*
 * Waits over the chat input for the first touch, then opens the caution popup and removes itself.
 * onTouchBegan returns false on each path, so the touch also goes on to what lies below.
 */
#include "room/screens/ChatFirstPostLayer.h"

#include "data/UserData.h"
#include "room/screens/ChatFirstPostPopup.h"
#include "ui/MyScene.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"

ChatFirstPostLayer* ChatFirstPostLayer::create(const engine::Size& size, std::function<void()> callback)
{
    // Null is a normal result here, so the caller has to check before adding the layer.
    if (UserData::getInstance()->getDisplayedChatWarning())
        return nullptr;
    auto* layer = new ChatFirstPostLayer();
    return engine::autoreleaseIfInitialised(layer, layer->init(size, std::move(callback)));
}

bool ChatFirstPostLayer::init(const engine::Size& size, std::function<void()> callback)
{
    if (!Node::init())
        return false;
    m_callback = std::move(callback);
    setContentSize(size);
    setAnchorPoint({ 0.5f, 0.5f });
    enableTouch(this, this, false);
    return true;
}

bool ChatFirstPostLayer::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    if (!isTouch(touch, event))
        return false;
    // Removal from the parent may drop the last other reference while this method is still
    // running.
    const engine::RefPtr<ChatFirstPostLayer> keep(this);
    engine::Director* director = engine::Director::getInstance();
    if (MyScene* popup = ChatFirstPostPopup::scene(nullptr, m_callback))
        director->pushScene(popup);
    removeFromParentAndCleanup(true);
    return false;
}
