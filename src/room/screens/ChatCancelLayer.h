#pragma once

// The full-screen touch catcher under an open chat balloon: a touch that
// begins outside the denial rectangle (the balloon) is swallowed, and when
// it ends the listener hears onCancelTouch, wherever it ended.
//
// Threads: main thread only.

#include "ui/TouchSimple.h"

#include "engine/Geometry.h"
#include "engine/Node.h"

class ChatCancelLayerListener {
public:
    virtual ~ChatCancelLayerListener() = default;
    virtual void onCancelTouch() { }
};

class ChatCancelLayer final : public engine::Node, public TouchSimple {
public:
    // The node (the owner screen) supplies the touch dispatcher; without it
    // the layer takes no touches.
    static ChatCancelLayer* create(ChatCancelLayerListener* listener, engine::Node* node);

    // In world coordinates.
    void setDenialRect(const engine::Rect& rect) { m_denialRect = rect; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    // It listens only while it is on the stage: the owner keeps it between
    // balloons, and off the stage it would still take every touch.
    void onEnter() override;
    void onExit() override;

private:
    ChatCancelLayer() = default;
    using Node::init;
    bool init(ChatCancelLayerListener* listener, engine::Node* node);
    const char* getDumpKind() const override { return "ChatCancelLayer"; }

    ChatCancelLayerListener* m_listener { nullptr };
    engine::Node* m_dispatcher { nullptr };
    engine::Rect m_denialRect;
};
