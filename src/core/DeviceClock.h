#pragma once

// The device's clocks and time zone as one replaceable object, so that tests
// can fix them: the wall clock (`time`, `gettimeofday`), the processor clock
// (`clock`) and the zone that `localtime`, `mktime` and strftime's "%Z" use.
// Game code reads them only through DeviceClock::get(); tests install a
// ManualDeviceClock with a ScopedDeviceClock, so no test sets the
// process-wide TZ (which would race every other reader of the zone).
//
// Threads: get() from any thread; install only while no other thread reads
// the clock (a test's set-up and tear-down). The manual clock guards its
// state with a mutex, so a test may move it while a worker reads it.

#include <cstdint>
#include <ctime>
#include <mutex>
#include <string>

class DeviceClock {
public:
    // What gettimeofday answers.
    struct WallTime {
        std::int64_t seconds { 0 };
        std::int32_t microseconds { 0 };
    };
    // What localtime answers for one instant, with the zone's offset east of
    // UTC (tm_gmtoff) and its abbreviation ("%Z") at that instant.
    struct LocalTime {
        std::tm fields {};
        std::int32_t utcOffset { 0 };
        std::string zoneAbbreviation;
    };

    // `clock` ticks a second, as POSIX fixes CLOCKS_PER_SEC.
    static constexpr std::int64_t kProcessorTicksPerSecond = 1000000;

    // The installed clock, or the system's when none is installed.
    static const DeviceClock& get();
    // nullptr puts the system clock back. The caller keeps ownership and
    // keeps the clock alive while it is installed. Answers the clock that
    // was installed before (nullptr for the system's).
    static const DeviceClock* install(const DeviceClock* clock);

    virtual ~DeviceClock() = default;

    virtual WallTime now() const = 0;
    // `time`.
    std::int64_t seconds() const { return now().seconds; }
    // `clock`: processor time of the process, which stops while it sleeps.
    virtual std::int64_t processorTicks() const = 0;
    // `localtime`.
    virtual LocalTime toLocal(std::int64_t t) const = 0;
    // `mktime` of the fields with tm_isdst 0: the fields read as the zone's
    // standard time, out-of-range fields carried over (month 13 is January
    // of the next year, day 0 the last day of the month before).
    virtual std::int64_t fromLocal(const std::tm& fields) const = 0;

    // Pure arithmetic, never asking the zone (DateTime's Utc and Japan go
    // through these two).
    // `gmtime`, for any instant of signed 32-bit range and beyond.
    static std::tm utcFields(std::int64_t t);
    // `timegm`: the fields read as UTC, carried over as fromLocal does.
    // tm_wday, tm_yday and tm_isdst are not read.
    static std::int64_t utcSeconds(const std::tm& fields);
};

// A clock that moves only when told. Its zone has a fixed standard offset and
// abbreviation, and optionally one daylight-saving window of UTC instants
// [begin, end) with its own extra offset and abbreviation, which is enough to
// pin down what the functions do on devices with summer time.
// Starts at 0 (1970-01-01 00:00:00 UTC), processor clock 0, zone "UTC".
class ManualDeviceClock final : public DeviceClock {
public:
    void setNow(std::int64_t seconds, std::int32_t microseconds = 0);
    // Moves the wall clock by whole seconds (either way, as a user who
    // changes the device's clock does).
    void advance(std::int64_t seconds);
    void setProcessorTicks(std::int64_t ticks);
    void advanceProcessorTicks(std::int64_t ticks);
    // Also clears the daylight-saving window.
    void setZone(std::int32_t standardOffset, const std::string& abbreviation);
    void setDaylightSaving(
        std::int64_t begin, std::int64_t end, std::int32_t extraOffset, const std::string& abbreviation);

    WallTime now() const override;
    std::int64_t processorTicks() const override;
    LocalTime toLocal(std::int64_t t) const override;
    std::int64_t fromLocal(const std::tm& fields) const override;

private:
    mutable std::mutex m_mutex;
    WallTime m_now {};
    std::int64_t m_processorTicks { 0 };
    std::int32_t m_standardOffset { 0 };
    std::string m_standardAbbreviation { "UTC" };
    std::int64_t m_daylightBegin { 0 };
    std::int64_t m_daylightEnd { 0 };
    std::int32_t m_daylightExtra { 0 };
    std::string m_daylightAbbreviation;
};

// Installs a clock for the life of the object and then puts back the clock
// that was installed before.
class ScopedDeviceClock final {
public:
    explicit ScopedDeviceClock(const DeviceClock& clock);
    ~ScopedDeviceClock();
    ScopedDeviceClock(const ScopedDeviceClock&) = delete;
    ScopedDeviceClock& operator=(const ScopedDeviceClock&) = delete;

private:
    const DeviceClock* m_previous;
};
