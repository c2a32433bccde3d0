#pragma once

// Blocks touches to whatever lies beneath it (a popup's backdrop) while it
// is enabled and shown.
//
// Threads: main thread only.

#include "engine/Node.h"
#include "ui/TouchSimple.h"

class ModalLayer final : public engine::Node, public TouchSimple {
public:
    // The owner's size.
    static ModalLayer* create(engine::Node* owner);
    static ModalLayer* create(engine::Node* owner, const engine::Size& size);

    // Shows and listens, or hides and stops listening; nothing when the state
    // does not change.
    void setEnable(bool enable, bool swallow);
    bool isEnable() const { return m_enabled; }

    bool isTouch(engine::Touch* touch, engine::Event* event) override;

protected:
    const char* getDumpKind() const override { return "ModalLayer"; }

private:
    ModalLayer() = default;
    using Node::init;
    bool init(engine::Node* owner, const engine::Size& size);

    engine::Node* m_owner { nullptr };
    bool m_enabled { false };
};
