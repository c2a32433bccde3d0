#pragma once

// Where the host's own decisions draw their numbers: the computer's rolls,
// orders and picks, the cheer's appearance, direction and SP amount and the
// tag skill's two values. A battle draws from the engine's shared generator
// unless it is given another source (a test states the draws a decision gets).
//
// Threads: main thread only.

#include <cstdint>

class GuardianBattleDrawSource {
public:
    virtual ~GuardianBattleDrawSource() = default;

    // Both ends included.
    virtual std::int32_t uniformInt(std::int32_t min, std::int32_t max) = 0;
    // From 0 up to, not including, 1.
    virtual double uniformReal() = 0;

    // The engine's shared generator.
    static GuardianBattleDrawSource& engineDraws();
};
