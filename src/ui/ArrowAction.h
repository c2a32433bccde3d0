#pragma once

// A small arrow that keeps nudging 3 points back and forth in its direction
// (page arrows, scroll hints); with a callback it is a button.
//
// Threads: main thread only.

#include "ui/TouchNode.h"

#include "engine/Node.h"

#include <cstdint>
#include <string>

namespace engine {
class Sprite;
}

class ArrowAction final : public engine::Node {
public:
    enum Direction : std::uint8_t { Right = 0, Left = 1, Up = 2 };

    // Without a callback the arrow does not react to touches. Another
    // direction value gives a still arrow.
    static ArrowAction* create(
        std::uint8_t direction, const TouchNode::Callback& callback, const std::string& image, float scale);
    // At the usual scale of 0.5.
    static ArrowAction* createRegularSize(
        std::uint8_t direction, const TouchNode::Callback& callback, const std::string& image);

    // Nothing without a touch node.
    void setTouchEnable(bool enabled);

    TouchNode* getTouchNode() const { return m_touchNode; }
    void setTouchNode(TouchNode* touchNode) { m_touchNode = touchNode; }
    engine::Sprite* getArrow() const { return m_arrow; }

private:
    ArrowAction() = default;
    using Node::init;
    bool init(std::uint8_t direction, const TouchNode::Callback& callback, const std::string& image, float scale);
    const char* getDumpKind() const override { return "ArrowAction"; }

    engine::Sprite* m_arrow { nullptr };
    TouchNode* m_touchNode { nullptr };
};
