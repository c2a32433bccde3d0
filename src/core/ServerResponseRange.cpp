/*
 * Decides whether the numbers an answer carries fit the ranges of their stores, and changes
 * nothing while doing so. Each value is first turned into a whole 64-bit number and then compared
 * with both bounds; the checks of a member and of a list of keys build on that one comparison. For
 * a whole answer, two tables name the places to look, a recursive walk finds the maps there, and
 * the first value out of range ends the search with false. Absent members and sections pass, so a
 * partial answer is accepted.
 */
#include "core/ServerResponseRange.h"

#include "core/AnswerFieldRegistry.h"
#include "core/ServerResponse.h"

#include <cmath>
#include <string>

namespace {

constexpr std::int64_t kU8 = std::numeric_limits<std::uint8_t>::max();
constexpr std::int64_t kU16 = std::numeric_limits<std::uint16_t>::max();

// A sign and up to 18 digits, nothing else: longer texts are out of every range here.
bool wholeOfText(const std::string& text, std::int64_t& whole)
{
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative || (!text.empty() && text[0] == '+'))
        i = 1;
    // An empty text or a lone sign leaves no digit and is refused here. Eighteen digits stay below
    // 10^18, so the sum below cannot overflow 64 bits; leading zeros count towards the 18. "-12"
    // builds 12 and negates it last, while "12a" is refused although getIVal would read 12 from
    // it.
    if (i == text.size() || text.size() - i > 18)
        return false;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        magnitude = magnitude * 10 + (text[i] - '0');
    }
    whole = negative ? -magnitude : magnitude;
    return true;
}

// Writes whole only when it answers true, so a caller must test the result before using the
// number.
bool wholeOf(const Variant& value, std::int64_t& whole)
{
    switch (value.getType()) {
    case Variant::Type::Byte:
        whole = value.getByte();
        return true;
    case Variant::Type::Integer:
        whole = value.getInt();
        return true;
    case Variant::Type::Float:
    case Variant::Type::Double: {
        // A float widens to double exactly, so one test serves both kinds: 3.0 gives 3, and 3.5 is
        // refused because trunc changes it.
        const double number = value.isFloat() ? static_cast<double>(value.getFloat()) : value.getDouble();
        // Beyond 2^53 every range here is passed anyway; the bound keeps the cast defined.
        if (!std::isfinite(number) || std::trunc(number) != number || std::fabs(number) > 9.0e15)
            return false;
        whole = static_cast<std::int64_t>(number);
        return true;
    }
    case Variant::Type::String:
        return wholeOfText(value.getString(), whole);
    default:
        return false;
    }
}

} // namespace

bool ServerResponseRange::isInRange(const Variant& value, std::int64_t low, std::int64_t high)
{
    std::int64_t whole = 0;
    return wholeOf(value, whole) && whole >= low && whole <= high;
}

bool ServerResponseRange::isInRange(const VariantMap& map, std::string_view key, std::int64_t low, std::int64_t high)
{
    const auto found = map.find(key);
    return found == map.end() || isInRange(found->second, low, high);
}

bool ServerResponseRange::areInRange(
    const VariantMap& map, std::initializer_list<std::string_view> keys, std::int64_t low, std::int64_t high)
{
    for (const std::string_view key : keys) {
        if (!isInRange(map, key, low, high))
            return false;
    }
    return true;
}

bool ServerResponseRange::areCountsInRange(
    const VariantMap& map, std::initializer_list<std::string_view> keys, std::int64_t high)
{
    return areInRange(map, keys, 0, high);
}

// Three groups by width, with limits 2147483647, 65535 and 255: an "equipment_max" of 300 passes,
// a "weapon_slot" of 300 does not. Only the members present are judged.
bool ServerResponseRange::isAvatarInRange(const VariantMap& avatar)
{
    return areCountsInRange(avatar, { "money", "friend_pt", "recycle_pt", "purchase_point", "give_point" }, kHoldingMax)
        && areCountsInRange(avatar, { "equipment_max", "guardian_max", "stamp_max" }, kU16)
        && areCountsInRange(avatar, { "weapon_slot", "clothes_slot", "acc_slot", "friend_max", "boost_stock" }, kU8);
}

