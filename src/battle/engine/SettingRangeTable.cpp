/*
 * Checks settings maps against range rows and brings out-of-range values back into range.
 * isInRange only reads: it visits the maps a row's path leads to and tests the keys there. hold
 * walks the same path with a Holder made for that row, which changes, logs and counts values in
 * place, and held does so on a copy. Both judge a value by isValueInRange, so hold leaves alone
 * what isInRange accepts, except that it may fill in missing values.
 */
#include "battle/engine/SettingRangeTable.h"

#include "core/ServerResponse.h"
#include "core/ServerResponseRange.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

using Row = SettingRangeTable::Row;
using Kind = SettingRangeTable::Kind;

// The number a value carries: a text by its leading number as its readers
// take it, or only by its whole text when `wholeText`; none for a value that
// is no number.
std::optional<double> numberOf(const Variant& value, bool wholeText)
{
    double number = 0;
    switch (value.getType()) {
    case Variant::Type::Byte:
    case Variant::Type::Integer:
        return ServerResponse::getIVal(value, 0);
    case Variant::Type::Float:
        number = static_cast<double>(value.getFloat());
        break;
    case Variant::Type::Double:
        number = value.getDouble();
        break;
    case Variant::Type::String: {
        const std::string& text = value.getString();
        char* end = nullptr;
        number = std::strtod(text.c_str(), &end);
        // strtod leaves end at the start when it read no number. For "12px" it reads 12 and stops
        // at the p: taken as 12 in general, refused with wholeText.
        if (end == text.c_str() || (wholeText && end != text.c_str() + text.size()))
            return std::nullopt;
        break;
    }
    default:
        return std::nullopt;
    }
    // NaN compares false with every bound, so a clamp could not bring it into range; it counts as
    // no number. An infinity passes, and hold clamps it.
    return std::isnan(number) ? std::nullopt : std::optional<double>(number);
}

bool rowHolds(const Variant& value, const Row& row)
{
    return SettingRangeTable::isValueInRange(value, row.kind, row.low, row.high);
}

std::string numberText(double number)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", number);
    return text;
}

std::string describe(const Variant& value)
{
    if (const std::string* text = value.getStringIf()) {
        constexpr std::size_t kShown = 24;
        return "\"" + text->substr(0, kShown) + (text->size() > kShown ? "...\"" : "\"");
    }
    switch (value.getType()) {
    case Variant::Type::Byte:
    case Variant::Type::Integer:
        return ServerResponse::getString(value, "");
    case Variant::Type::Float:
        return numberText(static_cast<double>(value.getFloat()));
    case Variant::Type::Double:
        return numberText(value.getDouble());
    case Variant::Type::Map:
    case Variant::Type::IntKeyMap:
        return "a map";
    case Variant::Type::Vector:
        return "a list";
    case Variant::Type::Boolean:
        return "a boolean";
    default:
        return "null";
    }
}

// A missing value reads as 0, so it needs writing only where 0 lies outside the row. The answer is
// true for 0 .. 10 and false for 1 .. 10.
bool zeroIsInRange(const Row& row) { return row.low <= 0 && row.high >= 0; }

bool hasEveryMember(const Row& row)
{
    return std::find(row.path.begin(), row.path.end(), std::string_view("*")) != row.path.end();
}

// Each call consumes one path element, so an empty path visits the top map itself. Path {a, *}
// visits each map inside a; a missing step visits nothing, which is why missing sections pass
// isInRange.
template <class Visit>
void everyMapAt(const VariantMap& map, const std::string_view* step, const std::string_view* end, const Visit& visit)
{
    if (step == end) {
        visit(map);
        return;
    }
    if (*step == "*") {
        for (const auto& [key, value] : map) {
            if (const VariantMap* member = value.getMapIf())
                everyMapAt(*member, step + 1, end, visit);
        }
        return;
    }
    if (const VariantMap* member = ServerResponse::findMap(map, *step))
        everyMapAt(*member, step + 1, end, visit);
}

struct Holder {
    const Row& row;
    std::string_view owner;
    // A missing value that 0 would stand for out of range is written: the
    // maps on the way are made (or replace what is no map there).
    bool writesMissing;
    int changed { 0 };

