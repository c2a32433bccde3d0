/*
 * Converts between Unix seconds, calendar fields and display texts, and answers questions about
 * periods. Both format and toUnixTime64 choose their zone by TimeDiff: Local goes through the
 * device clock, while Japan is UTC arithmetic with kJapanOffset added on the way out and
 * subtracted on the way in. Most texts are put together from number, which stands in for printf,
 * and the unit suffixes. toUnixTime is toUnixTime64 with a range check, and the remaining-time
 * helpers clamp at 0, so a time already past reads as nothing left.
 */
#include "core/DateTime.h"

#include "core/DeviceClock.h"
#include "core/ServerTime.h"

#include <cstdlib>
#include <ctime>
#include <limits>
#include <utility>

namespace {

constexpr std::int32_t kSecondsPerDay = 86400;
constexpr std::int32_t kSecondsPerHour = 3600;

// The three weekday tables start at Sunday, matching tm_wday, where Sunday is 0.
const char* const kWeekNames[] = { "日", "月", "火", "水", "木", "金", "土" };
const char* const kShortWeekdays[] = { "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat" };
const char* const kLongWeekdays[] = { "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday" };
const char* const kKanjiDigits[] = { "", "一", "二", "三", "四", "五", "六", "七", "八", "九" };
// kKanjiPositions is indexed by the place within a group of four digits, kKanjiGroups by the
// number of the group. The empty first entries let the units place and the lowest group go
// unnamed.
const char* const kKanjiPositions[] = { "", "十", "百", "千" };
const char* const kKanjiGroups[] = { "", "万", "億", "兆", "京" };

// printf's "%d" (width 0), "%02d" and "%04d": the sign counts in the width.
std::string number(std::int64_t value, int width = 0)
{
    const bool negative = value < 0;
    // Negating after the conversion to unsigned is defined for the smallest 64-bit value too,
    // whose magnitude does not fit a signed one.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    // The largest 64-bit magnitude has 20 digits. They are stored lowest first and written out
    // backwards below.
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    std::string out;
    if (negative) {
        out += '-';
    }
    // The sign takes one place of the width: -5 at width 4 gets two zeros and becomes "-005".
    for (int zeros = width - count - (negative ? 1 : 0); zeros > 0; --zeros) {
        out += '0';
    }
    while (count > 0) {
        out += digits[--count];
    }
    return out;
}

std::int32_t deviceNow()
{
    return static_cast<std::int32_t>(DeviceClock::get().seconds());
}

std::tm localFields(std::int32_t t)
{
    return DeviceClock::get().toLocal(t).fields;
}

// 12 for midnight and noon, as a 12-hour clock shows them.
int twelveHour(int hour)
{
    const int h = hour % 12;
    return h == 0 ? 12 : h;
}

// A plain comparison works for the negative char values that non-ASCII bytes may have and does not
// depend on the locale, unlike std::isdigit.
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The number of count digits at text[at], or -1 when one of them is not a digit.
int digitsAt(const std::string& text, std::size_t at, std::size_t count)
{
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (!isDigit(text[i])) {
            return -1;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The six numbers of the two forms of toUnixTime, year first; false when the
// whole text matches neither.
bool parseDateTime(const std::string& text, int (&numbers)[6])
{
    struct Field {
        std::size_t at;
        std::size_t count;
    };
    static constexpr Field kCompact[] = { { 0, 4 }, { 4, 2 }, { 6, 2 }, { 8, 2 }, { 10, 2 }, { 12, 2 } };
    // One separator sits before each field after the year, so the month moves from 4 to 5, the day
    // from 6 to 8, and the seconds from 12 to 17.
    static constexpr Field kSeparated[] = { { 0, 4 }, { 5, 2 }, { 8, 2 }, { 11, 2 }, { 14, 2 }, { 17, 2 } };
    const Field* fields = nullptr;
    if (text.size() == 14) {
        fields = kCompact;
    } else if (text.size() == 19) {
        const auto dateSeparator = [](char c) { return c == '/' || c == '-'; };
        const auto timeSeparator = [](char c) { return c == ':' || c == '.'; };
        if (!dateSeparator(text[4]) || !dateSeparator(text[7]) || text[10] != ' ' || !timeSeparator(text[13])
            || !timeSeparator(text[16])) {
            return false;
        }
        fields = kSeparated;
    } else {
        return false;
    }
    for (int i = 0; i < 6; ++i) {
        // Signs and blanks are refused because each place must hold a digit: "2016-04- 1 12:00:00"
        // has the right length and separators but fails at the day.
        numbers[i] = digitsAt(text, fields[i].at, fields[i].count);
        if (numbers[i] < 0) {
            return false;
        }
    }
    return true;
}

} // namespace

bool DateTime::checkLimitDate(std::int64_t start, std::int64_t end)
{
    // Only a matching pair is unlimited. (100, 0) goes on to the comparison in checkDate, where no
    // time can satisfy it.
    return !((start == 0 && end == 0) || (start == -1 && end == -1));
}

bool DateTime::checkDate(std::int64_t start, std::int64_t end)
{
    if (!checkLimitDate(start, end)) {
        return true;
    }
    const std::int64_t now = ServerTime::getInstance()->getNow();
    return start <= now && now <= end;
}

std::int32_t DateTime::getRemainTime(std::int32_t now, std::int32_t t)
{
    // Subtracting in 64 bits avoids a wrap: t = 2147483647 and now = -1 differ by 2147483648, one
    // more than the result can hold, and saturate below.
    const std::int64_t remain = static_cast<std::int64_t>(t) - now;
    if (remain < 0) {
        return 0;
    }
    return remain > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                             : static_cast<std::int32_t>(remain);
}

std::array<std::int32_t, 3> DateTime::getRemainTimeData(std::int32_t now, std::int32_t t)
{
    const std::int32_t remain = getRemainTime(now, t);
    // 90061 seconds give 25, 1 and 1: the hours run past 24, while the minutes are 1501 % 60.
    return { remain / kSecondsPerHour, remain / 60 % 60, remain % 60 };
}

double DateTime::getDiffTime(std::int32_t t)
{
    return static_cast<double>(t) - static_cast<double>(DeviceClock::get().seconds());
}

double DateTime::currentTimeMillis()
{
    const DeviceClock::WallTime now = DeviceClock::get().now();
    return static_cast<double>(now.seconds * 1000 + now.microseconds / 1000);
}

bool DateTime::checkClockOver(std::int64_t stamp, double seconds)
{
    const std::int64_t elapsed = DeviceClock::get().processorTicks() - stamp;
    // Dividing as doubles keeps the fraction of a second, which checkLongTap's 0.2 depends on.
    return static_cast<double>(elapsed) / static_cast<double>(DeviceClock::kProcessorTicksPerSecond) >= seconds;
}

bool DateTime::checkLongTap(std::int64_t stamp)
{
    return checkClockOver(stamp, 0.2);
}

float DateTime::frameToSecond(std::uint32_t frames)
{
    // Frames are counted at 60 a second, so 90 frames are 1.5 seconds, and 1500 milliseconds in
    // the function below.
    return static_cast<float>(frames) / 60.0f;
}

float DateTime::frameToMilliSecond(std::uint32_t frames)
{
    return static_cast<float>(frames) / 60.0f * 1000.0f;
}

std::string DateTime::format(const std::string& pattern, std::int32_t t, TimeDiff diff)
{
    std::tm fields {};
    std::string zone;
    switch (diff) {
    case TimeDiff::Local: {
        DeviceClock::LocalTime local = DeviceClock::get().toLocal(t);
        fields = local.fields;
        zone = std::move(local.zoneAbbreviation);
        break;
    }
    case TimeDiff::Japan:
        // Shifting the seconds before the conversion carries the date along: t = 54000 is 15:00
        // UTC on 1 January 1970 and reads as 00:00 on 2 January. The sum is taken in 64 bits
        // because a late t plus the offset would overflow 32.
        fields = DeviceClock::utcFields(static_cast<std::int64_t>(t) + kJapanOffset);
        zone = "JST";
        break;
    default:
        fields = DeviceClock::utcFields(t);
        zone = "UTC";
        break;
    }

    const int year = fields.tm_year + 1900;
    const int month = fields.tm_mon + 1;
    // The weekday indexes the name tables, so a value outside 0 .. 6 falls back to Sunday instead
    // of reading past their end.
    const int weekday = fields.tm_wday >= 0 && fields.tm_wday < 7 ? fields.tm_wday : 0;
    std::string out;
    out.reserve(pattern.size() * 2);
    // Kanji in a pattern survive the bytewise loop: the bytes of a non-ASCII UTF-8 character are
    // never ASCII letters, so they reach the default case and are copied in order.
    for (const char letter : pattern) {
        switch (letter) {
        case 'Y':
            out += number(year, 4);
            break;
        case 'y': {
            const std::string full = number(year, 4);
            // Drops the first two characters, so 2016 gives "16". The width of 4 guarantees that
            // position 2 exists even for a small year.
            out.append(full, 2);
            break;
        }
        case 'm':
            out += number(month, 2);
            break;
        case 'n':
            out += number(month);
            break;
        case 'd':
            out += number(fields.tm_mday, 2);
            break;
        case 'j':
            out += number(fields.tm_mday);
            break;
        case 'H':
            out += number(fields.tm_hour, 2);
            break;
        case 'G':
            out += number(fields.tm_hour);
            break;
        case 'h':
            out += number(twelveHour(fields.tm_hour), 2);
            break;
        case 'g':
            out += number(twelveHour(fields.tm_hour));
            break;
        case 'i':
            out += number(fields.tm_min, 2);
            break;
        case 's':
            out += number(fields.tm_sec, 2);
            break;
        case 'w':
            out += number(fields.tm_wday);
            break;
        case 'D':
            out += kShortWeekdays[weekday];
            break;
        case 'l':
            out += kLongWeekdays[weekday];
            break;
        case 'e':
            out += zone;
            break;
        default:
            out += letter;
            break;
        }
    }
    return out;
}

std::string DateTime::getDateString(std::int32_t t)
{
    const std::tm fields = localFields(t);
    return number(fields.tm_year + 1900) + "年" + number(fields.tm_mon + 1) + "月" + number(fields.tm_mday) + "日 "
        + number(fields.tm_hour) + "時" + number(fields.tm_min) + "分";
}

std::string DateTime::getPeriodEndString(std::int32_t now, std::int32_t end)
{
    const std::tm nowFields = localFields(now);
    const std::tm endFields = localFields(end);
    std::string out;
    // The calendar year decides, not the distance: an end on 1 January seen from 31 December shows
    // its year although it is a day away.
    if (endFields.tm_year != nowFields.tm_year) {
        out = number(endFields.tm_year + 1900) + "年";
    }
    out += number(endFields.tm_mon + 1) + "月" + number(endFields.tm_mday) + "日 " + number(endFields.tm_hour) + "時"
        + number(endFields.tm_min) + "分";
    return out;
}

std::string DateTime::getSecondStr(std::uint32_t seconds)
{
    // Strictly above, where getRemainTimeStr tests for at least a day. The two differ at exactly
    // 86400, which is «24時間» here and «1日» there; 86401 is «1日» in both.
    if (seconds > static_cast<std::uint32_t>(kSecondsPerDay)) {
        return number(seconds / kSecondsPerDay) + "日";
    }
    if (seconds >= static_cast<std::uint32_t>(kSecondsPerHour)) {
        return number(seconds / kSecondsPerHour) + "時間";
    }
    // Must come before the minutes, or 59 seconds would be truncated to «0分».
    if (seconds < 60) {
        return number(seconds) + "秒";
    }
    return number(seconds / 60) + "分";
}

std::string DateTime::getRemainTimeStr(std::int64_t now, std::int64_t t, const std::string& prefix)
{
    // The difference of any two 64-bit times fits an unsigned 64-bit one.
    const std::uint64_t remain = t > now ? static_cast<std::uint64_t>(t) - static_cast<std::uint64_t>(now) : 0;
    const auto text = [](std::uint64_t value) { return std::to_string(value); };
    if (remain >= kSecondsPerDay) {
        return prefix + text(remain / kSecondsPerDay) + "日";
    }
    if (remain >= kSecondsPerHour) {
        return prefix + text(remain / kSecondsPerHour) + "時間";
    }
    if (remain < 60) {
        return prefix + text(remain) + "秒";
    }
    return prefix + text(remain / 60) + "分";
}

std::string DateTime::getWeekString(int day)
{
    return day >= 0 && day < 7 ? kWeekNames[day] : "";
}

std::string DateTime::chineseNumeralFromNumber(std::int64_t n)
{
    std::string out;
    int position = 0;
    // Takes the digits from the right and puts each piece in front of the text so far. 11050 grows
    // as «五十», «千五十», «一万千五十»; its zeros add nothing. A 64-bit number has at most 19 digits, so
    // position / 4 ends at 4, the index of 京.
    for (std::int64_t rest = n; rest > 0; rest /= 10, ++position) {
        const int digit = static_cast<int>(rest % 10);
        const int inGroup = position % 4;
        // Units places keep their 1, since inGroup is 0 there: 11 is «十一» and 10000 is «一万».
        if (inGroup != 0 && digit == 1) {
            // 10 is «十», not «一十».
            out.insert(0, kKanjiPositions[inGroup]);
            continue;
        }
        // At a units place, rest % 10000 is the whole group that begins there, and an empty one
        // gets no name. For 100000000 it is 0 at position 4, so 万 is skipped, and 1 at position 8,
        // which gives «一億». The name goes in before the group's digits because later pieces land
        // to its left.
        if (inGroup == 0 && rest % 10000 != 0) {
            out.insert(0, kKanjiGroups[position / 4]);
        }
        if (digit != 0) {
            out.insert(0, std::string(kKanjiDigits[digit]) + kKanjiPositions[inGroup]);
        }
    }
    return out;
}

std::string DateTime::JapaneseCalendarFromADString(int year, int month, int day, NumType numType)
{
    struct Era {
        std::int64_t lastKey;
        const char* name;
        int yearBefore;
    };
    // Each era to its last day (year × 10000 + month × 100 + day); the era
    // year is the year minus yearBefore. 明治以前 has no era year.
    static constexpr Era kEras[] = {
        { 18680907, "明治以前", 0 },
        { 19120729, "明治", 1867 },
        { 19261224, "大正", 1911 },
        { 19890107, "昭和", 1925 },
        { 20190430, "平成", 1988 },
        { std::numeric_limits<std::int64_t>::max(), "令和", 2018 },
    };
    // Packing the date into one number makes comparing keys the same as comparing dates:
    // 1989-01-07 is 19890107 and still 昭和 64, and the next day is past that row and becomes 平成 1.
    // The product is taken in 64 bits so a large year does not overflow.
    const std::int64_t key = static_cast<std::int64_t>(year) * 10000 + static_cast<std::int64_t>(month) * 100 + day;
    const Era* era = kEras;
    // The last row holds the largest 64-bit value, so no key passes it and the loop ends within
    // the table.
    while (key > era->lastKey) {
        ++era;
    }
    // A yearBefore of 0 marks the era without a year count. Its 0 is written as "0" in digits and
    // as nothing in kanji, because chineseNumeralFromNumber answers "" for it.
    const int eraYear = era->yearBefore == 0 ? 0 : year - era->yearBefore;
    if (numType == NumType::Kanji) {
        return std::string(era->name) + chineseNumeralFromNumber(eraYear) + "年" + chineseNumeralFromNumber(month)
            + "月" + chineseNumeralFromNumber(day) + "日";
    }
    return era->name + number(eraYear) + "年" + number(month) + "月" + number(day) + "日";
}

std::uint16_t DateTime::birthDayToAge(const std::string& birthday)
{
    // atoi, with glibc's conversion of what does not fit.
    const auto toInt = [](const std::string& text) {
        return static_cast<std::uint32_t>(static_cast<int>(std::strtol(text.c_str(), nullptr, 10)));
    };
    const std::uint32_t today = toInt(format("Ymd", deviceNow(), TimeDiff::Local));
    // Dividing by 10000 drops the month and day after they have done their borrowing: for a
    // birthday of 20000402, 20160401 leaves 159999 and age 15, and 20160402 leaves 160000 and age
    // 16.
    return static_cast<std::uint16_t>((today - toInt(birthday)) / 10000);
}

int DateTime::getLastDay(int year, int month)
{
    static constexpr int kDays[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    if (month < 1 || month > 12) {
        return 0;
    }
    // The century rule matters for the tables' ends: 1900 is divisible by 100 but not by 400 and
    // has 28 days, while 2000 has 29.
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) {
        return 29;
    }
    return kDays[month - 1];
}

std::int64_t DateTime::toUnixTime64(const std::string& text, TimeDiff diff)
{
    // Tested before the format, so an all-zero date such as "0000-00-00 00:00:00" is 0, and so is
    // a malformed text that begins with "0"; neither gives -1.
    if (text.empty() || text[0] == '0') {
        return 0;
    }
    int numbers[6];
    if (!parseDateTime(text, numbers)) {
        return -1;
    }
    std::tm fields {};
    // A tm counts years from 1900 and months from 0. The fields are not checked for range here; a
    // day such as 30 February is left to the conversion below to carry over.
    fields.tm_year = numbers[0] - 1900;
    fields.tm_mon = numbers[1] - 1;
    fields.tm_mday = numbers[2];
    fields.tm_hour = numbers[3];
    fields.tm_min = numbers[4];
    fields.tm_sec = numbers[5];

    std::int64_t t = 0;
    switch (diff) {
    case TimeDiff::Local:
        t = DeviceClock::get().fromLocal(fields);
        break;
    case TimeDiff::Japan:
        // Undoes the shift made in format: midnight on 1 April in Japan is 15:00 UTC on 31 March.
        t = DeviceClock::utcSeconds(fields) - kJapanOffset;
        break;
    default:
        t = DeviceClock::utcSeconds(fields);
        break;
    }
    return t;
}

std::int32_t DateTime::toUnixTime(const std::string& text, TimeDiff diff)
{
    const std::int64_t t = toUnixTime64(text, diff);
    // The range is tested in 64 bits before the cast, which would otherwise wrap a late time into
    // an unrelated date. The -1 of an unreadable text lies inside the range and passes through
    // unchanged.
    if (t < std::numeric_limits<std::int32_t>::min() || t > std::numeric_limits<std::int32_t>::max()) {
        return -1;
    }
    return static_cast<std::int32_t>(t);
}
