/*
 * Works out which items an outfit shows and in what order. shownItems drives the work:
 * completePartMap fills the gaps of a copy of the outfit's part map, partList turns that map into
 * an ordered list of parts with their parts kinds, and a record is then looked up for each listed
 * part. Worn items, owned records and skins are reached through the Sources lookups, which
 * sourcesOf builds over the managers, so the other steps never call a manager themselves.
 */
#include "profile/data/StatusFopperyParts.h"

#include "data/Define.h"
#include "equip/data/AvatarEquip.h"
#include "equip/data/UserEquipment.h"
#include "equip/data/UserEquipmentManager.h"

namespace {

// Listed like the other parts, but its record is found by the appearance's skin image id, not by a
// uid from the map.
constexpr std::uint8_t kSkinPart = 6;

// An entry with uid 0 counts as empty just like a missing entry, so both can be filled.
bool empty(const AvatarAppearanceData::PartUidMap& parts, std::uint8_t part)
{
    const auto found = parts.find(part);
    return found == parts.end() || found->second == 0;
}

} // namespace

// The lambdas capture the raw pointers, so the managers must outlive the returned Sources. A null
// manager is allowed: its lookups answer 0 or null.
StatusFopperyParts::Sources StatusFopperyParts::sourcesOf(const AvatarEquipManager* worn, UserEquipmentManager* owned)
{
    Sources sources;
    sources.wornUid = [worn](std::uint8_t kind) -> std::uint32_t {
        const AvatarEquip* item = worn ? worn->getData(kind, 1) : nullptr;
        return item ? item->getUId() : 0;
    };
    // The store answers an empty record (uid 0) for a uid it lacks.
    sources.owned = [owned](std::uint32_t uid) -> UserEquipment* {
        UserEquipment* record = owned ? owned->getData(uid) : nullptr;
        // Uid 0 would match the empty record here, so the callers test for 0 before they ask.
        return record && record->getUId() == uid ? record : nullptr;
    };
    sources.skin = [owned](std::uint32_t imageId) -> UserEquipment* {
        if (owned)
            for (UserEquipment* skin : owned->getDataWithAllSkin())
                if (skin && skin->getImgId() == imageId)
                    return skin;
        return nullptr;
    };
    return sources;
}

AvatarAppearanceData::PartUidMap StatusFopperyParts::completePartMap(
    const AvatarAppearanceData& appearance, const Sources& sources)
{
    const Define define = DefineUtil::getDefine();
    AvatarAppearanceData::PartUidMap parts = appearance.part_uid_list;
    // The outfit's own uid wins over the worn one, and a worn uid of 0 is not written.
    const auto fill = [&](std::uint8_t part, std::uint8_t kind) {
        if (!empty(parts, part))
            return;
        if (const std::uint32_t uid = sources.wornUid ? sources.wornUid(kind) : 0)
            parts[part] = uid;
    };
    fill(7, define.DEF_EQUIPMENT_WEAPON);
    // The worn clothes item serves both parts, each tested alone: with part 8 at 500, part 9 empty
    // and 700 worn, only part 9 becomes 700.
    fill(8, define.DEF_EQUIPMENT_CLOTHES);
    fill(9, define.DEF_EQUIPMENT_CLOTHES);
    const std::uint32_t accessory = sources.wornUid ? sources.wornUid(define.DEF_EQUIPMENT_ACCESSORY) : 0;
    UserEquipment* record = accessory && sources.owned ? sources.owned(accessory) : nullptr;
    if (!record)
        return parts;
    const std::pair<std::uint8_t, std::uint8_t> pairs[] = { { define.DEF_ACCESSORY_KIND_BODY, 10 },
        { define.DEF_ACCESSORY_KIND_SKIN, 12 }, { define.DEF_ACCESSORY_KIND_FACE, 14 },
        { define.DEF_ACCESSORY_KIND_HEAD, 16 } };
    for (const auto& [kind, first] : pairs) {
        if (record->getKind() != kind)
            continue;
        // One taken part blocks the whole pair: a head accessory goes into 16 when 16 and 17 are
        // empty, but is not placed when 17 already holds a uid.
        if (empty(parts, first) && empty(parts, static_cast<std::uint8_t>(first + 1)))
            parts[first] = accessory;
        break;
    }
    return parts;
}

std::vector<std::pair<std::uint8_t, std::uint8_t>> StatusFopperyParts::partList(
    const AvatarAppearanceData::PartUidMap& parts)
{
    const Define define = DefineUtil::getDefine();
    const auto uid = [&](std::uint8_t part) {
        const auto found = parts.find(part);
        return found == parts.end() ? 0u : found->second;
    };
    std::vector<std::pair<std::uint8_t, std::uint8_t>> list;
    // Also true when both hair parts are missing, as each then reads as 0. Uids 300 and 300 give
    // one entry for part 0; 300 and 301 give separate front and back entries.
    if (uid(0) == uid(1)) {
        list = { { 0, 0 }, { 3, define.DEF_CLOTHES_KIND_CLOTHES }, { 4, define.DEF_CLOTHES_KIND_SHOES }, { 5, 0 },
            { 6, 0 }, { 7, 0 }, { 8, define.DEF_CLOTHES_KIND_CLOTHES }, { 9, define.DEF_CLOTHES_KIND_SHOES } };
    } else {
        list = { { 0, define.DEF_HAIR_KIND_FRONT }, { 1, define.DEF_HAIR_KIND_BACK }, { 3, 0 }, { 4, 0 }, { 5, 0 },
            { 6, 0 }, { 7, 0 }, { 8, define.DEF_CLOTHES_KIND_CLOTHES }, { 9, define.DEF_CLOTHES_KIND_SHOES } };
    }
    for (std::uint8_t part = 10; part <= 17; ++part)
        list.emplace_back(part, 0);
    return list;
}

std::vector<StatusFopperyParts::Item> StatusFopperyParts::shownItems(
    const AvatarAppearanceData& appearance, const Sources& sources)
{
    std::vector<Item> items;
    const AvatarAppearanceData::PartUidMap parts = completePartMap(appearance, sources);
    for (const auto& [part, partsKind] : partList(parts)) {
        const auto found = parts.find(part);
        const std::uint32_t uid = found == parts.end() ? 0 : found->second;
        UserEquipment* record = nullptr;
        if (part == kSkinPart)
            record = sources.skin ? sources.skin(appearance.skin) : nullptr;
        else if (uid != 0)
            record = sources.owned ? sources.owned(uid) : nullptr;
        // The item takes its reference before the next lookup, which may ask for the same uid
        // again, as when parts 8 and 9 share one clothes item.
        if (record && (uid != 0 || part == kSkinPart))
            items.push_back({ engine::RefPtr<UserEquipment>(record), partsKind, uid != 0 });
    }
    return items;
}
