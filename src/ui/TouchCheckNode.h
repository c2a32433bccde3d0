#pragma once

// The layer of the scene-wide tap debounce: it claims every touch that
// begins on it and, while its owner makes it swallow, eats them.
//
// Threads: main thread only.

#include "engine/Layer.h"
#include "ui/TouchSimple.h"

class TouchCheckNode final : public engine::Layer, public TouchSimple {
public:
    // Registers on the given node's dispatcher, not swallowing.
    static TouchCheckNode* create(engine::Node* dispatcherNode);
    static TouchCheckNode* create() { return create(nullptr); }

    bool isInside() const { return m_inside; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

protected:
    const char* getDumpKind() const override { return "TouchCheckNode"; }

private:
    TouchCheckNode() = default;
    using Layer::init;
    bool init(engine::Node* dispatcherNode);
    bool contains(const engine::Vec2& location, bool scaled) const;

    bool m_inside { false };
};
