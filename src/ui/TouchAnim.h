#pragma once

// The prompt to touch anywhere: a looping "touch" animation that takes the
// first touch that begins anywhere on the screen, stops listening and reports
// it once. Result screens wait on it. Callers place the node.
//
// Threads: main thread only.

#include "anim/AnimListener.h"
#include "engine/Node.h"
#include "ui/TouchSimple.h"

#include <functional>

namespace anim {
class AnimNode;
}

class TouchAnim final : public engine::Node, public anim::AnimListener, public TouchSimple {
public:
    static constexpr const char* kFile = "Touch/Touch.sam";
    static constexpr const char* kSection = "touch";

    using Callback = std::function<void(engine::Ref* sender)>;

    // Null without a callback. A missing animation file still gives a node
    // that waits for the touch: the screen behind it must not get stuck.
    static TouchAnim* create(const Callback& callback);

    // Null when the animation file could not be loaded.
    anim::AnimNode* getAnim() const { return m_anim; }

    void onAnimSectionEnd(int id, const std::string& label) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

private:
    TouchAnim() = default;
    using Node::init;
    bool init(const Callback& callback);
    const char* getDumpKind() const override { return "TouchAnim"; }

    anim::AnimNode* m_anim { nullptr };
    Callback m_callback;
};
