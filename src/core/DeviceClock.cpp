/*
 * Supplies time from the system or from a manually set clock, and does calendar arithmetic that
 * never consults a time zone. Readers call DeviceClock::get, which follows one atomic pointer and
 * falls back to a single system clock object while that pointer is null. ScopedDeviceClock swaps
 * the pointer and later restores it. The manual clock builds its local time from the same UTC
 * arithmetic, shifted by its own offsets, and takes its mutex in every method.
 */
#include "core/DeviceClock.h"

#include <atomic>
#include <sys/time.h>

namespace {

// Fails the build where std::clock ticks at another rate than callers are told.
static_assert(CLOCKS_PER_SEC == DeviceClock::kProcessorTicksPerSecond);

constexpr std::int64_t kSecondsPerDay = 86400;

std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    // C++ division rounds toward zero, so a negative quotient with a remainder is lowered by one:
    // -1 / 86400 gives 0 and becomes -1, the day before 1970-01-01.
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days from 1970-01-01 to the given date of the proleptic Gregorian calendar
// (month 1..12), after H. Hinnant's "days_from_civil".
std::int64_t daysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day)
{
    // The year is counted from March, so that a leap day falls at its very end; January and
    // February belong to the year before.
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = floorDiv(year, 400);
    const std::int64_t yearOfEra = year - era * 400;
    // The fraction gives the days before the month, with March as 0: April gives (153 * 1 + 2) / 5
    // = 31.
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

class SystemDeviceClock final : public DeviceClock {
public:
    // localtime_r is not required to load the zone itself, so it is loaded once here.
    SystemDeviceClock() { tzset(); }

    WallTime now() const override
    {
        timeval tv {};
        gettimeofday(&tv, nullptr);
        return { static_cast<std::int64_t>(tv.tv_sec), static_cast<std::int32_t>(tv.tv_usec) };
    }

    std::int64_t processorTicks() const override { return static_cast<std::int64_t>(std::clock()); }

    LocalTime toLocal(std::int64_t t) const override
    {
        const std::time_t time = static_cast<std::time_t>(t);
        LocalTime local;
        // An instant that cannot be broken down falls back to UTC fields, offset 0 and an empty
        // abbreviation.
        if (localtime_r(&time, &local.fields) == nullptr) {
            local.fields = utcFields(t);
            return local;
        }
        local.utcOffset = static_cast<std::int32_t>(local.fields.tm_gmtoff);
        if (local.fields.tm_zone != nullptr) {
            local.zoneAbbreviation = local.fields.tm_zone;
        }
        return local;
    }

    std::int64_t fromLocal(const std::tm& fields) const override
    {
        // mktime normalizes the struct it is given, so it works on a copy.
        std::tm copy = fields;
        copy.tm_isdst = 0;
        return static_cast<std::int64_t>(std::mktime(&copy));
    }
};

const SystemDeviceClock& systemClock()
{
    static const SystemDeviceClock clock;
    return clock;
}

std::atomic<const DeviceClock*> s_installed { nullptr };

} // namespace

const DeviceClock& DeviceClock::get()
{
    const DeviceClock* installed = s_installed.load(std::memory_order_acquire);
    return installed != nullptr ? *installed : systemClock();
}

const DeviceClock* DeviceClock::install(const DeviceClock* clock)
{
    return s_installed.exchange(clock, std::memory_order_acq_rel);
}

std::tm DeviceClock::utcFields(std::int64_t t)
{
    // H. Hinnant's "civil_from_days".
    const std::int64_t days = floorDiv(t, kSecondsPerDay);
    // Stays within 0 to 86399 because days is floored: t = -1 gives day -1 and second 86399, which
    // is 23:59:59.
    const std::int64_t secondOfDay = t - days * kSecondsPerDay;
    const std::int64_t z = days + 719468;
    const std::int64_t era = floorDiv(z, 146097);
    const std::int64_t dayOfEra = z - era * 146097;
    // Takes the leap days out before dividing, so the era's last day, 146096, gives 145999 / 365 =
    // 399 and not 400.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYearFromMarch = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYearFromMarch + 2) / 153;
    const std::int64_t day = dayOfYearFromMarch - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);

    std::tm fields {};
    fields.tm_year = static_cast<int>(year - 1900);
    fields.tm_mon = static_cast<int>(month - 1);
    fields.tm_mday = static_cast<int>(day);
    fields.tm_hour = static_cast<int>(secondOfDay / 3600);
    fields.tm_min = static_cast<int>(secondOfDay / 60 % 60);
    fields.tm_sec = static_cast<int>(secondOfDay % 60);
    // 1970-01-01 was a Thursday.
    fields.tm_wday = static_cast<int>(days + 4 - floorDiv(days + 4, 7) * 7);
    fields.tm_yday = static_cast<int>(days - daysFromCivil(year, 1, 1));
    return fields;
}

