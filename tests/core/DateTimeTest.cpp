/*
 * Checks the calendar, period, timer and text functions of DateTime, and the two clocks beneath
 * them, against tables of worked values. The DeviceClockTest cases use the clocks directly: the
 * UTC arithmetic is compared with libc, the system clock with the kernel's time, and the manual
 * clock with what it was told. The DateTimeTest cases run on a fixture that installs a manual
 * clock and drops the ServerTime singleton before and after each test, so time moves only when a
 * test moves it. Data flows one way: a test sets the instant and zone on m_clock, DateTime reads
 * them through DeviceClock or ServerTime, and the result is compared with the table. Many rows sit
 * one second or one tick either side of a limit, because that is where the rules change.
 */
#include "core/DateTime.h"
#include "core/DeviceClock.h"
#include "core/ServerTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <sys/time.h>

namespace {

using TimeDiff = DateTime::TimeDiff;
using NumType = DateTime::NumType;

// The two ends of the 32-bit range serve as inputs where a sum or difference no longer fits 32
// bits, such as kInt32Max - kInt32Min = 4294967295.
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();

// Fixed instants (UTC).
constexpr std::int32_t k20160401_030000 = 1459479600; // Friday
// Nine hours after k20160401_030000 (32400 s), so the earlier constant is noon in Japan and this
// one is noon in UTC.
constexpr std::int32_t k20160401_120000 = 1459512000;
// In Japan this is already 00:04:05 on 2 April, a Saturday, so one constant shows both a change of
// hour and a change of date.
constexpr std::int32_t k20160401_150405 = 1459523045;
// Noon in New York read as standard time: 12:00 plus 18000 s. The toUnixTime tests for the local
// zone rely on it.
constexpr std::int32_t k20160401_170000 = 1459530000;

// Every test runs against a manual clock, whose zone it sets where it
// matters, and a fresh server clock.
class DateTimeTest : public ::testing::Test {
protected:
    // The singleton outlives a test, so a server time set by one test would shift the period
    // checks of the next. Googletest calls SetUp after the members are built and TearDown before
    // they are destroyed, so both calls run with the manual clock in place.
    void SetUp() override { ServerTime::delInstance(); }
    void TearDown() override { ServerTime::delInstance(); }

    // Changes only the zone; the instant stays as the test set it, so it can be called before or
    // after setNow.
    void japanZone() { m_clock.setZone(DateTime::kJapanOffset, "JST"); }
    // New York with summer time from 2016-03-13 07:00 UTC to 2016-11-06 06:00 UTC.
    void newYorkZone()
    {
        // The zone has to come first: setZone drops a summer-time rule set earlier, as
        // ManualZoneWithSummerTime shows.
        m_clock.setZone(-18000, "EST");
        // The 3600 s are added to the zone's own offset, so inside the interval local time is UTC
        // - 14400 s and the abbreviation is EDT.
        m_clock.setDaylightSaving(1457852400, 1478412000, 3600, "EDT");
    }

