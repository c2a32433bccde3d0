/*
 * Turns an answer map into two maps keyed by slot id and answers questions about saved outfits
 * from them. setData is the way in: it empties both maps and refills them, and
 * avatarFopperySaveCheck scans what it left. loadMerge reads neither and works only on the two
 * part maps it is given.
 */
#include "outfit/data/AvatarFopperySave.h"

#include "avatar/data/AvatarAppearance.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace {

std::optional<std::uint8_t> byteOf(std::int64_t value)
{
    if (value < 0 || value > 255)
        return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

std::optional<std::uint8_t> decimalByte(std::string_view text)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first character that is no digit, so the end check is what rejects
    // "12a"; "300" parses and is then refused by byteOf.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return byteOf(value);
}

// Outfit slots whose saved part holds the outfit together: hair front and
// back, eyebrow, eye, mouth.
bool isCorePart(std::uint8_t slot) { return slot == 0 || slot == 1 || slot == 3 || slot == 4 || slot == 5; }

std::uint32_t partOf(const AvatarAppearanceData::PartUidMap& parts, std::uint8_t slot)
{
    const auto found = parts.find(slot);
    return found == parts.end() ? 0 : found->second;
}

} // namespace

bool setRegistFlg(const AvatarFopperySaveData* data)
{
    if (!data)
        return false;
    for (const auto& [slot, uid] : data->appearance.part_uid_list) {
        if (uid != 0)
            return true;
    }
    return false;
}

void AvatarFopperySave::setData(const VariantMap& map)
{
    m_slots.clear();
    m_prices.clear();
    for (const auto& [key, value] : ServerResponse::getMap(map, "add_save_slot_data")) {
        const std::optional<std::uint8_t> slot = decimalByte(key);
        const std::int32_t price = ServerResponse::getIVal(value, 0);
        // A negative price is dropped because the unsigned cast would turn -1 into 4294967295; a
        // price of 0 is kept.
        if (slot && price >= 0)
            m_prices[*slot] = static_cast<std::uint32_t>(price);
    }
    for (const auto& [key, value] : ServerResponse::getMap(map, "foppery_save_data")) {
        if (!value.isMap())
            continue;
        const VariantMap& row = value.getMap();
        const std::optional<std::uint8_t> slot = byteOf(ServerResponse::getIVal(row, "slot_id", 0));
        if (!slot)
            continue;
        AvatarFopperySaveData data;
        data.appearance = AvatarAppearance::setData(row);
        // Reads the part map, so the appearance has to be filled in first.
        data.registFlg = setRegistFlg(&data);
        data.name = ServerResponse::getString(row, "name", "");
        m_slots[*slot] = data;
    }
}

std::uint8_t AvatarFopperySave::avatarFopperySaveCheck(std::uint32_t uid) const
{
    if (uid == 0)
        return 0;
    for (const auto& [id, saved] : m_slots) {
        for (const auto& [slot, held] : saved.appearance.part_uid_list) {
            if (held == uid)
                return isCorePart(slot) ? 1 : 2;
        }
    }
    return 0;
}

AvatarAppearanceData::PartUidMap AvatarFopperySave::loadMerge(
    const AvatarAppearanceData::PartUidMap& worn, const AvatarAppearanceData::PartUidMap& saved)
{
    AvatarAppearanceData::PartUidMap merged = worn;
    // With front 5 and back 0 saved there is no pair, so slots 0 to 2 all keep the worn values.
    const bool hairPair = partOf(saved, 0) != 0 && partOf(saved, 1) != 0;
    for (auto& [slot, uid] : merged) {
        const std::uint32_t part = partOf(saved, slot);
        // A slot missing from the saved map counts as 0: worn slot 7 is emptied, while worn slot 4
        // keeps its part.
        if (slot >= 6)
            uid = part;
        else if (slot <= 2)
            uid = hairPair ? part : uid;
        else if (part != 0)
            uid = part;
    }
    return merged;
}
