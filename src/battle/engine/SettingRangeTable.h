#pragma once

// The range tables of the battles' settings. A row names where values sit in
// a settings map and the range their readers hold them in: a whole number
// within its field's width (a -1 cut to 16 bits would read 65535), a factor
// that a float holds, a bound that a formula needs (a speed factor of 0
// stops a battle). Both battles read their settings through `hold`, so no
// reader's cast wraps a value; the guardian battle also refuses a download
// whose settings fail `isInRange`.
//
// Threads: any; the table keeps no state.

#include "core/Variant.h"

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>
#include <string_view>

// The bounds of the readers' fields, for the rows of a table.
namespace settingbound {
constexpr double kI8 = std::numeric_limits<std::int8_t>::max();
constexpr double kU8 = std::numeric_limits<std::uint8_t>::max();
constexpr double kI16 = std::numeric_limits<std::int16_t>::max();
constexpr double kU16 = std::numeric_limits<std::uint16_t>::max();
constexpr double kI32Low = std::numeric_limits<std::int32_t>::min();
constexpr double kI32 = std::numeric_limits<std::int32_t>::max();
constexpr double kFloatMax = std::numeric_limits<float>::max();
} // namespace settingbound

class SettingRangeTable final {
public:
    enum class Kind : std::uint8_t {
        Whole, // a whole number, as ServerResponseRange reads one
        Real, // a finite number, or a number's whole text
    };
    struct Row {
        // The maps walked from the top; "*" stands for every member that is
        // a map (the entries of a list sent as a map).
        std::initializer_list<std::string_view> path;
        std::initializer_list<std::string_view> keys;
        Kind kind;
        double low;
        double high;
    };

    // Whether every value at a row's place is of its kind and within its
    // range; a missing section or key passes (its reader's default applies).
    static bool isInRange(const VariantMap& map, std::span<const Row> rows);
    // One value likewise.
    static bool isValueInRange(const Variant& value, Kind kind, double low, double high);
    // Holds every value at a row's place within its range, each change
    // logged under `owner`: a number out of range takes its nearer bound
    // (a whole one cut towards zero first), a fraction where a whole number
    // is due its whole part. A value that is no number stays for its reader,
    // which reads it as missing, unless 0 is out of range: then, as a
    // missing value outside a "*" row, it takes the low bound. Answers how
    // many values it changed.
    static int hold(VariantMap& map, std::span<const Row> rows, std::string_view owner);
    static VariantMap held(const VariantMap& map, std::span<const Row> rows, std::string_view owner);

    SettingRangeTable() = delete;
};