    // Declared before m_scope because the scope is built on this clock: members are built in order
    // of declaration and destroyed in reverse, so the clock exists for as long as it is installed.
    ManualDeviceClock m_clock;
    ScopedDeviceClock m_scope { m_clock };
};

// ---- The clock seam ----

TEST(DeviceClockTest, UtcConversionsAgreeWithTheSystemOnes)
{
    // A fixed seed repeats the same sequence on each run, so a failing instant can be found again.
    std::mt19937_64 random(20160401);
    // The range reaches from about 1843 to 2223, well past both ends of 32-bit time, so a
    // conversion that narrows its argument is caught.
    std::uniform_int_distribution<std::int64_t> anyInstant(-4'000'000'000LL, 8'000'000'000LL);
    // Beside the epoch and the 32-bit ends stand the leap-year cases: 29 February and 1 March
    // 2000, where the century year has a leap day, and 1 March 2100, where it has none.
    std::vector<std::int64_t> instants = { 0, -1, 1, kInt32Max, kInt32Min, 951782400, 951868800, 4107542400 };
    for (int i = 0; i < 2000; ++i) {
        instants.push_back(anyInstant(random));
    }
    for (const std::int64_t t : instants) {
        const std::time_t time = static_cast<std::time_t>(t);
        std::tm expected {};
        // An assertion rather than an expectation: without a result from libc the comparisons
        // below would have nothing to compare with.
        ASSERT_NE(gmtime_r(&time, &expected), nullptr);
        const std::tm fields = DeviceClock::utcFields(t);
        EXPECT_EQ(fields.tm_year, expected.tm_year) << t;
        EXPECT_EQ(fields.tm_mon, expected.tm_mon) << t;
        EXPECT_EQ(fields.tm_mday, expected.tm_mday) << t;
        EXPECT_EQ(fields.tm_hour, expected.tm_hour) << t;
        EXPECT_EQ(fields.tm_min, expected.tm_min) << t;
        EXPECT_EQ(fields.tm_sec, expected.tm_sec) << t;
        EXPECT_EQ(fields.tm_wday, expected.tm_wday) << t;
        EXPECT_EQ(fields.tm_yday, expected.tm_yday) << t;
        // The way back has to land on the same second, which also holds for negative instants.
        EXPECT_EQ(DeviceClock::utcSeconds(fields), t);
    }
}

// Fields outside their usual range are carried into the next larger unit rather than refused. The
// toUnixTime cases with month 13 or day 0 need the same carrying.
TEST(DeviceClockTest, UtcSecondsCarriesOverLikeTimegm)
{
    struct Case {
        int year, month, day, hour, minute, second; // month 1-based as written
    };
    // Month 13 of 2016 is January 2017, month 0 is December 2015, and day 0 of March is 29
    // February. The last two rows overflow or underflow several fields at once, so the carries
    // have to add up.
    const Case cases[] = {
        { 2016, 13, 1, 0, 0, 0 },
        { 2016, 0, 15, 0, 0, 0 },
        { 2016, 3, 0, 0, 0, 0 },
        { 2016, 2, 30, 0, 0, 0 },
        { 2016, 1, 1, 24, 0, 0 },
        { 2016, 1, 1, 0, 0, 60 },
        { 2016, 99, 99, 99, 99, 99 },
        { 2016, -25, -40, -5, 0, 0 },
    };
    for (const Case& c : cases) {
        std::tm fields {};
        // A tm counts years from 1900 and months from 0, so month 0 as written becomes -1 and
        // month 13 becomes 12.
        fields.tm_year = c.year - 1900;
        fields.tm_mon = c.month - 1;
        fields.tm_mday = c.day;
        fields.tm_hour = c.hour;
        fields.tm_min = c.minute;
        fields.tm_sec = c.second;
        // timegm rewrites its argument into normal form, so it gets a copy and the other
        // conversion still sees the raw fields.
        std::tm copy = fields;
        EXPECT_EQ(DeviceClock::utcSeconds(fields), static_cast<std::int64_t>(timegm(&copy)))
            << c.year << "-" << c.month;
    }
}

TEST(DeviceClockTest, SystemClockIsTheDefaultAndFollowsLibc)
{
    // No ScopedDeviceClock is alive here, since this test does not use the fixture, so get() gives
    // the system clock.
    const DeviceClock& system = DeviceClock::get();
    // time() reads the kernel's coarse clock, which lags gettimeofday() by up
    // to a tick: bracket the clock with the call it makes.
    const auto wallSeconds = [] {
        timeval tv {};
        gettimeofday(&tv, nullptr);
        return static_cast<std::int64_t>(tv.tv_sec);
    };
    // The three readings usually fall in the same second, hence the comparisons allow equality.
    const std::int64_t before = wallSeconds();
    const std::int64_t seconds = system.seconds();
    const std::int64_t after = wallSeconds();
    EXPECT_LE(before, seconds);
    EXPECT_LE(seconds, after);
    const DeviceClock::WallTime wall = system.now();
    EXPECT_GE(wall.microseconds, 0);
    EXPECT_LT(wall.microseconds, 1000000);
    const std::int64_t ticks = system.processorTicks();
    // A second reading may equal the first, but the processor clock must not run backwards.
    EXPECT_GE(system.processorTicks(), ticks);

    // The device's zone, whatever it is here; the test never sets TZ.
    for (const std::int64_t t : { std::int64_t { 0 }, std::int64_t { k20160401_120000 }, seconds }) {
        const std::time_t time = static_cast<std::time_t>(t);
        std::tm expected {};
        ASSERT_NE(localtime_r(&time, &expected), nullptr);
        const DeviceClock::LocalTime local = system.toLocal(t);
        EXPECT_EQ(local.fields.tm_year, expected.tm_year);
        EXPECT_EQ(local.fields.tm_mday, expected.tm_mday);
        EXPECT_EQ(local.fields.tm_hour, expected.tm_hour);
        // tm_gmtoff is the offset in force at that instant, with summer time included, so
        // utcOffset has to include it too.
        EXPECT_EQ(local.utcOffset, expected.tm_gmtoff);
        EXPECT_EQ(local.zoneAbbreviation, std::string(expected.tm_zone));
        // fromLocal reads its fields as standard time, so an instant within summer time would not
        // come back to itself. Only standard-time instants can make the round trip in a zone the
        // test does not choose.
        if (local.fields.tm_isdst == 0) {
            EXPECT_EQ(system.fromLocal(local.fields), t);
        }
    }
}

TEST(DeviceClockTest, ManualClockMovesOnlyWhenTold)
{
    // A new manual clock stands at 0 for both wall time and processor ticks, so a test may rely on
    // zero without setting it.
    ManualDeviceClock clock;
    EXPECT_EQ(clock.seconds(), 0);
    EXPECT_EQ(clock.processorTicks(), 0);
    clock.setNow(k20160401_120000, 250000);
    EXPECT_EQ(clock.now().seconds, k20160401_120000);
    EXPECT_EQ(clock.now().microseconds, 250000);
    // A negative step is allowed, and the step is in whole seconds: the 250000 microseconds set
    // above stay as they were.
    clock.advance(-3600);
    EXPECT_EQ(clock.seconds(), k20160401_120000 - 3600);
    EXPECT_EQ(clock.now().microseconds, 250000);
    // Ticks have their own setter and step: 10 + 5 gives 15, whatever was done to the wall time.
    clock.setProcessorTicks(10);
    clock.advanceProcessorTicks(5);
    EXPECT_EQ(clock.processorTicks(), 15);
}

TEST(DeviceClockTest, ManualZoneWithSummerTime)
{
    ManualDeviceClock clock;
    EXPECT_EQ(clock.toLocal(0).zoneAbbreviation, "UTC");
    clock.setZone(-18000, "EST");
    // Small numbers stand in for real dates. The start belongs to summer time and the end does
    // not: 1000 and 1999 are EDT, 999 and 2000 are EST.
    clock.setDaylightSaving(1000, 2000, 3600, "EDT");
    struct Case {
        std::int64_t t;
        std::int32_t offset;
        const char* zone;
        int isdst;
    };
    const Case cases[] = {
        { 999, -18000, "EST", 0 },
        { 1000, -14400, "EDT", 1 },
        { 1999, -14400, "EDT", 1 },
        { 2000, -18000, "EST", 0 },
    };
    for (const Case& c : cases) {
        const DeviceClock::LocalTime local = clock.toLocal(c.t);
        EXPECT_EQ(local.utcOffset, c.offset) << c.t;
        EXPECT_EQ(local.zoneAbbreviation, c.zone) << c.t;
        EXPECT_EQ(local.fields.tm_isdst, c.isdst) << c.t;
        // Reading local fields as if they were UTC gives the instant plus its offset: for 1000
        // that is 1000 - 14400 = -13400.
        EXPECT_EQ(DeviceClock::utcSeconds(local.fields), c.t + c.offset) << c.t;
    }
    // mktime with tm_isdst 0: the fields as standard time, in summer too.
    EXPECT_EQ(clock.fromLocal(DeviceClock::utcFields(1500)), 1500 + 18000);
    // 1500 still lies between the old limits 1000 and 2000, yet it now reads CET: a new zone
    // removes the earlier summer-time rule.
    clock.setZone(3600, "CET");
    EXPECT_EQ(clock.toLocal(1500).zoneAbbreviation, "CET");
}

TEST(DeviceClockTest, ScopedClocksNestAndRestore)
{
    ManualDeviceClock outer;
    outer.setNow(100);
    ManualDeviceClock inner;
    inner.setNow(200);
    // Taken before a scope opens, so the last line can prove that the very same object comes back.
    const DeviceClock* system = &DeviceClock::get();
    {
        ScopedDeviceClock outerScope(outer);
        EXPECT_EQ(DeviceClock::get().seconds(), 100);
        {
            ScopedDeviceClock innerScope(inner);
            EXPECT_EQ(DeviceClock::get().seconds(), 200);
        }
        // Leaving the inner scope restores the clock that was current when it opened, which is the
        // outer one and not the system clock. Scopes therefore have to close in reverse order, as
        // block nesting ensures.
        EXPECT_EQ(&DeviceClock::get(), &outer);
    }
    EXPECT_EQ(&DeviceClock::get(), system);
}

// ---- Periods and timers ----

TEST_F(DateTimeTest, CheckLimitDate)
{
    struct Case {
        std::int32_t start, end;
        bool limited;
    };
    // Just two pairs mean "no limit": 0 with 0, and -1 with -1. A mixed pair such as 0 and -1
    // counts as a real period, as does one that ends before it starts.
    const Case cases[] = {
        { 0, 0, false },
        { -1, -1, false },
        { 0, -1, true },
        { -1, 0, true },
        { -1, 100, true },
        { 1, 0, true },
        { 0, 1, true },
        { 100, 200, true },
        { kInt32Min, kInt32Max, true },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTime::checkLimitDate(c.start, c.end), c.limited) << c.start << ", " << c.end;
    }
}

