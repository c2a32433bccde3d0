#pragma once

// Dates and periods. Times are Unix seconds in signed 32-bit values; "now"
// for periods is the server clock (ServerTime::getNow), and everything that
// reads the device (its clock, processor clock, local zone) goes through
// DeviceClock::get(), so tests fix it with a ManualDeviceClock. Utc and Japan
// (UTC + 9 h, no summer time) are pure arithmetic and answer the same on
// every device. Intermediate arithmetic is 64-bit, so no input overflows.
//
// Threads: any (no state is kept); checkDate reads the main-thread server clock.

#include <array>
#include <cstdint>
#include <string>

class DateTime final {
public:
    // The zone a text is written in or read as.
    enum class TimeDiff : std::uint8_t { Local = 0, Utc = 1, Japan = 2 };
    // How JapaneseCalendarFromADString writes its numbers.
    enum class NumType : std::uint8_t { Digits = 0, Kanji = 1 };

    static constexpr std::int32_t kJapanOffset = 32400;

    // ---- Periods and timers ----

    // False for the unlimited pairs (0, 0) and (−1, −1), true for every other.
    static bool checkLimitDate(std::int64_t start, std::int64_t end);
    // True for an unlimited pair; otherwise start ≤ server now ≤ end.
    static bool checkDate(std::int64_t start, std::int64_t end);
    // t − now, 0 when negative, saturated at the largest 32-bit value.
    static std::int32_t getRemainTime(std::int32_t now, std::int32_t t);
    // Hours, minutes within the hour and seconds within the minute of
    // getRemainTime (now, t); the hours are not reduced by the days. The
    // minutes are reduced by the hours because callers show them as h:mm:ss.
    static std::array<std::int32_t, 3> getRemainTimeData(std::int32_t now, std::int32_t t);
    // t minus the device clock now, in seconds.
    static double getDiffTime(std::int32_t t);
    // The device clock now in whole milliseconds.
    static double currentTimeMillis();
    // True when at least `seconds` of processor time have passed since
    // stamp, an earlier DeviceClock::processorTicks reading.
    static bool checkClockOver(std::int64_t stamp, double seconds);
    // checkClockOver (stamp, 0.2).
    static bool checkLongTap(std::int64_t stamp);
    // frames / 60.
    static float frameToSecond(std::uint32_t frames);
    // frames / 60 × 1000.
    static float frameToMilliSecond(std::uint32_t frames);

    // ---- Texts ----

    // PHP-style letters, read byte by byte, no escape: Y y m n d j H G h g i s
    // w D l e are replaced, every other byte is copied. Local is the device's
    // local time of t, Japan the UTC time of t + 32400, Utc (and any other
    // value) the UTC time of t; "e" writes the local zone's abbreviation,
    // "JST" or "UTC". "h" and "g" are a 12-hour clock's 12, 1 .. 11 (PHP's
    // meaning: a clock never reads 0). "D" and "l" are the C locale's names
    // ("Sun", "Sunday"), as the device's strftime gives them in any language.
    static std::string format(const std::string& pattern, std::int32_t t, TimeDiff diff);
    // Local time as "2016年4月1日 9時5分" (no leading zeros).
    static std::string getDateString(std::int32_t t);
    // The end in local time as "4月1日 9時5分", preceded by "2017年" only when
    // the local year of end differs from that of now.
    static std::string getPeriodEndString(std::int32_t now, std::int32_t end);
    // One unit, truncated: above 86400 s "%d日" of the days (no control
    // character before "日": a label would show it); 3600 .. 86400 "%d時間"
    // of the hours (86400 is «24時間»); below 60 "%d秒"; otherwise "%d分".
    static std::string getSecondStr(std::uint32_t seconds);
    // The prefix and, for r = t − now (never below 0), one unit, truncated:
    // r ≥ 86400 "%d日", r ≥ 3600 "%d時間", r < 60 "%d秒", else "%d分". Both
    // times in 64 bits: the answers carry ends past 2038.
    static std::string getRemainTimeStr(std::int64_t now, std::int64_t t, const std::string& prefix);
    // "日" "月" "火" "水" "木" "金" "土" for 0 (Sunday) .. 6, else "".
    static std::string getWeekString(int day);
    // Kanji numerals: 1234 «千二百三十四», 10 «十», 10000 «一万», empty
    // groups unnamed, groups up to 京. 0 and negative numbers give "".
    static std::string chineseNumeralFromNumber(std::int64_t n);
    // The date in the Japanese era that holds it: 明治以前 (era year 0) up to
    // 1868-09-07, 明治 to 1912-07-29, 大正 to 1926-12-24, 昭和 to 1989-01-07,
    // 平成 to 2019-04-30, then 令和 (registration dates in the guild's thanks
    // log fall after it); written "%s%s年%s月%s日" in kanji numerals for
    // NumType::Kanji, else "%s%d年%d月%d日".
    static std::string JapaneseCalendarFromADString(int year, int month, int day, NumType numType);
    // Whole years from a birthday written as "Ymd" digits to the device's
    // local date today, the birthday counting on its day: (today − birthday)
    // / 10000 in unsigned 32-bit arithmetic, kept to 16 bits (a birthday
    // after today gives a large number; no caller passes one).
    static std::uint16_t birthDayToAge(const std::string& birthday);
    // Days of the month (February by the Gregorian leap rule); 0 for a month
    // outside 1 .. 12.
    static int getLastDay(int year, int month);
    // The Unix time of "20160401120000", "2016-04-01 12:00:00" or
    // "2016/04/01 12.00.00" (each separator on its own: [/-] in the date,
    // [:.] in the time), the fields carried over when out of range (month 00
    // is December of the year before). "" and any text starting with "0"
    // give 0; any other text −1, as is a time outside the 32-bit range. Local
    // reads it as the device's standard time; Utc and Japan read the fields
    // as UTC and UTC + 9 directly, not through the device's current offset,
    // which would be an hour off on a device in summer time.
    static std::int32_t toUnixTime(const std::string& text, TimeDiff diff);
    // The same without the 32-bit range: a time after 2038 is itself, −1
    // stays the mark of a text that does not read.
    static std::int64_t toUnixTime64(const std::string& text, TimeDiff diff);
};
