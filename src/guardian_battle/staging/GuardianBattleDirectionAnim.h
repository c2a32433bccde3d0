#pragma once

// The banner over the battle: "start" as it opens, and at its end "timeup"
// when the count ran out, then the outcome ("win", "gameover", "drow"). The
// caller plays the sections and removes the banner.
//
// Threads: main thread only.

#include "ui/AnimBase.h"

class GuardianBattleDirectionAnim final : public AnimBase {
public:
    static constexpr const char* kFile = "GuardianBattle/DirectionGuardian/DirectionGuardian.sam";
    static constexpr const char* kStart = "start";
    static constexpr const char* kTimeUp = "timeup";
    static constexpr const char* kWin = "win";
    static constexpr const char* kDraw = "drow";
    static constexpr const char* kGameOver = "gameover";

    // Null when the animation cannot be loaded; without a listener the banner
    // hears its own section ends.
    static GuardianBattleDirectionAnim* create(float scale, int id, anim::AnimListener* listener);

private:
    GuardianBattleDirectionAnim() = default;
    using AnimBase::init;
    const char* getDumpKind() const override { return "GuardianBattleDirectionAnim"; }
};
