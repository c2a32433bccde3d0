#pragma once

// An ailment of a quest battle. Built so far: the occurred-effect kind of a
// server ailment kind.
//
// Threads: main thread only.

#include "battle/engine/BattleOccurredEffectBase.h"

#include <cstdint>

class BattleAilment final {
public:
    // Poison, paralysis, darkness and slow (the battle constants) give
    // kinds 32 to 35; anything else None.
    static OccEffectKind getOccEffectFromKind(std::uint8_t ailmentKind);

private:
    BattleAilment() = delete;
};