TEST_F(DateTimeTest, CheckDateAgainstTheServerClock)
{
    m_clock.setNow(50'000);
    // From here the server clock runs as device time minus 49000 s, so the period rows below are
    // judged at 1000, not at 50000.
    ServerTime::getInstance()->setServerTime(1000); // the server is 49000 s behind the device
    struct Case {
        std::int32_t start, end;
        bool open;
    };
    // Both ends belong to the period, so 1000 to 1000 is open at 1000, while 0 to 999 is over and
    // 1001 to 2000 has not begun. Outside the two unlimited pairs, 0 and -1 are plain instants: -1
    // to 2000 is open, but 0 to -1 ended long ago.
    const Case cases[] = {
        { 0, 0, true },
        { -1, -1, true },
        { 1000, 1000, true },
        { 999, 1001, true },
        { 1001, 2000, false },
        { 0, 999, false },
        { -1, 100, false },
        { -1, 2000, true },
        { 0, -1, false },
        { 2000, 1000, false },
        { kInt32Min, kInt32Max, true },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTime::checkDate(c.start, c.end), c.open) << c.start << ", " << c.end;
    }
    // The device clock moves, the server clock with it.
    m_clock.advance(1001);
    // The server clock now reads 1000 + 1001 = 2001, one second past the end of this period and
    // exactly on the next one.
    EXPECT_FALSE(DateTime::checkDate(999, 2000));
    EXPECT_TRUE(DateTime::checkDate(2001, 2001));
    EXPECT_TRUE(DateTime::checkDate(0, 0));
}

TEST_F(DateTimeTest, CheckDateBeforeAnyServerTimeUsesTheDeviceClock)
{
    // SetUp has removed the singleton and no server time is set here, so the period is measured
    // against the device's own time. One second decides between open and closed.
    m_clock.setNow(k20160401_120000);
    EXPECT_TRUE(DateTime::checkDate(k20160401_120000, k20160401_120000));
    EXPECT_FALSE(DateTime::checkDate(k20160401_120000 + 1, k20160401_120000 + 10));
}

TEST_F(DateTimeTest, GetRemainTime)
{
    struct Case {
        std::int32_t now, t, remain;
    };
    // The result is held between 0 and kInt32Max. A moment in the past gives 0, and from -1 to
    // kInt32Max the true difference is 2147483648, one more than fits, so it stops at the maximum.
    // The subtraction has to be done in more than 32 bits for that.
    const Case cases[] = {
        { 100, 100, 0 },
        { 100, 159, 59 },
        { 100, 99, 0 },
        { 100, -100, 0 },
        { -100, 100, 200 },
        { 0, kInt32Max, kInt32Max },
        { kInt32Min, kInt32Max, kInt32Max },
        { -1, kInt32Max, kInt32Max },
        { kInt32Max, kInt32Min, 0 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTime::getRemainTime(c.now, c.t), c.remain) << c.now << " -> " << c.t;
    }
}

// The minutes are within the hour: 3661 s is 1, 1, 1, never 1, 61, 1.
TEST_F(DateTimeTest, GetRemainTimeDataSplitsHoursMinutesSeconds)
{
    struct Case {
        std::int32_t remain;
        std::array<std::int32_t, 3> data;
    };
    // Hours are not folded into days: 90061 s is 25 * 3600 + 1 * 60 + 1, so it gives 25, 1, 1. A
    // target already past gives three zeros rather than negative parts.
    const Case cases[] = {
        { 0, { 0, 0, 0 } },
        { 59, { 0, 0, 59 } },
        { 60, { 0, 1, 0 } },
        { 3599, { 0, 59, 59 } },
        { 3600, { 1, 0, 0 } },
        { 3661, { 1, 1, 1 } },
        { 3725, { 1, 2, 5 } },
        { 86399, { 23, 59, 59 } },
        { 90061, { 25, 1, 1 } },
        { -5, { 0, 0, 0 } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTime::getRemainTimeData(1000, 1000 + c.remain), c.data) << c.remain;
    }
    // The remaining time is first capped at 2147483647 s, and 596523 * 3600 + 14 * 60 + 7 is
    // exactly that number.
    const std::array<std::int32_t, 3> huge { 596523, 14, 7 };
    EXPECT_EQ(DateTime::getRemainTimeData(kInt32Min, kInt32Max), huge);
}

