#include "app/ScriptClock.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Frames as (the run's time at their start, a transfer open then).
std::vector<double> play(bool skipsTransfers, const std::vector<std::pair<double, bool>>& frames)
{
    host::ScriptClock clock(skipsTransfers);
    std::vector<double> times;
    for (const auto& [elapsed, open] : frames)
        times.push_back(clock.advance(elapsed, open));
    return times;
}

} // namespace

TEST(ScriptClockTest, LeavesOutTheFramesThatAwaitedATransferOnlyWhenAsked)
{
    // Two frames wait on a download (started at 1 and 2): the script loses
    // their two seconds from the next frame on, and only then.
    const std::vector<std::pair<double, bool>> frames {
        { 0, false }, { 1, true }, { 2, true }, { 3, false }, { 4, false }, { 5, true }, { 6, false }
    };
    EXPECT_EQ(play(false, frames), (std::vector<double> { 0, 1, 2, 3, 4, 5, 6 }));
    EXPECT_EQ(play(true, frames), (std::vector<double> { 0, 1, 1, 1, 2, 3, 3 }));

    // A wait already open at the first frame costs nothing before it.
    EXPECT_EQ(play(true, { { 0.5, true }, { 1.0, false }, { 1.5, false } }), (std::vector<double> { 0.5, 0.5, 1.0 }));
    // A clock that does not move loses nothing.
    EXPECT_EQ(play(true, { { 1, true }, { 1, true }, { 2, false } }), (std::vector<double> { 1, 1, 1 }));
}
