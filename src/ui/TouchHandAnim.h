#pragma once

// A pointing hand that taps in place: "hand_start" once, then "hand_repeat"
// for ever, until the caller plays "hand_end" on getAnim; the hand hides when
// that ends.
//
// Threads: main thread only.

#include "anim/AnimListener.h"
#include "engine/Node.h"

namespace anim {
class AnimNode;
}

class TouchHandAnim : public engine::Node, public anim::AnimListener {
public:
    static constexpr const char* kFile = "Hand/Hand.sam";

    // Null when the animation file cannot be loaded.
    static TouchHandAnim* create();

    virtual anim::AnimNode* getAnim() const { return m_anim; }

    void onAnimSectionEnd(int id, const std::string& label) override;

protected:
    TouchHandAnim() = default;
    bool init() override;
    const char* getDumpKind() const override { return "TouchHandAnim"; }

private:
    anim::AnimNode* m_anim { nullptr };
};
