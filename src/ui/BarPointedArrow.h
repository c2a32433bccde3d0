#pragma once

// The pulsing red arrow of the tutorials, turned so that it always points
// at its point (the picture points down unturned).
//
// Threads: main thread only.

#include "ui/BarPointedBase.h"

#include "engine/Sprite.h"

class BarPointedArrowAnim final : public engine::Sprite {
public:
    static constexpr const char* kImage = "Parts/General/ArrowRed.png";

    // Grows to 1.05 over 1 s and back over 1 s, for ever.
    static BarPointedArrowAnim* create();

private:
    BarPointedArrowAnim() = default;
    using Sprite::init;
    bool initArrow();
    const char* getDumpKind() const override { return "BarPointedArrowAnim"; }
};

class BarPointedArrow final : public BarPointedBase {
public:
    static BarPointedArrow* create(float angle, float distance);

    // Shows itself, waits 0.3 s, moves to the target, hides, waits 0.2 s and
    // jumps back.
    void moveAction(const engine::Vec2& target, float duration) override;
    using BarPointedBase::moveAction;
    void setAnimState(float angle, float distance, float unused) override;

private:
    BarPointedArrow() = default;
    engine::Node* createAnim() override { return BarPointedArrowAnim::create(); }
    const char* getDumpKind() const override { return "BarPointedArrow"; }
};