std::int64_t DeviceClock::utcSeconds(const std::tm& fields)
{
    // Year and month are merged into one count so that months carry: tm_year 70 with tm_mon 12
    // gives 852, which is January 1971.
    const std::int64_t months = static_cast<std::int64_t>(fields.tm_year) * 12 + fields.tm_mon;
    const std::int64_t year = 1900 + floorDiv(months, 12);
    const std::int64_t month = months - floorDiv(months, 12) * 12 + 1;
    const std::int64_t days = daysFromCivil(year, month, 1) + fields.tm_mday - 1;
    return days * kSecondsPerDay + static_cast<std::int64_t>(fields.tm_hour) * 3600
        + static_cast<std::int64_t>(fields.tm_min) * 60 + fields.tm_sec;
}

void ManualDeviceClock::setNow(std::int64_t seconds, std::int32_t microseconds)
{
    const std::lock_guard lock(m_mutex);
    m_now = { seconds, microseconds };
}

void ManualDeviceClock::advance(std::int64_t seconds)
{
    const std::lock_guard lock(m_mutex);
    m_now.seconds += seconds;
}

void ManualDeviceClock::setProcessorTicks(std::int64_t ticks)
{
    const std::lock_guard lock(m_mutex);
    m_processorTicks = ticks;
}

void ManualDeviceClock::advanceProcessorTicks(std::int64_t ticks)
{
    const std::lock_guard lock(m_mutex);
    m_processorTicks += ticks;
}

void ManualDeviceClock::setZone(std::int32_t standardOffset, const std::string& abbreviation)
{
    const std::lock_guard lock(m_mutex);
    m_standardOffset = standardOffset;
    m_standardAbbreviation = abbreviation;
    // setDaylightSaving has to come after setZone, which empties the window: with begin and end
    // both 0, no instant lies in it.
    m_daylightBegin = 0;
    m_daylightEnd = 0;
    m_daylightExtra = 0;
    m_daylightAbbreviation.clear();
}

void ManualDeviceClock::setDaylightSaving(
    std::int64_t begin, std::int64_t end, std::int32_t extraOffset, const std::string& abbreviation)
{
    const std::lock_guard lock(m_mutex);
    m_daylightBegin = begin;
    m_daylightEnd = end;
    m_daylightExtra = extraOffset;
    m_daylightAbbreviation = abbreviation;
}

DeviceClock::WallTime ManualDeviceClock::now() const
{
    const std::lock_guard lock(m_mutex);
    return m_now;
}

std::int64_t ManualDeviceClock::processorTicks() const
{
    const std::lock_guard lock(m_mutex);
    return m_processorTicks;
}

DeviceClock::LocalTime ManualDeviceClock::toLocal(std::int64_t t) const
{
    const std::lock_guard lock(m_mutex);
    const bool daylight = t >= m_daylightBegin && t < m_daylightEnd;
    LocalTime local;
    local.utcOffset = m_standardOffset + (daylight ? m_daylightExtra : 0);
    local.zoneAbbreviation = daylight ? m_daylightAbbreviation : m_standardAbbreviation;
    local.fields = utcFields(t + local.utcOffset);
    local.fields.tm_isdst = daylight ? 1 : 0;
    return local;
}

std::int64_t ManualDeviceClock::fromLocal(const std::tm& fields) const
{
    const std::lock_guard lock(m_mutex);
    // Subtracts only the standard offset, even inside the daylight window: with offset 32400,
    // 09:00 on 1970-01-01 gives 0.
    return utcSeconds(fields) - m_standardOffset;
}

ScopedDeviceClock::ScopedDeviceClock(const DeviceClock& clock)
    : m_previous(DeviceClock::install(&clock))
{
}

ScopedDeviceClock::~ScopedDeviceClock()
{
    // Nested scopes must end in the reverse order of their start, or the wrong clock is put back.
    DeviceClock::install(m_previous);
}
