#pragma once

// The animated hand of the tutorials: taps in place, or drags towards a
// target, fading out or not. Mirrored when it points from the left half of
// the compass.
//
// Threads: main thread only.

#include "ui/AnimBase.h"
#include "ui/BarPointedBase.h"

class BarPointedFingerAnim final : public AnimBase {
public:
    static constexpr const char* kFile = "Hand/Hand.sam";
    static constexpr const char* kStartRepeat = "hand_start_repeat";

    // Plays the start, then the repeat for ever. nullptr without its file.
    static BarPointedFingerAnim* create();

private:
    BarPointedFingerAnim() = default;
    using AnimBase::init;
    bool initHand();
    const char* getDumpKind() const override { return "BarPointedFingerAnim"; }
};

class BarPointedFinger final : public BarPointedBase {
public:
    // The turn of the picture away from the angle.
    static constexpr int kTurn = 231;

    static BarPointedFinger* create(float angle, float distance);

    void playAnim();
    void playAnimStart();
    void playAnimEnd();
    void stopAnim();

    // Hidden first; each round: shown, the drag's start, 1 s, the drag's
    // repeat while moving to the target, 0.2 s, the drag's end, 0.8 s,
    // hidden and back.
    void moveAction(const engine::Vec2& target, float duration) override;
    using BarPointedBase::moveAction;
    // Hidden first; each round: shown at full opacity, the drag's start, 1 s,
    // then moving (easing out at 1.2) while fading (easing in at 2) over the
    // duration, 0.3 s, hidden and back.
    void moveActionFadeOut(const engine::Vec2& target, float duration);
    void setAnimState(float angle, float distance, float unused) override;

    BarPointedFingerAnim* getHand() const { return m_hand; }

private:
    BarPointedFinger() = default;
    engine::Node* createAnim() override;
    void play(const char* motion, AnimBase::RepeatType repeat);
    const char* getDumpKind() const override { return "BarPointedFinger"; }

    BarPointedFingerAnim* m_hand { nullptr }; // the picture, when its file loads
};
