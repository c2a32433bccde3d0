#pragma once

// Dates and periods. Times are Unix seconds in signed 32-bit values. "Now"
// for periods is the server clock (ServerTime::getNow); the functions based
// on the device ("device now", the processor clock, the local zone) read
// DeviceClock::get(), so tests fix them with a ManualDeviceClock.
//
// Zones: TimeDiff::Local asks the device's zone (DeviceClock::toLocal and
// fromLocal, the seam over localtime and mktime). TimeDiff::Utc and
// TimeDiff::Japan (UTC + 9 h, no summer time) never ask it: they are pure
// arithmetic over DeviceClock::utcFields and utcSeconds, so they answer the
// same on every device and never touch the process-wide TZ.
//
// Choices made here:
// - toUnixTime with Utc or Japan reads the fields as UTC (UTC + 9) directly.
//   The original did the local conversion plus "the device zone's current
//   offset", which is the same on every device whose offset at the parsed
//   time equals its offset now (Japan, and every zone without summer time);
//   on a device in summer time it would be an hour off, against the rule
//   that the result is the same on any device.
// - Mended faults of the original, each with a test: getSecondStr writes
//   "%d日" without the backspace character the original put before "日";
//   getRemainTimeData answers the minutes within the hour; the format
//   letters "h" and "g" give a 12-hour clock's 12, 1 .. 11 (PHP's meaning)
//   instead of 0 .. 11; JapaneseCalendarFromADString knows 令和 from
//   2019-05-01 (the guild's thanks log shows registration dates after it).
// - Arithmetic that the original did in 32 bits and that could overflow is
//   done in 64 bits: getRemainTime saturates at the largest 32-bit value,
//   toUnixTime answers −1 for a text whose time lies outside the 32-bit
//   range (as mktime with a 32-bit time_t does).
// - The weekday names of "D" and "l" are the C locale's ("Sun", "Sunday"),
//   which is what the device's strftime gives whatever the user's language.
//
// Threads: any thread (the functions keep no state); the server clock that
// checkDate reads is main-thread only.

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
    static bool checkLimitDate(std::int32_t start, std::int32_t end);
    // True for an unlimited pair; otherwise start ≤ server now ≤ end.
    static bool checkDate(std::int32_t start, std::int32_t end);
    // t − now, 0 when negative, at most the largest 32-bit value.
    static std::int32_t getRemainTime(std::int32_t now, std::int32_t t);
    // Hours, minutes within the hour and seconds within the minute of
    // getRemainTime (now, t); the hours are not reduced by the days.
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
    // "JST" or "UTC".
    static std::string format(const std::string& pattern, std::int32_t t, TimeDiff diff);
    // Local time as "2016年4月1日 9時5分" (no leading zeros).
    static std::string getDateString(std::int32_t t);
    // The end in local time as "4月1日 9時5分", preceded by "2017年" only when
    // the local year of end differs from that of now.
    static std::string getPeriodEndString(std::int32_t now, std::int32_t end);
    // One unit, truncated: above 86400 s "%d日" of the days; 3600 .. 86400
    // "%d時間" of the hours (86400 is «24時間»); below 60 "%d秒"; otherwise
    // "%d分" of the minutes.
    static std::string getSecondStr(std::uint32_t seconds);
    // The prefix and, for r = getRemainTime (now, t), one unit, truncated:
    // r ≥ 86400 "%d日", r ≥ 3600 "%d時間", r < 60 "%d秒", else "%d分".
    static std::string getRemainTimeStr(std::int32_t now, std::int32_t t, const std::string& prefix);
    // "日" "月" "火" "水" "木" "金" "土" for 0 (Sunday) .. 6, else "".
    static std::string getWeekString(int day);
    // Kanji numerals: 1234 «千二百三十四», 10 «十», 10000 «一万», empty
    // groups unnamed, groups up to 京. 0 and negative numbers give "".
    static std::string chineseNumeralFromNumber(std::int64_t n);
    // The date in the Japanese era that holds it: 明治以前 (era year 0) up to
    // 1868-09-07, 明治 to 1912-07-29, 大正 to 1926-12-24, 昭和 to 1989-01-07,
    // 平成 to 2019-04-30, then 令和; written "%s%s年%s月%s日" in kanji
    // numerals for NumType::Kanji, else "%s%d年%d月%d日".
    static std::string JapaneseCalendarFromADString(int year, int month, int day, NumType numType);
    // Whole years from a birthday written as "Ymd" digits to the device's
    // local date today, the birthday counting on its day: (today − birthday)
    // / 10000 in unsigned 32-bit arithmetic, kept to 16 bits (as the
    // original did; a birthday after today gives a large number, and no
    // caller passes one).
    static std::uint16_t birthDayToAge(const std::string& birthday);
    // Days of the month (February by the Gregorian leap rule); 0 for a month
    // outside 1 .. 12.
    static int getLastDay(int year, int month);
    // The Unix time of "20160401120000", "2016-04-01 12:00:00" or
    // "2016/04/01 12.00.00" (each separator on its own: [/-] in the date,
    // [:.] in the time), the fields carried over when out of range (month 00
    // is December of the year before). "" and any text starting with "0"
    // give 0; any other text −1. Local reads it as the device's standard
    // time, Utc as UTC, Japan as UTC + 9.
    static std::int32_t toUnixTime(const std::string& text, TimeDiff diff);
};
