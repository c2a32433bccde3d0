#pragma once

// The seeded generator of one battle subject. Every draw that must come out
// alike on every client (spread, critical, miss, random targets, per-mille
// checks, burst rolls) is taken from it in a fixed order, after `start` with
// the action's seed; its arithmetic is part of the battle protocol, so widths,
// signedness and shift kinds must not change.
//
// Use: start(seed), any number of draws, end(). Draws outside a run are
// allowed and continue the current sequence.
//
// Threads: battle code runs on the main thread. The run lock is held from
// start to end and is not recursive: a second start before end waits for
// itself. The draw lock only makes one draw atomic.

#include "engine/Ref.h"

#include <cstdint>
#include <mutex>

class MyRandomizer final : public engine::Ref {
public:
    ENGINE_CREATE_FUNC(MyRandomizer)

    // Back to the fixed initial state; answers true.
    bool init();

    // Locks the run lock, resets, mixes in the seed and answers the fifth
    // draw (the first four are dropped). A seed that would zero a state word
    // leaves the initial state.
    int start(std::int32_t seed);
    void end();

    // The next raw draw, always in 0..2147483647.
    int get();
    // lo + the draw scaled to hi - lo + 1 values in single precision. The 64
    // largest draws round up to 2^31 and answer hi + 1.
    int get(std::int32_t lo, std::int32_t hi);
    // An index into count entries, one draw like get(0, count - 1), with the
    // rare hi + 1 taken as the last entry so that it never reads past the
    // end. No draw, and -1, when count < 1.
    int getIndex(int count);
    // 0..1; 1.0 for the 64 largest draws.
    float get_0_1();
    // -1..1; 1.0 for the 64 largest draws.
    float get_minus1_1();

    // The scalings of one raw draw, apart from the state.
    static int scale(int draw, std::int32_t lo, std::int32_t hi);
    static float scale_0_1(int draw);
    static float scale_minus1_1(int draw);

private:
    MyRandomizer() = default;

    int next();

    std::mutex m_runLock;
    std::mutex m_drawLock;
    std::int32_t m_x { 0 };
    std::int32_t m_y { 0 };
    std::int32_t m_z { 0 };
    std::int32_t m_w { 0 };
};