namespace {

// Where an answer carries a stored count, and the range its store keeps. A
// path walks the answer's maps; "*" stands for every member that is a map
// (the records of a section keyed by id). A section missing, or of another
// kind, is left to its reader.
struct CountRule {
    // An initializer_list does not own its elements. Those in the table below live as long as the
    // table; a rule built inside a function and returned would point at dead arrays.
    std::initializer_list<std::string_view> path;
    std::initializer_list<std::string_view> keys;
    std::int64_t low;
    std::int64_t high;
};

constexpr std::int64_t kS16Min = std::numeric_limits<std::int16_t>::min();
constexpr std::int64_t kS16Max = std::numeric_limits<std::int16_t>::max();
constexpr std::int64_t kHoldingMax = ServerResponseRange::kHoldingMax;

// An empty path means the answer's top level. Every rule must hold, so their order does not change
// the result: an item "num" of -1 or a guardian "atk" of 70000 refuses the whole answer, while a
// trade "stock" of -1 is accepted.
const CountRule kCountRules[] = {
    { {}, { "present_cnt", "mission_clear_cnt" }, 0, kHoldingMax },
    { { AnswerFieldRegistry::kUserItem, "*" }, { "num" }, 0, kHoldingMax },
    { { AnswerFieldRegistry::kUserGuardian, "*" }, { "hp", "atk", "sp", "lv_max" }, 0, kU16 },
    // The recycle exchange's inventory update, applied as a draw's.
    { { "reward_update", AnswerFieldRegistry::kUserItem, "*" }, { "num" }, 0, kHoldingMax },
    { { "reward_update", AnswerFieldRegistry::kUserGuardian, "*" }, { "hp", "atk", "sp", "lv_max" }, 0, kU16 },
    { { "user_mission", "daily_mission_data", "*" }, { "cnt", "num" }, 0, kHoldingMax },
    { { "user_mission", "free_mission_data", "*" }, { "cnt", "num" }, 0, kHoldingMax },
    { { "user_mission", "period_mission_data", "*" }, { "cnt", "num" }, 0, kHoldingMax },
    // A negative stock is an offer with no count shown.
    { { "recycle_trade_data", "contents", "*" }, { "stock", "user_stock", "view_priority" }, kS16Min, kS16Max },
    { { "avatar_slot_data", "*" }, { "point", "total_point" }, 0, kHoldingMax },
    { { "greet_data" }, { "greet_cnt" }, 0, kU8 },
    { { "special_event_data", "raid_data", "user_special_event_battle_data", "user_data" }, { "join_num" }, 0, kU8 },
    { { "room_list", "*" }, { "count" }, 0, kU8 },
};

// The avatar, wherever an answer carries it.
const std::initializer_list<std::string_view> kAvatarPaths[] = {
    { AnswerFieldRegistry::kAvatarData },
    { "user_avatar" },
    { "appli_update_data", "appli_update_avatar" },
    { "reward_update", AnswerFieldRegistry::kAvatarData },
};

// Takes one path step per call and runs check on the map where the path ends. With { "room_list",
// "*" } it enters "room_list", then visits each room that is a map; a room whose "count" is 300
// fails and stops the walk. An empty section has nothing to fail and passes.
template <class Check>
bool everyMapAt(const VariantMap& map, const std::string_view* step, const std::string_view* end, const Check& check)
{
    if (step == end)
        return check(map);
    if (*step == "*") {
        for (const auto& [key, value] : map) {
            if (const VariantMap* member = value.getMapIf(); member && !everyMapAt(*member, step + 1, end, check))
                return false;
        }
        return true;
    }
    const VariantMap* member = ServerResponse::findMap(map, *step);
    return member == nullptr || everyMapAt(*member, step + 1, end, check);
}

// Iterators of an initializer_list are plain pointers, so the recursion moves along the path
// without copying it.
template <class Check>
bool everyMapAt(const VariantMap& answer, std::initializer_list<std::string_view> path, const Check& check)
{
    return everyMapAt(answer, path.begin(), path.end(), check);
}

} // namespace

bool ServerResponseRange::holdingsInRange(const VariantMap& answer)
{
    for (const CountRule& rule : kCountRules) {
        // The walk finishes within this statement, so capturing rule by reference is sound.
        if (!everyMapAt(answer, rule.path,
                [&rule](const VariantMap& map) { return areInRange(map, rule.keys, rule.low, rule.high); }))
            return false;
    }
    for (const auto& path : kAvatarPaths) {
        if (!everyMapAt(answer, path, [](const VariantMap& avatar) { return isAvatarInRange(avatar); }))
            return false;
    }
    return true;
}

