#pragma once

// How long the player has spent in the fighting part of the waves, in whole
// server seconds: the controller opens a segment when a wave's battle section
// begins (setBegin) and closes it at the wave end (setEnd); finished segments
// add up. The support-score window and the heal points read it.
//
// reset, called when a battle starts, drops the previous battle's total, so
// each battle counts from zero. Between segments the running segment counts
// as 0 seconds, not as the whole server time.
//
// Threads: main thread only.

#include <cstdint>

class BattleTimer final {
public:
    // Created zero-filled on first use.
    static BattleTimer* getInstance();
    static void delInstance();

    // No segment runs and the total is 0.
    static void reset();
    // begin = the server time now.
    static void setBegin();
    // Seconds since setBegin of the running segment; 0 when none runs.
    static int getElapsedTime();
    // Closes the running segment, adds it to the total and answers its
    // length (0 when none ran).
    static int setEnd();
    // The total with the running segment.
    static int getTotalElapsedTime();
    // getTotalElapsedTime in frames of 1/60 s, (int)((float)seconds × 60),
    // held in 0..INT32_MAX.
    static std::uint32_t getTotalElapsedFrames();

private:
    BattleTimer() = default;

    std::int32_t m_begin { 0 };
    std::int32_t m_total { 0 };
    bool m_running { false };
};
