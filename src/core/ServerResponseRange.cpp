#include "core/ServerResponseRange.h"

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

bool ServerResponseRange::areCountsInRange(
    const VariantMap& map, std::initializer_list<std::string_view> keys, std::int64_t high)
{
    for (const std::string_view key : keys) {
        if (!isInRange(map, key, 0, high))
            return false;
    }
    return true;
}

bool ServerResponseRange::isAvatarInRange(const VariantMap& avatar)
{
    return areCountsInRange(avatar, { "money", "friend_pt", "recycle_pt", "purchase_point", "give_point" }, kHoldingMax)
        && areCountsInRange(avatar, { "equipment_max", "guardian_max", "stamp_max" }, kU16)
        && areCountsInRange(avatar, { "weapon_slot", "clothes_slot", "acc_slot", "friend_max", "boost_stock" }, kU8);
}

bool ServerResponseRange::recordsInRange(
    const VariantMap& answer, std::string_view section, std::initializer_list<std::string_view> keys, std::int64_t high)
{
    const VariantMap* records = ServerResponse::findMap(answer, section);
    if (records == nullptr)
        return true;
    for (const auto& [id, record] : *records) {
        if (const VariantMap* fields = record.getMapIf(); fields && !areCountsInRange(*fields, keys, high))
            return false;
    }
    return true;
}

bool ServerResponseRange::holdingsInRange(const VariantMap& answer)
{
    if (!areCountsInRange(answer, { "present_cnt", "mission_clear_cnt" }, kHoldingMax)
        || !recordsInRange(answer, "user_item", { "num" }, kHoldingMax)
        || !recordsInRange(answer, "user_guardian", { "hp", "atk", "sp", "lv_max" }, kU16))
        return false;
    for (const char* key : { "avatar_data", "user_avatar" }) {
        if (const VariantMap* avatar = ServerResponse::findMap(answer, key); avatar && !isAvatarInRange(*avatar))
            return false;
    }
    if (const VariantMap* update = ServerResponse::findMap(answer, "appli_update_data")) {
        if (const VariantMap* avatar = ServerResponse::findMap(*update, "appli_update_avatar"))
            return isAvatarInRange(*avatar);
    }
    return true;
}
