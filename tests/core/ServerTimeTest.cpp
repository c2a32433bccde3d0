/*
 * Checks the arithmetic of the server clock with a device clock set by hand, so no test depends on
 * real time. setServerTime ties a server time to the device time of that moment, and getNow then
 * moves along with the device clock, while getBaseServerTime keeps the value last given. Because
 * ServerTime is a singleton, the fixture deletes it before and after each test.
 */
#include "core/ServerTime.h"
#include "core/DeviceClock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr std::int32_t kDeviceStart = 1459512000; // 2016-04-01 12:00:00 UTC

// The tests move m_clock and read the result through clock(), which fetches the singleton anew
// each time and so stays usable after delInstance().
class ServerTimeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ServerTime::delInstance();
        m_clock.setNow(kDeviceStart);
    }
    void TearDown() override { ServerTime::delInstance(); }

    static ServerTime* clock() { return ServerTime::getInstance(); }

    ManualDeviceClock m_clock;
    // Must be declared after m_clock: it is built from that clock, and members are destroyed in
    // reverse order, so the scope ends while the clock still exists.
    ScopedDeviceClock m_scope { m_clock };
};

TEST_F(ServerTimeTest, OneInstanceUntilDeleted)
{
    ServerTime* first = ServerTime::getInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ServerTime::getInstance(), first);
    EXPECT_NE(dynamic_cast<engine::Node*>(first), nullptr);
    // The count is still 1 after several calls, so getInstance() adds no reference that a caller
    // would have to release.
    EXPECT_EQ(first->getReferenceCount(), 1u);
    ServerTime::delInstance();
    ServerTime::delInstance(); // a second delete does nothing
    EXPECT_EQ(ServerTime::getInstance()->getBaseServerTime(), 0);
}

// With no server time given the offset is zero, so the result equals the device time, even when
// that is 0.
TEST_F(ServerTimeTest, BeforeAnyServerTimeIsTheDeviceClock)
{
    EXPECT_EQ(clock()->getBaseServerTime(), 0);
    EXPECT_EQ(clock()->getNow(), kDeviceStart);
    m_clock.advance(125);
    EXPECT_EQ(clock()->getNow(), kDeviceStart + 125);
    m_clock.setNow(0);
    EXPECT_EQ(clock()->getNow(), 0);
}

TEST_F(ServerTimeTest, StaysAheadAsTheDeviceClockAdvances)
{
    clock()->setServerTime(kDeviceStart + 3600);
    EXPECT_EQ(clock()->getBaseServerTime(), kDeviceStart + 3600);
    struct Step {
        std::int64_t advance;
        std::int32_t now;
    };
    // The advances add up from row to row: after 0, 1 and 59 seconds the clock is 60 ahead of its
    // start, hence 3600 + 60 = 3660 in the third row.
    const Step steps[] = {
        { 0, kDeviceStart + 3600 },
        { 1, kDeviceStart + 3601 },
        { 59, kDeviceStart + 3660 },
        { 86400, kDeviceStart + 3660 + 86400 },
    };
    for (const Step& step : steps) {
        m_clock.advance(step.advance);
        EXPECT_EQ(clock()->getNow(), step.now) << step.advance;
        EXPECT_EQ(clock()->getBaseServerTime(), kDeviceStart + 3600);
    }
}

// Only the distance between the two clocks is kept, here -600, so a change of the device clock
// moves the result by the same amount.
TEST_F(ServerTimeTest, ADeviceClockChangeShiftsItUntilTheNextRefresh)
{
    clock()->setServerTime(kDeviceStart - 600); // the device runs 10 minutes fast
    EXPECT_EQ(clock()->getNow(), kDeviceStart - 600);
    m_clock.advance(-7200); // the user sets the device clock back two hours
    EXPECT_EQ(clock()->getNow(), kDeviceStart - 600 - 7200);
    // Undoes the two hours and adds 30 seconds of real progress, which leaves just those 30 in the
    // result.
    m_clock.advance(7200 + 30);
    EXPECT_EQ(clock()->getNow(), kDeviceStart - 600 + 30);

    // The next refresh measures the offset again.
    m_clock.advance(-7200);
    // The device now stands at start - 7170, so the new distance is 40 + 7170 = 7210 seconds, and
    // the earlier -600 no longer counts.
    clock()->setServerTime(kDeviceStart + 40);
    EXPECT_EQ(clock()->getNow(), kDeviceStart + 40);
    m_clock.advance(5);
    EXPECT_EQ(clock()->getNow(), kDeviceStart + 45);
}

// Each row follows now = serverTime + (deviceLater - deviceAtSet). For instance, 1000 set at
// device time 5000 reads 1010 at 5010.
TEST_F(ServerTimeTest, ArithmeticTable)
{
    struct Case {
        std::int64_t deviceAtSet;
        std::int32_t serverTime;
        std::int64_t deviceLater;
        std::int32_t now;
    };
    // The row starting at 2'000'000'000 adds 147'483'647 and lands exactly on the largest 32-bit
    // value. The rows with zero or negative times show that neither is treated as "not set".
    const Case cases[] = {
        { 1000, 1000, 1000, 1000 },
        { 1000, 5000, 1010, 5010 },
        { 5000, 1000, 5010, 1010 },
        { 1000, 0, 1000, 0 }, // an answer without "server_time" reads 0
        { 1000, 0, 1500, 500 },
        { 1000, -100, 1200, 100 },
        { 0, kDeviceStart, 0, kDeviceStart },
        { kDeviceStart, 0, kDeviceStart + 1, 1 },
        { 2'000'000'000, 100, 2'100'000'000, 100'000'100 },
        { 100, 2'000'000'000, 100 + 147'483'647, std::numeric_limits<std::int32_t>::max() },
        { -1'000'000, 1'000'000, -999'000, 1'001'000 },
    };
    for (const Case& c : cases) {
        // Starts each row with a new instance, so no offset from the row before can hide a
        // mistake.
        ServerTime::delInstance();
        m_clock.setNow(c.deviceAtSet);
        clock()->setServerTime(c.serverTime);
        m_clock.setNow(c.deviceLater);
        EXPECT_EQ(clock()->getNow(), c.now) << c.deviceAtSet << ", " << c.serverTime << ", " << c.deviceLater;
        EXPECT_EQ(clock()->getBaseServerTime(), c.serverTime);
    }
}

// The delete has to drop the offset along with the base time; if the offset survived, getNow()
// would still run 3600 seconds ahead.
TEST_F(ServerTimeTest, DeleteStartsAgainAtZero)
{
    clock()->setServerTime(kDeviceStart + 3600);
    ServerTime::delInstance();
    EXPECT_EQ(clock()->getBaseServerTime(), 0);
    EXPECT_EQ(clock()->getNow(), kDeviceStart);
}

TEST_F(ServerTimeTest, IgnoresTheMicrosecondsAndTheProcessorClock)
{
    // The clock is set one microsecond before the second changes. Going to the next full second
    // counts as one whole second, so 100 becomes 101, and the processor ticks add nothing.
    m_clock.setNow(kDeviceStart, 999'999);
    clock()->setServerTime(100);
    m_clock.setNow(kDeviceStart + 1, 0);
    m_clock.advanceProcessorTicks(5'000'000);
    EXPECT_EQ(clock()->getNow(), 101);
}

} // namespace