TEST_F(DateTimeTest, DiffTimeAndMillisecondsFollowTheDeviceClock)
{
    m_clock.setNow(1000);
    // The sign is target minus now: 1500 - 1000 is 500, and a moment already past comes out
    // negative. Unlike getRemainTime, nothing is cut off at 0.
    EXPECT_DOUBLE_EQ(DateTime::getDiffTime(1500), 500.0);
    EXPECT_DOUBLE_EQ(DateTime::getDiffTime(0), -1000.0);
    // -2147483648 - 1000 is below the 32-bit range, so the difference must not be formed in 32
    // bits.
    EXPECT_DOUBLE_EQ(DateTime::getDiffTime(kInt32Min), -2147484648.0);
    m_clock.advance(600);
    EXPECT_DOUBLE_EQ(DateTime::getDiffTime(1500), -100.0);

    // The server clock plays no part.
    ServerTime::getInstance()->setServerTime(1);
    EXPECT_DOUBLE_EQ(DateTime::getDiffTime(1500), -100.0);

    struct Case {
        std::int64_t seconds;
        std::int32_t microseconds;
        double millis;
    };
    // Microseconds are cut to whole milliseconds, not rounded: 999 gives 0 and 999999 gives 999.
    // The last row has seconds beyond 32 bits.
    const Case cases[] = {
        { 0, 0, 0.0 },
        { 0, 999, 0.0 },
        { 0, 1000, 1.0 },
        { 1, 999999, 1999.0 },
        { k20160401_120000, 123456, 1459512000123.0 },
        { 4'000'000'000LL, 500000, 4000000000500.0 },
    };
    for (const Case& c : cases) {
        m_clock.setNow(c.seconds, c.microseconds);
        EXPECT_DOUBLE_EQ(DateTime::currentTimeMillis(), c.millis) << c.seconds << "." << c.microseconds;
    }
}

TEST_F(DateTimeTest, ProcessorClockTimers)
{
    // A stamp other than zero shows that the timers work on the difference from it and not on the
    // absolute tick count.
    const std::int64_t stamp = 5'000'000;
    struct Case {
        std::int64_t elapsed;
        double seconds;
        bool over;
    };
    // A second is 1000000 ticks here, and the limit itself counts as over: 149999 ticks are short
    // of 0.15 s, 150000 are enough. With a limit of 0 an elapsed count of 0 is over, but a clock
    // one tick before the stamp is not.
    const Case cases[] = {
        { 0, 0.0, true },
        { 149999, 0.15, false },
        { 150000, 0.15, true },
        { 199999, 0.2, false },
        { 200000, 0.2, true },
        { 1000000, 1.0, true },
        { -1, 0.0, false },
        { 10'000'000'000LL, 10000.0, true },
    };
    for (const Case& c : cases) {
        m_clock.setProcessorTicks(stamp + c.elapsed);
        EXPECT_EQ(DateTime::checkClockOver(stamp, c.seconds), c.over) << c.elapsed << " / " << c.seconds;
    }
    // The long-tap limit is 0.2 s, or 200000 ticks: one tick short it is still a short tap, and
    // the single tick added next completes it.
    m_clock.setProcessorTicks(stamp + 199999);
    EXPECT_FALSE(DateTime::checkLongTap(stamp));
    m_clock.advanceProcessorTicks(1);
    EXPECT_TRUE(DateTime::checkLongTap(stamp));
    // The wall clock does not move the processor clock.
    m_clock.setProcessorTicks(stamp);
    // A minute of wall time passes with the ticks still at the stamp, so changing the device's
    // time cannot trigger a long tap.
    m_clock.advance(60);
    EXPECT_FALSE(DateTime::checkLongTap(stamp));
}

TEST_F(DateTimeTest, FramesAtSixtyASecond)
{
    struct Case {
        std::uint32_t frames;
        float seconds;
        float millis;
    };
    // The seconds are frames / 60 and the milliseconds are 1000 times that, so 90 frames are 1.5 s
    // and 1500 ms. The comparison allows float rounding, which values such as 1/60 need.
    const Case cases[] = {
        { 0, 0.0f, 0.0f },
        { 1, 1.0f / 60.0f, 1.0f / 60.0f * 1000.0f },
        { 6, 0.1f, 100.0f },
        { 30, 0.5f, 500.0f },
        { 60, 1.0f, 1000.0f },
        { 90, 1.5f, 1500.0f },
        { 3600, 60.0f, 60000.0f },
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(DateTime::frameToSecond(c.frames), c.seconds) << c.frames;
        EXPECT_FLOAT_EQ(DateTime::frameToMilliSecond(c.frames), c.millis) << c.frames;
    }
    // The whole unsigned range is valid; a count read as signed would come out negative here.
    EXPECT_FLOAT_EQ(DateTime::frameToSecond(UINT32_MAX), 4294967295.0f / 60.0f);
}

// ---- format ----

struct FormatCase {
    const char* pattern;
    std::int32_t t;
    // Selects the zone in which the fields of t are read; t itself is the same instant in all
    // three.
    TimeDiff diff;
    const char* text;
};

TEST_F(DateTimeTest, FormatEveryLetter)
{
    // The letters come in pairs that differ by the leading zero, such as m and n (04 and 4) or d
    // and j (01 and 1). Japanese text passes through because its UTF-8 bytes lie outside ASCII and
    // cannot match a pattern letter. A backslash does not protect a letter, so "\Y" gives the
    // backslash and then the year.
    const FormatCase cases[] = {
        { "Y", k20160401_150405, TimeDiff::Utc, "2016" },
        { "y", k20160401_150405, TimeDiff::Utc, "16" },
        { "m", k20160401_150405, TimeDiff::Utc, "04" },
        { "n", k20160401_150405, TimeDiff::Utc, "4" },
        { "d", k20160401_150405, TimeDiff::Utc, "01" },
        { "j", k20160401_150405, TimeDiff::Utc, "1" },
        { "H", k20160401_150405, TimeDiff::Utc, "15" },
        { "G", k20160401_150405, TimeDiff::Utc, "15" },
        { "h", k20160401_150405, TimeDiff::Utc, "03" },
        { "g", k20160401_150405, TimeDiff::Utc, "3" },
        { "i", k20160401_150405, TimeDiff::Utc, "04" },
        { "s", k20160401_150405, TimeDiff::Utc, "05" },
        { "w", k20160401_150405, TimeDiff::Utc, "5" },
        { "D", k20160401_150405, TimeDiff::Utc, "Fri" },
        { "l", k20160401_150405, TimeDiff::Utc, "Friday" },
        { "e", k20160401_150405, TimeDiff::Utc, "UTC" },
        { "e", k20160401_150405, TimeDiff::Japan, "JST" },
        { "Y-m-d H:i:s", k20160401_150405, TimeDiff::Utc, "2016-04-01 15:04:05" },
        { "Y-m-d H:i:s", k20160401_150405, TimeDiff::Japan, "2016-04-02 00:04:05" },
        { "Y/m/d H:i", k20160401_030000, TimeDiff::Japan, "2016/04/01 12:00" },
        { "Y年m月d日 H:i", k20160401_030000, TimeDiff::Japan, "2016年04月01日 12:00" },
        { "m月d日", k20160401_030000, TimeDiff::Japan, "04月01日" },
        { "n月j日", k20160401_030000, TimeDiff::Japan, "4月1日" },
        { "YmdHis", k20160401_030000, TimeDiff::Japan, "20160401120000" },
        { "Ymd", k20160401_150405, TimeDiff::Japan, "20160402" },
        { "n月j日(D)G:i", k20160401_150405, TimeDiff::Japan, "4月2日(Sat)0:04" },
        // every other byte is copied, with no escape
        { "", k20160401_030000, TimeDiff::Utc, "" },
        { "\\Y [x] T%", k20160401_030000, TimeDiff::Utc, "\\2016 [x] T%" },
        { "YY", k20160401_030000, TimeDiff::Utc, "20162016" },
        // a value that is none of the three is UTC
        { "H e", k20160401_030000, static_cast<TimeDiff>(7), "03 UTC" },
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(DateTime::format(c.pattern, c.t, c.diff), c.text) << c.pattern << " @ " << c.t;
    }
}

// "h" and "g" are a 12-hour clock's 12, 1 .. 11 (as in PHP): half past noon
// reads "12:30", never "00:30".
TEST_F(DateTimeTest, FormatTwelveHourClock)
{
    const std::int32_t midnight = 1459468800; // 2016-04-01 00:00:00 UTC
    struct Case {
        int hour;
        const char* h;
        const char* g;
    };
    // Hours 0 and 12 both read 12, and from 13 on 12 is subtracted: 21 gives 09 with h and 9 with
    // g.
    const Case cases[] = {
        { 0, "12", "12" },
        { 1, "01", "1" },
        { 9, "09", "9" },
        { 11, "11", "11" },
        { 12, "12", "12" },
        { 13, "01", "1" },
        { 21, "09", "9" },
        { 23, "11", "11" },
    };
    for (const Case& c : cases) {
        // The extra 30 minutes put each sample in the middle of its hour; hour 12 gives 12:30, the
        // case described above.
        const std::int32_t t = midnight + c.hour * 3600 + 30 * 60;
        EXPECT_EQ(DateTime::format("h", t, TimeDiff::Utc), c.h) << c.hour;
        EXPECT_EQ(DateTime::format("g", t, TimeDiff::Utc), c.g) << c.hour;
        // The 24-hour letter is checked at the same instant, so a wrong sample time cannot pass
        // for a wrong 12-hour rule.
        EXPECT_EQ(DateTime::format("G", t, TimeDiff::Utc), std::to_string(c.hour)) << c.hour;
    }
}

TEST_F(DateTimeTest, FormatWeekdays)
{
    const char* const shortNames[] = { "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat" };
    const char* const longNames[] = { "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday" };
    // Starting on a Sunday makes the loop counter equal the expected "w" digit and the index into
    // both name tables.
    const std::int32_t sunday = 1459036800; // 2016-03-27 00:00:00 UTC
    for (int day = 0; day < 7; ++day) {
        const std::int32_t t = sunday + day * 86400;
        EXPECT_EQ(DateTime::format("w", t, TimeDiff::Utc), std::to_string(day));
        EXPECT_EQ(DateTime::format("D", t, TimeDiff::Utc), shortNames[day]);
        EXPECT_EQ(DateTime::format("l", t, TimeDiff::Utc), longNames[day]);
        // The digit that "w" writes can go straight into getWeekString, since both count from
        // Sunday as 0.
        EXPECT_EQ(
            DateTime::getWeekString(std::stoi(DateTime::format("w", t, TimeDiff::Utc))), DateTime::getWeekString(day));
    }
}

TEST_F(DateTimeTest, FormatBoundaries)
{
    // Instants before 1970 need division that rounds down: -1 is second 86399 of the day before
    // the epoch, not a negative time on the epoch's own day. At kInt32Max the Japanese offset of
    // 32400 s leads past the 32-bit range, so it has to be added in a wider type.
    const FormatCase cases[] = {
        // 23:30 UTC is the next day in Japan
        { "y/n/j", 1459467000, TimeDiff::Japan, "16/4/1" },
        { "y/n/j", 1459467000, TimeDiff::Utc, "16/3/31" },
        // midnight
        { "Y-m-d H:i:s", 1459468799, TimeDiff::Utc, "2016-03-31 23:59:59" },
        { "Y-m-d H:i:s", 1459468800, TimeDiff::Utc, "2016-04-01 00:00:00" },
        { "Y-m-d H:i:s", 1459436400, TimeDiff::Japan, "2016-04-01 00:00:00" },
        // month ends and leap days
        { "Y-m-d", 1456703999, TimeDiff::Utc, "2016-02-28" },
        { "Y-m-d", 1456704000, TimeDiff::Utc, "2016-02-29" },
        { "Y-m-d", 1456790400, TimeDiff::Utc, "2016-03-01" },
        { "Y-m-d", 1425168000, TimeDiff::Utc, "2015-03-01" }, // 2015-02-28 + 1 day
        { "Y-m-d", 951782400, TimeDiff::Utc, "2000-02-29" },
        { "Y-m-d", 951868800, TimeDiff::Utc, "2000-03-01" },
        { "Y-m-d", 1462060800, TimeDiff::Utc, "2016-05-01" },
        { "Y-m-d", 1462060799, TimeDiff::Utc, "2016-04-30" },
        // year ends
        { "Y-m-d H:i:s", 1451606399, TimeDiff::Utc, "2015-12-31 23:59:59" },
        { "Y-m-d H:i:s", 1451574000, TimeDiff::Japan, "2016-01-01 00:00:00" },
        { "Y-m-d H:i:s", 1451573999, TimeDiff::Japan, "2015-12-31 23:59:59" },
        // before 1970 and the ends of the 32-bit range
        { "Y-m-d H:i:s", -1, TimeDiff::Utc, "1969-12-31 23:59:59" },
        { "Y-m-d H:i:s", 0, TimeDiff::Utc, "1970-01-01 00:00:00" },
        { "Y-m-d H:i:s w", kInt32Max, TimeDiff::Utc, "2038-01-19 03:14:07 2" },
        { "Y-m-d H:i:s", kInt32Max, TimeDiff::Japan, "2038-01-19 12:14:07" },
        { "Y-m-d H:i:s w", kInt32Min, TimeDiff::Utc, "1901-12-13 20:45:52 5" },
        { "y", kInt32Min, TimeDiff::Utc, "01" },
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(DateTime::format(c.pattern, c.t, c.diff), c.text) << c.pattern << " @ " << c.t;
    }
}

TEST_F(DateTimeTest, FormatLocalFollowsTheDeviceZone)
{
    japanZone();
    EXPECT_EQ(DateTime::format("Y-m-d H:i:s e", k20160401_150405, TimeDiff::Local), "2016-04-02 00:04:05 JST");
    m_clock.setZone(-18000, "EST");
    // 03:00 UTC less five hours is 22:00 on the day before, so the date and the weekday move back
    // as well.
    EXPECT_EQ(DateTime::format("Y-m-d H:i:s D e", k20160401_030000, TimeDiff::Local), "2016-03-31 22:00:00 Thu EST");
    newYorkZone();
    // With the summer-time rule the same instant reads an hour later than in the line before the
    // zone change, and the abbreviation changes with it.
    EXPECT_EQ(DateTime::format("Y-m-d H:i:s e", k20160401_030000, TimeDiff::Local), "2016-03-31 23:00:00 EDT");
    // The next two instants are one second apart, but local time jumps from 01:59:59 to 03:00:00
    // because the hour from 02:00 does not exist on that day.
    EXPECT_EQ(DateTime::format("Y-m-d H:i:s e", 1457852399, TimeDiff::Local), "2016-03-13 01:59:59 EST");
    EXPECT_EQ(DateTime::format("Y-m-d H:i:s e", 1457852400, TimeDiff::Local), "2016-03-13 03:00:00 EDT");
    // Japan time and UTC do not depend on the device's zone.
    EXPECT_EQ(DateTime::format("Y-m-d H:i:s e", k20160401_030000, TimeDiff::Japan), "2016-04-01 12:00:00 JST");
    EXPECT_EQ(DateTime::format("Y-m-d H:i:s e", k20160401_030000, TimeDiff::Utc), "2016-04-01 03:00:00 UTC");
}

// ---- Date texts ----

TEST_F(DateTimeTest, GetDateStringInLocalTime)
{
    japanZone();
    struct Case {
        std::int32_t t;
        const char* text;
    };
    // Month, day, hour and minute are written without leading zeros: 00:05 UTC is 09:05 in Japan
    // and reads "9時5分".
    const Case cases[] = {
        { 1459469100, "2016年4月1日 9時5分" }, // 00:05 UTC
        { 1459436400, "2016年4月1日 0時0分" }, // midnight in Japan
        { 1451573999, "2015年12月31日 23時59分" },
        { 1456725600, "2016年2月29日 15時0分" },
        { 1456758000, "2016年3月1日 0時0分" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTime::getDateString(c.t), c.text) << c.t;
    }
    // The same instant as the first row now falls at 0:05, which shows that the text takes the
    // device's zone rather than always Japan's.
    m_clock.setZone(0, "UTC");
    EXPECT_EQ(DateTime::getDateString(1459469100), "2016年4月1日 0時5分");
}

TEST_F(DateTimeTest, GetPeriodEndStringAddsTheYearOnlyWhenItChanges)
{
    japanZone();
    struct Case {
        std::int32_t now, end;
        const char* text;
    };
    // The year is written only when now and end fall in different local years, whichever comes
    // first. An end at 1483196400 is midnight of 1 January 2017 in Japan and carries its year; one
    // second earlier it is still 31 December 2016 and does not.
    const Case cases[] = {
        { 1483192800, 1483196400, "2017年1月1日 0時0分" }, // 23:00 31 Dec in Japan, end at midnight
        { 1483192800, 1483196399, "12月31日 23時59分" }, { 1459469100, 1459469100, "4月1日 9時5分" },
        { 1483196400, 1459469100, "2016年4月1日 9時5分" }, // end before now, other year
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTime::getPeriodEndString(c.now, c.end), c.text) << c.now << " -> " << c.end;
    }
    // In UTC the same two instants are in one year.
    m_clock.setZone(0, "UTC");
    // 15:00 UTC on 31 December is the midnight of the first row. Years are compared in the
    // device's zone, so here the year is left out.
    EXPECT_EQ(DateTime::getPeriodEndString(1483192800, 1483196400), "12月31日 15時0分");
}

// No control character between the days and "日": the chat-cycle labels and
// pickers that show it want "%d日", as getRemainTimeStr writes it.
TEST_F(DateTimeTest, GetSecondStr)
{
    struct Case {
        std::uint32_t seconds;
        const char* text;
    };
    // Only the largest unit is written and the rest is cut off, so 119 s is one minute. Days start
    // just above 86400 and not at it: 86400 still reads 24 hours, 86401 reads one day. UINT32_MAX
    // / 86400 cuts to 49710.
    const Case cases[] = {
        { 0, "0秒" },
        { 1, "1秒" },
        { 59, "59秒" },
        { 60, "1分" },
        { 119, "1分" },
        { 3599, "59分" },
        { 3600, "1時間" },
        { 7199, "1時間" },
        { 86399, "23時間" },
        { 86400, "24時間" },
        { 86401, "1日" },
        { 172799, "1日" },
        { 172800, "2日" },
        { UINT32_MAX, "49710日" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTime::getSecondStr(c.seconds), c.text) << c.seconds;
    }
    EXPECT_EQ(DateTime::getSecondStr(86401).find('\b'), std::string::npos);
}

TEST_F(DateTimeTest, GetRemainTimeStr)
{
    struct Case {
        std::int64_t now, t;
        const char* text;
    };
    // Unlike getSecondStr, exactly 86400 s already reads as one day (1000 to 87400). An end at or
    // before now gives 0 seconds. The last row spans 2^64 - 1 seconds, which fits only an unsigned
    // 64-bit difference, and dividing by 86400 gives the 213503982334601 days shown.
    const Case cases[] = {
        { 1000, 1059, "残り59秒" },
        { 1000, 1060, "残り1分" },
        { 1000, 4599, "残り59分" },
        { 1000, 4600, "残り1時間" },
        { 1000, 87399, "残り23時間" },
        { 1000, 87400, "残り1日" },
        { 1000, 91000, "残り1日" },
        { 1000, 1000, "残り0秒" },
        { 1000, 0, "残り0秒" },
        { kInt32Min, kInt32Max, "残り49710日" },
        // Ends past 2038 (2147483647 is 2038-01-19 03:14:07 UTC), and nows past it.
        { 1780282800, 2147483647, "残り4250日" },
        { 1780282800, 2147483648, "残り4250日" },
        { 1780282800, 4133948399, "残り27241日" },
        { 2200000000, 2200086400, "残り1日" },
        { 2200000000, 2200086399, "残り23時間" },
        { 2200000000, 2199999999, "残り0秒" },
        { INT64_MIN, INT64_MAX, "残り213503982334601日" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTime::getRemainTimeStr(c.now, c.t, "残り"), c.text) << c.now << " -> " << c.t;
    }
    // The prefix is simply put in front, so an empty one leaves the bare duration.
    EXPECT_EQ(DateTime::getRemainTimeStr(0, 3600, ""), "1時間");
}

TEST_F(DateTimeTest, GetWeekString)
{
    const char* const names[] = { "日", "月", "火", "水", "木", "金", "土" };
    for (int day = 0; day < 7; ++day) {
        EXPECT_EQ(DateTime::getWeekString(day), names[day]);
    }
    // An index outside 0 to 6 gives an empty text, so it must be checked before the table is read;
    // kInt32Min covers the far negative end.
    EXPECT_EQ(DateTime::getWeekString(-1), "");
    EXPECT_EQ(DateTime::getWeekString(7), "");
    EXPECT_EQ(DateTime::getWeekString(kInt32Min), "");
}

TEST_F(DateTimeTest, ChineseNumeralFromNumber)
{
    struct Case {
        std::int64_t n;
        const char* text;
    };
    // The number is read in groups of four digits, each followed by its unit. Within a group a 1
    // before 十, 百 or 千 is left out, but a group that is just 1 keeps it: 11000 is 一万千, from the
    // groups 1 and 1000. An empty group writes neither digits nor unit, so 100010000 is 一億一万. Zero
    // and negative numbers give an empty text.
    const Case cases[] = {
        { 0, "" },
        { -1, "" },
        { -1234, "" },
        { 1, "一" },
        { 9, "九" },
        { 10, "十" },
        { 11, "十一" },
        { 20, "二十" },
        { 64, "六十四" },
        { 100, "百" },
        { 101, "百一" },
        { 110, "百十" },
        { 1000, "千" },
        { 1234, "千二百三十四" },
        { 2019, "二千十九" },
        { 9999, "九千九百九十九" },
        { 10000, "一万" },
        { 10001, "一万一" },
        { 11000, "一万千" },
        { 100000, "十万" },
        { 110000, "十一万" },
        { 100000000, "一億" },
        { 100010000, "一億一万" },
        { 123456789, "一億二千三百四十五万六千七百八十九" },
        { 1000000000000, "一兆" },
        { 10000000000000000, "一京" },
        { std::numeric_limits<std::int64_t>::max(),
            "九百二十二京三千三百七十二兆三百六十八億五千四百七十七万五千八百七" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTime::chineseNumeralFromNumber(c.n), c.text) << c.n;
    }
}

// 令和 starts on 2019-05-01, so that date reads "令和1年5月1日", not
// "平成31年5月1日": the guild's thanks log shows registration dates after it.
TEST_F(DateTimeTest, JapaneseCalendarEras)
{
    struct Case {
        int year, month, day;
        NumType type;
        const char* text;
    };
    // Eras change on a day, not with the year: 29 July 1912 is still 明治45 and the next day is 大正1.
    // The year is the AD year minus the era's first year plus 1, so 2016 is 2016 - 1989 + 1 = 28.
    // Before 8 September 1868 the year is 0, which Digits writes as "0" while Kanji writes
    // nothing. A type that is neither of the two gives digits.
    const Case cases[] = {
        { 1868, 9, 7, NumType::Digits, "明治以前0年9月7日" },
        { 1868, 1, 1, NumType::Kanji, "明治以前年一月一日" },
        { 1868, 9, 8, NumType::Digits, "明治1年9月8日" },
        { 1912, 7, 29, NumType::Digits, "明治45年7月29日" },
        { 1912, 7, 30, NumType::Digits, "大正1年7月30日" },
        { 1926, 12, 24, NumType::Digits, "大正15年12月24日" },
        { 1926, 12, 25, NumType::Digits, "昭和1年12月25日" },
        { 1989, 1, 7, NumType::Kanji, "昭和六十四年一月七日" },
        { 1989, 1, 8, NumType::Digits, "平成1年1月8日" },
        { 1989, 1, 8, NumType::Kanji, "平成一年一月八日" },
        { 2016, 4, 1, NumType::Digits, "平成28年4月1日" },
        { 2019, 4, 30, NumType::Digits, "平成31年4月30日" },
        { 2019, 5, 1, NumType::Digits, "令和1年5月1日" },
        { 2019, 5, 1, NumType::Kanji, "令和一年五月一日" },
        { 2024, 2, 29, NumType::Kanji, "令和六年二月二十九日" },
        { 2038, 12, 31, NumType::Digits, "令和20年12月31日" },
        { 2016, 12, 31, static_cast<NumType>(5), "平成28年12月31日" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTime::JapaneseCalendarFromADString(c.year, c.month, c.day, c.type), c.text)
            << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST_F(DateTimeTest, BirthDayToAgeByTheDeviceDate)
{
    japanZone();
    // Midnight in Japan but still 14 March in UTC, so the zone alone decides whether a birthday on
    // the 15th has come.
    m_clock.setNow(1710428400); // 2024-03-14 15:00 UTC, 2024-03-15 00:00 in Japan
    struct Case {
        const char* birthday;
        std::uint16_t age;
    };
    // Dates are taken as the number yyyymmdd, and the age is their difference divided by 10000:
    // 20240315 - 20010315 = 230000 gives 23, while one day later 229999 gives 22. A text without
    // digits counts as 0, which leaves 2024. For the last row the difference wraps to 4294967295,
    // which divided by 10000 is 429496 and in 16 bits is 36280.
    const Case cases[] = {
        { "20010315", 23 },
        { "20010316", 22 },
        { "20010314", 23 },
        { "20240315", 0 },
        { "20000229", 24 },
        { "19000101", 124 },
        { "", 2024 },
        { "abc", 2024 },
        // a birthday after today, (20240315 − 20240316) in unsigned arithmetic
        { "20240316", 36280 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTime::birthDayToAge(c.birthday), c.age) << c.birthday;
    }
    // The device's date, not the server's: in UTC it is still the 14th.
    ServerTime::getInstance()->setServerTime(1710514800);
    // The server time set above is a day ahead, where the birthday has already passed in UTC too,
    // so the expected 22 can only come from the device's clock.
    m_clock.setZone(0, "UTC");
    EXPECT_EQ(DateTime::birthDayToAge("20010315"), 22);
    // Nine hours bring UTC to midnight of 15 March, and the age goes up on that very day.
    m_clock.advance(9 * 3600);
    EXPECT_EQ(DateTime::birthDayToAge("20010315"), 23);
}

TEST_F(DateTimeTest, GetLastDay)
{
    struct Case {
        int year, month, days;
    };
    // Century years have a leap day only when divisible by 400: 2000 and 2400 have 29 days in
    // February, 1900 and 2100 have 28. Year 0 counts as a leap year. A month outside 1 to 12 gives
    // 0 days.
    const Case cases[] = {
        { 2016, 1, 31 },
        { 2016, 2, 29 },
        { 2016, 3, 31 },
        { 2016, 4, 30 },
        { 2016, 5, 31 },
        { 2016, 6, 30 },
        { 2016, 7, 31 },
        { 2016, 8, 31 },
        { 2016, 9, 30 },
        { 2016, 10, 31 },
        { 2016, 11, 30 },
        { 2016, 12, 31 },
        { 2015, 2, 28 },
        { 1900, 2, 28 },
        { 2000, 2, 29 },
        { 2100, 2, 28 },
        { 2400, 2, 29 },
        { 0, 2, 29 },
        { 2016, 0, 0 },
        { 2016, 13, 0 },
        { 2016, -1, 0 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTime::getLastDay(c.year, c.month), c.days) << c.year << "-" << c.month;
    }
}

// ---- toUnixTime ----

TEST_F(DateTimeTest, ToUnixTimeForms)
{
    struct Case {
        const char* text;
        std::int32_t japan;
    };
    // Two results stand apart from real times: 0 for an empty text or one beginning with "0", even
    // "0abc", and -1 for a text of the wrong shape. Dates may use - or / and times : or ., mixed
    // freely, or all 14 digits may stand without separators. Field widths are fixed and nothing
    // may be left over, so "2016-4-01" and a trailing space give -1.
    const Case cases[] = {
        { "", 0 },
        { "0000-00-00 00:00:00", 0 },
        { "0", 0 },
        { "0abc", 0 },
        { "2016-04-01 12:00:00", k20160401_030000 },
        { "2016/04/01 12.00.00", k20160401_030000 },
        { "2016/04-01 12:00.00", k20160401_030000 },
        { "20160401120000", k20160401_030000 },
        { "2016-04-01", -1 },
        { "2016-04-01 12:00", -1 },
        { "2016-04-01T12:00:00", -1 },
        { "2016-04-01  12:00:00", -1 },
        { " 2016-04-01 12:00:00", -1 },
        { "2016-04-01 12:00:00 ", -1 },
        { "2016-4-01 12:00:00", -1 },
        { "2016.04.01 12:00:00", -1 },
        { "2016-04-01 12-00-00", -1 },
        { "2016040112000", -1 },
        { "201604011200000", -1 },
        { "2016040112000x", -1 },
        { "２０１６0401120000", -1 },
        { "abc", -1 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTime::toUnixTime(c.text, TimeDiff::Japan), c.japan) << c.text;
    }
}

TEST_F(DateTimeTest, ToUnixTimeZones)
{
    struct Case {
        const char* text;
        TimeDiff diff;
        std::int32_t t;
    };
    // -1 is also the true answer for 1969-12-31 23:59:59 UTC, and the same value is given for a
    // time outside 32 bits. The range is tested after the zone is applied, so 12:14:07 in Japan
    // still fits where 12:14:08 does not. Out-of-range fields carry over: month 13 gives 1 January
    // 2017 and day 0 of March gives 29 February.
    const Case fixedZones[] = {
        { "2016-04-01 12:00:00", TimeDiff::Japan, k20160401_030000 },
        { "2016-04-01 12:00:00", TimeDiff::Utc, k20160401_120000 },
        { "1970-01-01 00:00:00", TimeDiff::Utc, 0 },
        { "1970-01-01 09:00:00", TimeDiff::Japan, 0 },
        { "1969-12-31 23:59:59", TimeDiff::Utc, -1 },
        { "2038-01-19 03:14:07", TimeDiff::Utc, kInt32Max },
        { "2038-01-19 12:14:07", TimeDiff::Japan, kInt32Max },
        { "1901-12-13 20:45:52", TimeDiff::Utc, kInt32Min },
        // outside the 32-bit range
        { "2038-01-19 03:14:08", TimeDiff::Utc, -1 },
        { "2038-01-19 12:14:08", TimeDiff::Japan, -1 },
        { "1901-12-13 20:45:51", TimeDiff::Utc, -1 },
        { "9999-12-31 23:59:59", TimeDiff::Japan, -1 },
        // fields carried over
        { "2016-13-01 00:00:00", TimeDiff::Utc, 1483228800 },
        { "2016-03-00 00:00:00", TimeDiff::Utc, 1456704000 },
        { "2016-02-30 00:00:00", TimeDiff::Utc, 1456790400 },
        { "2016-00-15 00:00:00", TimeDiff::Utc, 1450137600 },
        { "2016-01-01 24:00:00", TimeDiff::Utc, 1451692800 },
        { "2016-01-01 00:00:60", TimeDiff::Utc, 1451606460 },
    };
    // Utc and Japan give the same answer on any device.
    const auto zones = { std::make_pair(0, "UTC"), std::make_pair(DateTime::kJapanOffset, "JST"),
        std::make_pair(-18000, "EST"), std::make_pair(19800, "IST") };
    // The whole table is repeated for each device zone; an answer that picked up the device's
    // offset would be right in one zone and wrong in the others.
    for (const auto& zone : zones) {
        m_clock.setZone(zone.first, zone.second);
        for (const Case& c : fixedZones) {
            EXPECT_EQ(DateTime::toUnixTime(c.text, c.diff), c.t) << c.text << " in " << zone.second;
        }
    }
    newYorkZone();
    // The device's present moment must not matter either, so the table runs once with now in
    // winter and once with now inside New York's summer time.
    for (const std::int64_t now : { std::int64_t { 1451606400 }, std::int64_t { k20160401_120000 } }) {
        m_clock.setNow(now); // in winter and in summer time
        for (const Case& c : fixedZones) {
            EXPECT_EQ(DateTime::toUnixTime(c.text, c.diff), c.t) << c.text << " in New York at " << now;
        }
    }
}

TEST_F(DateTimeTest, ToUnixTimeLocalReadsTheDeviceZone)
{
    japanZone();
    // Noon in Japan is 03:00 UTC, so Local gives the same result here as Japan does.
    EXPECT_EQ(DateTime::toUnixTime("2016-04-01 12:00:00", TimeDiff::Local), k20160401_030000);
    m_clock.setZone(-18000, "EST");
    EXPECT_EQ(DateTime::toUnixTime("2016-04-01 12:00:00", TimeDiff::Local), k20160401_170000);
    // The fields are read as standard time (tm_isdst 0), in summer too.
    newYorkZone();
    // On 1 April New York is on summer time, where noon would be 16:00 UTC; read as standard time
    // it is 17:00 UTC, the same as with the plain EST zone above.
    EXPECT_EQ(DateTime::toUnixTime("2016-04-01 12:00:00", TimeDiff::Local), k20160401_170000);
    EXPECT_EQ(DateTime::toUnixTime("2016-04-01 12:00:00", TimeDiff::Japan), k20160401_030000);
    // A year with a leading zero falls under the rule for texts beginning with "0", so the result
    // is 0 and the date is not worked out.
    EXPECT_EQ(DateTime::toUnixTime("0016-04-01 12:00:00", TimeDiff::Local), 0);
}

TEST_F(DateTimeTest, FormatAndToUnixTimeRoundTrip)
{
    // The counter is 64-bit because the last step leads past kInt32Max, where a 32-bit one would
    // overflow before the loop could end. A step is 90 days and 1777 s, so the time of day shifts
    // along with the date.
    for (std::int64_t t = kInt32Min; t <= kInt32Max; t += 7'777'777) {
        const auto time = static_cast<std::int32_t>(t);
        // Writing and reading have to use the same zone to cancel out. The two lines cover both
        // accepted shapes, with separators and without; the years run from 1901 to 2038, so no
        // text begins with "0".
        EXPECT_EQ(DateTime::toUnixTime(DateTime::format("Y-m-d H:i:s", time, TimeDiff::Japan), TimeDiff::Japan), time);
        EXPECT_EQ(DateTime::toUnixTime(DateTime::format("YmdHis", time, TimeDiff::Utc), TimeDiff::Utc), time);
    }
}

} // namespace