    void log(const std::string& where, const std::string& sent, double held) const
    {
        std::fprintf(stderr, "[%.*s] %s: %s is out of %s .. %s; held at %s\n", static_cast<int>(owner.size()), owner.data(),
            where.c_str(), sent.c_str(), numberText(row.low).c_str(), numberText(row.high).c_str(), numberText(held).c_str());
    }

    // held must fit in 32 bits before the cast, so a Whole row's bounds must lie within the
    // std::int32_t range.
    Variant value(double held) const
    {
        return row.kind == Kind::Whole ? Variant(static_cast<std::int32_t>(held)) : Variant(held);
    }

    void holdKeys(VariantMap& map, const std::string& where)
    {
        for (const std::string_view key : row.keys) {
            const std::string at = where + std::string(key);
            const auto found = map.find(key);
            if (found == map.end()) {
                if (writesMissing) {
                    map[std::string(key)] = value(row.low);
                    log(at, "missing (read as 0)", row.low);
                    ++changed;
                }
                continue;
            }
            if (rowHolds(found->second, row))
                continue;
            // Looser than the check that just failed: with a Real row of 0.5 .. 2, the text "1.5x"
            // is refused as a whole, read here as 1.5 and stored as that number.
            const std::optional<double> number = numberOf(found->second, false);
            if (!number && zeroIsInRange(row))
                continue; // read as missing, which reads 0
            double held = number ? *number : row.low;
            // On a Whole row of 1 .. 10, 3.9 becomes 3, 0.4 becomes 0 and then 1, and 12 becomes
            // 10.
            if (row.kind == Kind::Whole)
                held = std::trunc(held);
            held = std::clamp(held, row.low, row.high);
            log(at, describe(found->second), held);
            found->second = value(held);
            ++changed;
        }
    }

    void walk(VariantMap& map, const std::string_view* step, const std::string_view* end, const std::string& where)
    {
        if (step == end) {
            holdKeys(map, where);
            return;
        }
        if (*step == "*") {
            for (auto& [key, member] : map) {
                if (VariantMap* entry = member.getMapIf())
                    walk(*entry, step + 1, end, where + key + ".");
            }
            return;
        }
        auto found = map.find(*step);
        // With path {a, b}, key c, low bound 1 and an empty map, a and b are made here in turn and
        // holdKeys then writes a.b.c = 1.
        if (found == map.end() || !found->second.isMap()) {
            if (!writesMissing)
                return;
            map[std::string(*step)] = VariantMap {};
            found = map.find(*step);
        }
        walk(*found->second.getMapIf(), step + 1, end, where + std::string(*step) + ".");
    }
};

} // namespace

bool SettingRangeTable::isInRange(const VariantMap& map, std::span<const Row> rows)
{
    bool inRange = true;
    for (const Row& row : rows) {
        everyMapAt(map, row.path.begin(), row.path.end(), [&](const VariantMap& at) {
            for (const std::string_view key : row.keys) {
                const auto found = at.find(key);
                if (found != at.end() && !rowHolds(found->second, row))
                    inRange = false;
            }
        });
        // The lambda cannot end the walk, so the rest of the row's maps are still visited; the
        // flag spares the later rows.
        if (!inRange)
            return false;
    }
    return true;
}

bool SettingRangeTable::isValueInRange(const Variant& value, Kind kind, double low, double high)
{
    // The casts drop fractions, so a Whole row needs whole bounds.
    if (kind == Kind::Whole)
        return ServerResponseRange::isInRange(value, static_cast<std::int64_t>(low), static_cast<std::int64_t>(high));
    const std::optional<double> number = numberOf(value, true);
    return number && std::isfinite(*number) && *number >= low && *number <= high;
}

int SettingRangeTable::hold(VariantMap& map, std::span<const Row> rows, std::string_view owner)
{
    int changed = 0;
    for (const Row& row : rows) {
        // Missing values are written for a row like 1 .. 10 on a fully named path, but not where
        // the path has a "*", which gives no name to make a member under.
        Holder holder { row, owner, !zeroIsInRange(row) && !hasEveryMember(row) };
        holder.walk(map, row.path.begin(), row.path.end(), "");
        changed += holder.changed;
    }
    return changed;
}

VariantMap SettingRangeTable::held(const VariantMap& map, std::span<const Row> rows, std::string_view owner)
{
    VariantMap copy = map;
    hold(copy, rows, owner);
    return copy;
}
