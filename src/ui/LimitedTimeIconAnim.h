#pragma once

// The limited-time icon, looping for ever.
//
// Threads: main thread only.

#include "ui/AnimBase.h"

class LimitedTimeIconAnim final : public AnimBase {
public:
    static constexpr const char* kFile = "LimitedTimeIcon/LimitedTimeIcon.sam";

    static LimitedTimeIconAnim* create();

    bool init() override;

private:
    LimitedTimeIconAnim() = default;
    using AnimBase::init;
    const char* getDumpKind() const override { return "LimitedTimeIconAnim"; }
};
