/*
 * Moves a manual clock by hand and checks how the battle timer adds up the seconds of its
 * begin/end segments and turns them into frames, 60 to the second. The timer is used through
 * static calls, so its state would outlast a test; the fixture therefore drops it and the server
 * time on both sides of each one.
 */
#include "battle/engine/BattleTimer.h"

#include "core/DeviceClock.h"
#include "core/ServerTime.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr std::int32_t kStart = 1459512000;

class BattleTimerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ServerTime::delInstance();
        BattleTimer::delInstance();
        m_clock.setNow(kStart);
    }
    void TearDown() override
    {
        BattleTimer::delInstance();
        ServerTime::delInstance();
    }

    ManualDeviceClock m_clock;
    // Declared after m_clock, so it is built once the clock exists and destroyed before it.
    ScopedDeviceClock m_scope { m_clock };
};

TEST_F(BattleTimerTest, SegmentsAddUpAcrossWaves)
{
    BattleTimer::setBegin();
    EXPECT_EQ(BattleTimer::setEnd(), 0); // same second
    EXPECT_EQ(BattleTimer::getTotalElapsedTime(), 0);

    BattleTimer::setBegin();
    m_clock.advance(30);
    EXPECT_EQ(BattleTimer::getElapsedTime(), 30);
    EXPECT_EQ(BattleTimer::getTotalElapsedFrames(), 1800u);
    EXPECT_EQ(BattleTimer::setEnd(), 30);

    m_clock.advance(100); // between waves: not counted
    BattleTimer::setBegin();
    m_clock.advance(12);
    EXPECT_EQ(BattleTimer::getElapsedTime(), 12);
    // 30 finished seconds plus 12 running ones. Ending the segment moves the 12 into the finished
    // part, so the total stays 42 and does not become 54.
    EXPECT_EQ(BattleTimer::getTotalElapsedTime(), 42);
    EXPECT_EQ(BattleTimer::setEnd(), 12);
    EXPECT_EQ(BattleTimer::getTotalElapsedTime(), 42);
}

TEST_F(BattleTimerTest, BetweenSegmentsOnlyTheTotalCounts)
{
    // Before any segment and after setEnd the running part is 0, not the
    // whole server time, and the frames do not overflow.
    EXPECT_EQ(BattleTimer::getElapsedTime(), 0);
    EXPECT_EQ(BattleTimer::getTotalElapsedFrames(), 0u);
    EXPECT_EQ(BattleTimer::setEnd(), 0);
    BattleTimer::setBegin();
    m_clock.advance(5);
    BattleTimer::setEnd();
    m_clock.advance(50);
    EXPECT_EQ(BattleTimer::getElapsedTime(), 0);
    EXPECT_EQ(BattleTimer::getTotalElapsedTime(), 5);
    EXPECT_EQ(BattleTimer::getTotalElapsedFrames(), 300u);
}

TEST_F(BattleTimerTest, ResetStartsTheNextBattleFromZero)
{
    BattleTimer::setBegin();
    m_clock.advance(70);
    BattleTimer::setEnd();
    BattleTimer::setBegin();
    m_clock.advance(3);
    // Resetting in mid-segment drops the 70 finished seconds and the 3 running ones, and leaves no
    // segment open.
    BattleTimer::reset();
    EXPECT_EQ(BattleTimer::getTotalElapsedTime(), 0);
    EXPECT_EQ(BattleTimer::getElapsedTime(), 0);
    BattleTimer::setBegin();
    m_clock.advance(4);
    EXPECT_EQ(BattleTimer::setEnd(), 4);
    EXPECT_EQ(BattleTimer::getTotalElapsedTime(), 4);
}

TEST_F(BattleTimerTest, FramesAreHeldInRange)
{
    // A long segment past INT32_MAX / 60 seconds saturates; a clock moved
    // back gives no frames.
    BattleTimer::setBegin();
    m_clock.advance(40000000);
    // 40000000 s would be 2400000000 frames, above INT32_MAX (2147483647).
    EXPECT_EQ(BattleTimer::getTotalElapsedFrames(), static_cast<std::uint32_t>(INT32_MAX));
    BattleTimer::reset();
    BattleTimer::setBegin();
    m_clock.advance(-10);
    EXPECT_EQ(BattleTimer::getTotalElapsedTime(), -10);
    // The seconds keep their sign, but -10 s is held at 0 frames instead of wrapping to a huge
    // unsigned number.
    EXPECT_EQ(BattleTimer::getTotalElapsedFrames(), 0u);
}

} // namespace
