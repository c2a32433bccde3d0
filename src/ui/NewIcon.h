#pragma once

// The mark on new things: an opening once, then a loop for ever.
//
// Threads: main thread only.

#include "ui/AnimBase.h"

#include <cstdint>

class NewIcon final : public AnimBase {
public:
    static constexpr const char* kFile = "NewIcon/NewIcon.sam";
    // 0 opens and then loops; 1 and 2 loop only.
    enum AnimType : std::uint8_t { OpenAndLoop = 0, LoopOnly = 1, LoopOnlyToo = 2 };

    static NewIcon* create(float scale, AnimType type);

private:
    NewIcon() = default;
    using AnimBase::init;
    bool init(float scale, AnimType type);
    const char* getDumpKind() const override { return "NewIcon"; }
};
