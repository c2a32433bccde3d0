#pragma once

// The marker at the spot the player's avatar walks to in a room. It shows
// nothing until playAnim; then "MovePointer_start" and "MovePointer_Repeat"
// for ever, until stopAnim hides and pauses it.
//
// Threads: main thread only.

#include "anim/AnimListener.h"
#include "engine/Node.h"

namespace anim {
class AnimNode;
}

class TouchMovePointerAnim : public engine::Node, public anim::AnimListener {
public:
    static constexpr const char* kFile = "MovePointer/MovePointer.sam";

    // Null when the animation file cannot be loaded.
    static TouchMovePointerAnim* create();

    void playAnim();
    void stopAnim();
    anim::AnimNode* getAnim() const { return m_anim; }

    void onAnimSectionEnd(int id, const std::string& label) override;

protected:
    TouchMovePointerAnim() = default;
    bool init() override;
    // Where a subclass puts its own pictures on the marker.
    virtual void replaceSprite() { }
    const char* getDumpKind() const override { return "TouchMovePointerAnim"; }

private:
    anim::AnimNode* m_anim { nullptr };
};
