#pragma once

// The level-up and grade-up banner over the battle's result: "combo_lvup"
// plays the level-up and rests on it, "combo_gradeup" the same for a grade;
// its fireworks and ripples are the shared flash pictures.
//
// Threads: main thread only.

#include "ui/AnimBase.h"

class LvUpAnim final : public AnimBase {
public:
    static constexpr const char* kFile = "LvUp/LvUp.sam";
    static constexpr const char* kLvUp = "lvup";
    static constexpr const char* kLvUpStop = "lvup_stop";
    static constexpr const char* kGradeUp = "gradeup";
    static constexpr const char* kGradeUpStop = "gradeup_stop";
    static constexpr const char* kComboLvUp = "combo_lvup";
    static constexpr const char* kComboGradeUp = "combo_gradeup";

    // Null when the animation cannot be loaded.
    static LvUpAnim* create(float scale);

private:
    LvUpAnim() = default;
    using AnimBase::init;
    bool init(float scale);
    const char* getDumpKind() const override { return "LvUpAnim"; }
};
