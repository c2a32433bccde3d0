#pragma once

// The invisible layer over the chat input until the player has read the chat
// caution: a touch that begins on it pushes the caution popup (with the
// callback) and removes the layer. It does not swallow the touch. None is
// made once the caution was read.
//
// Threads: main thread only.

#include "ui/TouchSimple.h"

#include "engine/Node.h"

#include <functional>

class ChatFirstPostLayer final : public engine::Node, public TouchSimple {
public:
    // Null when the player has read the caution.
    static ChatFirstPostLayer* create(const engine::Size& size, std::function<void()> callback);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

private:
    ChatFirstPostLayer() = default;
    using Node::init;
    bool init(const engine::Size& size, std::function<void()> callback);
    const char* getDumpKind() const override { return "ChatFirstPostLayer"; }

    std::function<void()> m_callback;
};
