#pragma once

// The stage map's two animated buttons: the cooperation emblem, which
// flashes at set-up and then every 2 s whether or not the flash before has
// ended, and the event button, which waits in a loop until its delay has
// passed and then waits, sways and jumps for ever. Callers place them and
// put their touch nodes on them.
//
// Threads: main thread only.

#include "ui/AnimBase.h"

class CooperationButtonAnim final : public AnimBase {
public:
    static constexpr const char* kFile = "Cooperation/Cooperation.sam";
    static constexpr const char* kLight = "cooperation_light";
    static constexpr float kInterval = 2.0f;

    static CooperationButtonAnim* create();
    void playAnim();

private:
    CooperationButtonAnim() = default;
    using AnimBase::init;
    bool init();
    const char* getDumpKind() const override { return "CooperationButtonAnim"; }
};

class EventButtonAnim final : public AnimBase {
public:
    static constexpr const char* kFile = "EventButton/EventButton.sam";
    static constexpr const char* kWait = "EventButtonWait";
    static constexpr const char* kSway = "EventButtonSway";
    static constexpr const char* kJump = "EventButtonJumpStar";
    static constexpr const char* kCombo = "combo_start";

    static EventButtonAnim* create();
    void playAnim();
    void playAnimDelay(float delay);

private:
    EventButtonAnim() = default;
    using AnimBase::init;
    bool init();
    const char* getDumpKind() const override { return "EventButtonAnim"; }
};
