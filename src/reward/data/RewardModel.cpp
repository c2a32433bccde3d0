/*
 * Converts a reward between its record and a value map that may use long field names, compact
 * one-character keys or both. One table of readers drives init, which makes two passes over it;
 * getValueMap writes the compact form, which init can read back. A new field needs an entry in the
 * table, in getValueMap and in operator==, since none of these is derived from another.
 */
#include "reward/data/RewardModel.h"

#include "core/ServerResponse.h"

#include <tuple>

namespace {

std::uint32_t readWide(const Variant& value)
{
    return static_cast<std::uint32_t>(ServerResponse::getIVal(value, 0));
}

std::uint8_t readNarrow(const Variant& value)
{
    // Keeps the low 8 bits only: 300 would become 44.
    return static_cast<std::uint8_t>(ServerResponse::getIVal(value, 0));
}

// Any non-zero number, or the boolean this record writes.
bool readFlag(const Variant& value)
{
    // Booleans are told apart first because getValueMap writes the flag as one, while an answer
    // may send a number.
    return value.isBool() ? ServerResponse::getBool(value, false) : ServerResponse::getIVal(value, 0) != 0;
}

std::string readText(const Variant& value)
{
    return ServerResponse::getString(value, std::string());
}

// Each field with its long and compact key (nullptr: no compact key).
struct FieldReader {
    const char* longKey;
    const char* compactKey;
    // A plain function pointer, so the lambdas in the table cannot capture; record and value come
    // in as arguments.
    void (*read)(RewardModel&, const Variant&);
};

// The compact keys here must agree with those in getValueMap. The order of the rows does not
// matter, as each reader sets one field of its own.
const FieldReader kFields[] = {
    { "reward_id", "2", [](RewardModel& r, const Variant& v) { r.reward_id = readNarrow(v); } },
    { "reward_kind", "1", [](RewardModel& r, const Variant& v) { r.reward_kind = readNarrow(v); } },
    { "reward_weapon_kind", "7", [](RewardModel& r, const Variant& v) { r.reward_weapon_kind = readNarrow(v); } },
    { "reward_user_u_id", nullptr, [](RewardModel& r, const Variant& v) { r.reward_user_u_id = readWide(v); } },
    { "reward_u_id", "6", [](RewardModel& r, const Variant& v) { r.reward_u_id = readWide(v); } },
    { "reward_num", "3", [](RewardModel& r, const Variant& v) { r.reward_num = readWide(v); } },
    { "reward_rare_id", "4", [](RewardModel& r, const Variant& v) { r.reward_rare_id = readNarrow(v); } },
    { "reward_attr_id", "8", [](RewardModel& r, const Variant& v) { r.reward_attr_id = readNarrow(v); } },
    { "reward_img_id", "5", [](RewardModel& r, const Variant& v) { r.reward_img_id = readWide(v); } },
    { "reward_name", "9", [](RewardModel& r, const Variant& v) { r.reward_name = readText(v); } },
    { "reward_present_flg", "a", [](RewardModel& r, const Variant& v) { r.reward_present_flg = readNarrow(v); } },
    { "reward_new_flg", "b", [](RewardModel& r, const Variant& v) { r.reward_new_flg = readFlag(v); } },
    { "reward_lv", "f", [](RewardModel& r, const Variant& v) { r.reward_lv = readWide(v); } },
    { "reward_tribe_id", "c", [](RewardModel& r, const Variant& v) { r.reward_tribe_id = readNarrow(v); } },
    { "reward_detail", "d", [](RewardModel& r, const Variant& v) { r.reward_detail = readText(v); } },
    { "reward_itemframe_id", "e", [](RewardModel& r, const Variant& v) { r.reward_itemframe_id = readNarrow(v); } },
};

const Variant& entry(const VariantMap& map, const char* key)
{
    // Static, so the reference returned for a missing key stays good after the call. A found entry
    // is good only as long as the map is.
    static const Variant none;
    const auto found = map.find(key);
    return found == map.end() ? none : found->second;
}

} // namespace

bool RewardModel::init(const VariantMap& map)
{
    // Every field from its long key (absent: 0 or empty), then the compact keys that are present.
    for (const FieldReader& field : kFields)
        field.read(*this, entry(map, field.longKey));
    // This pass must come second: the first resets fields whose long key is absent. A map with "3"
    // as 5 sets reward_num to 0, then to 5; with "reward_num" as 2 beside it, the compact 5 still
    // wins. The presence test keeps an absent compact key from wiping a long one's value.
    for (const FieldReader& field : kFields) {
        if (field.compactKey && map.find(field.compactKey) != map.end())
            field.read(*this, entry(map, field.compactKey));
    }
    return true;
}

VariantMap RewardModel::getValueMap() const
{
    // reward_user_u_id has no compact key and goes out under its long name. The level goes out
    // under both "f" and "reward_lv", with the same value, so either key gives it.
    return VariantMap {
        { "1", Variant(reward_kind) },
        { "2", Variant(reward_id) },
        { "3", Variant(reward_num) },
        { "4", Variant(reward_rare_id) },
        { "5", Variant(reward_img_id) },
        { "6", Variant(reward_u_id) },
        { "7", Variant(reward_weapon_kind) },
        { "8", Variant(reward_attr_id) },
        { "9", Variant(reward_name) },
        { "a", Variant(reward_present_flg) },
        { "b", Variant(reward_new_flg) },
        { "c", Variant(reward_tribe_id) },
        { "d", Variant(reward_detail) },
        { "e", Variant(reward_itemframe_id) },
        { "f", Variant(reward_lv) },
        { "reward_user_u_id", Variant(reward_user_u_id) },
        { "reward_lv", Variant(reward_lv) },
    };
}

bool RewardModel::operator==(const RewardModel& other) const
{
    // Ties references, so the two texts are compared without being copied. A field left out here
    // would let two differing rewards count as equal.
    const auto fields = [](const RewardModel& r) {
        return std::tie(r.reward_id, r.reward_kind, r.reward_u_id, r.reward_user_u_id, r.reward_img_id, r.reward_num,
            r.reward_rare_id, r.reward_attr_id, r.reward_weapon_kind, r.reward_tribe_id, r.reward_name, r.reward_lv,
            r.reward_new_flg, r.reward_present_flg, r.reward_detail, r.reward_itemframe_id);
    };
    return fields(*this) == fields(other);
}
