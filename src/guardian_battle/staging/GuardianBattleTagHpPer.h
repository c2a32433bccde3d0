#pragma once

// A group's HP in per cent over its three digit sprites: yellow digits, red
// below 26 per cent; a digit the value does not have shows the sprite's own
// image.
//
// Threads: main thread only.

#include "ui/AnimBase.h"

#include <cstdint>

class GuardianBattleTagHpPer final : public AnimBase {
public:
    static GuardianBattleTagHpPer* create(float scale);
    // Held within 0 to 100.
    void setPer(std::int8_t percent);

private:
    GuardianBattleTagHpPer() = default;
    using AnimBase::init;
    const char* getDumpKind() const override { return "GuardianBattleTagHpPer"; }
};
