/*
 * Converts appearance records from server maps, combines them and lists the images they need. The
 * slot number ties it together: slotKeys gives the server keys of a slot, while getSlot and
 * setSlot reach the matching field, so loops can treat the slots alike. setData is the basic
 * reader, which setComposeData and setMapData build on. An id of 0 means no part throughout, which
 * is what the combining methods test for and why the image list leaves such slots out.
 */
#include "avatar/data/AvatarAppearance.h"

#include "core/ServerResponse.h"
#include "core/Str.h"
#include "data/Define.h"
#include "equip/data/EquipmentBase.h"

#include <charconv>
#include <limits>

using Parts = EquipmentOperation::AppearanceParts;

namespace {

// The wide field of a slot; none for the 8-bit skin.
template <typename Slots>
auto widePart(Slots& data, Parts slot) -> decltype(&data.hair_front)
{
    // The return type follows the record: a const record gives a pointer to const, so getSlot and
    // setSlot can share this one table. A new slot needs a case here, or it reads as 0 and ignores
    // writes.
    switch (slot) {
    case EquipmentOperation::HairFront: return &data.hair_front;
    case EquipmentOperation::HairBack: return &data.hair_back;
    case EquipmentOperation::HairColor: return &data.hair_color;
    case EquipmentOperation::Eyebrow: return &data.eyebrow;
    case EquipmentOperation::Eye: return &data.eye;
    case EquipmentOperation::Mouth: return &data.mouth;
    case EquipmentOperation::Skin: return nullptr;
    case EquipmentOperation::Weapon: return &data.weapon;
    case EquipmentOperation::Clothes: return &data.clothes;
    case EquipmentOperation::Shoes: return &data.shoes;
    case EquipmentOperation::BodyAcc: return &data.body_acc;
    case EquipmentOperation::BodyAccSecond: return &data.body_acc_second;
    case EquipmentOperation::SkinAcc: return &data.skin_acc;
    case EquipmentOperation::SkinAccSecond: return &data.skin_acc_second;
    case EquipmentOperation::FaceAcc: return &data.face_acc;
    case EquipmentOperation::FaceAccSecond: return &data.face_acc_second;
    case EquipmentOperation::HeadAcc: return &data.head_acc;
    case EquipmentOperation::HeadAccSecond: return &data.head_acc_second;
    }
    return nullptr;
}

// A uid list piece that is not a whole decimal number reads 0.
std::uint32_t pieceValue(const std::string& piece)
{
    std::uint64_t value = 0;
    const char* end = piece.data() + piece.size();
    // The whole piece has to be digits: "12" gives 12, while "12a", "-1" and an empty piece give
    // 0. The text form reader in AvatarAppear is looser and accepts trailing text.
    auto [next, error] = std::from_chars(piece.data(), end, value);
    if (error != std::errc() || next != end || value > std::numeric_limits<std::uint32_t>::max())
        return 0;
    return static_cast<std::uint32_t>(value);
}

} // namespace

// Rows must stand in the order of the AppearanceParts numbers, because callers index this array by
// slot. A null uidKey marks a slot without an owned item, and callers test it before use. The
// array is built once, so the returned reference stays valid.
const std::array<AvatarAppearance::SlotKeys, EquipmentOperation::kAppearancePartsCount>& AvatarAppearance::slotKeys()
{
    static const std::array<SlotKeys, EquipmentOperation::kAppearancePartsCount> keys = { {
        { "hair_front", "hair_front_uid" },
        { "hair_back", "hair_back_uid" },
        { "hair_color", nullptr },
        { "eyebrow", "eyebrow_uid" },
        { "eye", "eye_uid" },
        { "mouth", "mouth_uid" },
        { "skin", "skin_uid" },
        { "weapon", "weapon_uid" },
        { "clothes", "clothes_uid" },
        { "shoes", "shoes_uid" },
        { "body_acc", "body_acc_uid" },
        { "body_acc_second", "body_acc_second_uid" },
        { "skin_acc", "skin_acc_uid" },
        { "skin_acc_second", "skin_acc_second_uid" },
        { "face_acc", "face_acc_uid" },
        { "face_acc_second", "face_acc_second_uid" },
        { "head_acc", "head_acc_uid" },
        { "head_acc_second", "head_acc_second_uid" },
    } };
    return keys;
}

std::uint32_t AvatarAppearance::getSlot(const AvatarAppearanceSlots& data, Parts slot)
{
    if (slot == EquipmentOperation::Skin)
        return data.skin;
    const std::uint32_t* part = widePart(data, slot);
    return part ? *part : 0;
}

// Skin keeps only its low 8 bits: an id of 300 is stored as 44. A slot number without a field
// changes nothing.
void AvatarAppearance::setSlot(AvatarAppearanceSlots& data, Parts slot, std::uint32_t id)
{
    if (slot == EquipmentOperation::Skin) {
        data.skin = static_cast<std::uint8_t>(id);
        return;
    }
    if (std::uint32_t* part = widePart(data, slot))
        *part = id;
}

AvatarAppearanceData AvatarAppearance::setData(const VariantMap& map)
{
    AvatarAppearanceData data;
    for (int slot = 0; slot < EquipmentOperation::kAppearancePartsCount; ++slot) {
        const auto id = static_cast<std::uint32_t>(ServerResponse::getIVal(map, slotKeys()[slot].key, 0));
        setSlot(data, static_cast<Parts>(slot), id);
    }
    data.head_acc_off = ServerResponse::getIVal(map, kHeadAccOffKey, 0) != 0;
    // The list is kept by position: "101:x:103" gives 0 to 101, 1 to 0 and 2 to 103. An unreadable
    // piece keeps its place, so those after it do not shift. Without the limit on i, the piece at
    // 256 would wrap round and replace the one at 0.
    const std::string uidList = ServerResponse::getString(map, "u_id_list", std::string());
    if (!uidList.empty()) {
        const Str::StringList pieces = Str::split(uidList, ":");
        // Keys are 8-bit positions: a longer list cannot be held.
        for (std::size_t i = 0; i < pieces.size() && i <= std::numeric_limits<std::uint8_t>::max(); ++i)
            data.part_uid_list[static_cast<std::uint8_t>(i)] = pieceValue(pieces[i]);
    }
    return data;
}

// Lays an outfit over a base look. Only the weapon, clothes, shoes and first accessories can come
// from the base; hair, face, skin and the head accessory flag are the outfit's even when they are
// 0.
AvatarAppearanceData AvatarAppearance::setComposeData(const VariantMap& base, const VariantMap& outfit,
    bool baseWeapon)
{
    const AvatarAppearanceData under = setData(base);
    AvatarAppearanceData shown = setData(outfit);
    // With baseWeapon set, the base's weapon wins even if it is 0, which leaves the result without
    // a weapon.
    if (baseWeapon || shown.weapon == 0)
        shown.weapon = under.weapon;
    if (shown.clothes == 0)
        shown.clothes = under.clothes;
    if (shown.shoes == 0)
        shown.shoes = under.shoes;
    // Each accessory kind has two places, and the base's first one is used only if the outfit
    // leaves both empty. With 7 in the base, an outfit of 0 and 0 becomes 7 and 0, but 0 and 40
    // stays as it is. The base's second accessory is not used.
    const auto pair = [](std::uint32_t& first, std::uint32_t second, std::uint32_t baseFirst) {
        if (baseFirst != 0 && first == 0 && second == 0)
            first = baseFirst;
    };
    pair(shown.head_acc, shown.head_acc_second, under.head_acc);
    pair(shown.face_acc, shown.face_acc_second, under.face_acc);
    pair(shown.skin_acc, shown.skin_acc_second, under.skin_acc);
    pair(shown.body_acc, shown.body_acc_second, under.body_acc);
    return shown;
}

// Starts from a copy of the first record and lets the second replace what it has set. The uid list
// stays that of the first.
AvatarAppearanceData AvatarAppearance::setOverWritingData(const AvatarAppearanceData& first,
    const AvatarAppearanceData& second)
{
    AvatarAppearanceData result = first;
    // These two are taken without a test, so a skin of 0 in the second record replaces the first's
    // skin.
    result.skin = second.skin;
    result.head_acc_off = second.head_acc_off;
    // Hair changes as a set: with only a front or only a back in the second record, all three hair
    // values stay the first's. When both are there, the colour comes along even if it is 0.
    if (second.hair_front != 0 && second.hair_back != 0) {
        result.hair_front = second.hair_front;
        result.hair_back = second.hair_back;
        result.hair_color = second.hair_color;
    }
    // Starting at Eyebrow passes over the three hair slots handled above, which relies on them
    // being numbered before it. Skin is skipped because it is already copied.
    for (int slot = EquipmentOperation::Eyebrow; slot < EquipmentOperation::kAppearancePartsCount; ++slot) {
        if (slot == EquipmentOperation::Skin)
            continue;
        const std::uint32_t id = getSlot(second, static_cast<Parts>(slot));
        if (id != 0)
            setSlot(result, static_cast<Parts>(slot), id);
    }
    return result;
}

// Reads a map whose keys are decimal numbers, one record for each.
std::map<int, AvatarAppearanceData> AvatarAppearance::setMapData(const VariantMap& map)
{
    std::map<int, AvatarAppearanceData> records;
    for (const auto& [key, value] : map) {
        int number = 0;
        const char* end = key.data() + key.size();
        auto [next, error] = std::from_chars(key.data(), end, number);
        // A key must be a number to its last character: "12" is kept, "12a" and an empty key are
        // skipped. Keys that differ only in leading zeros, such as "1" and "01", share a number,
        // and the one visited later replaces the other.
        if (key.empty() || error != std::errc() || next != end)
            continue;
        records[number] = setData(ServerResponse::getMap(value));
    }
    return records;
}

// The map's keys are list positions, so the uid has to be searched among the values. Pieces that
// could not be read are stored as 0, so a uid of 0 matches them.
bool AvatarAppearance::getFopperyJudge(const AvatarAppearanceData::PartUidMap& uids, std::uint32_t uid)
{
    for (const auto& entry : uids) {
        if (entry.second == uid)
            return true;
    }
    return false;
}

// Puts an item's image on the record in place and returns the same record. A null item or a kind
// not handled below leaves it unchanged.
AvatarAppearanceData& AvatarAppearance::avatarOnlyChange(AvatarAppearanceData& data, const EquipmentBase* item)
{
    if (!item)
        return data;
    const Define define = DefineUtil::getDefine();
    const std::uint8_t kind = item->getEquipKind();
    const std::uint32_t image = item->getImgId();
    if (kind == define.DEF_EQUIPMENT_WEAPON) {
        data.weapon = image;
    } else if (kind == define.DEF_EQUIPMENT_CLOTHES) {
        data.clothes = image;
        // One clothes item dresses both slots with the same image, replacing shoes set before.
        data.shoes = image;
    } else if (kind == define.DEF_EQUIPMENT_ACCESSORY) {
        // Accessories have a second kind of their own that picks the place. Only the first place
        // of a pair is written; the second keeps its id.
        const std::uint8_t accessory = item->getKind();
        if (accessory == define.DEF_ACCESSORY_KIND_BODY)
            data.body_acc = image;
        else if (accessory == define.DEF_ACCESSORY_KIND_SKIN)
            data.skin_acc = image;
        else if (accessory == define.DEF_ACCESSORY_KIND_FACE)
            data.face_acc = image;
        else if (accessory == define.DEF_ACCESSORY_KIND_HEAD)
            data.head_acc = image;
    } else if (kind == define.DEF_EQUIPMENT_HAIR) {
        // One hair item supplies front and back; the hair colour stays as it was.
        data.hair_front = image;
        data.hair_back = image;
    } else if (kind == define.DEF_EQUIPMENT_EYEBROW) {
        data.eyebrow = image;
    } else if (kind == define.DEF_EQUIPMENT_EYE) {
        data.eye = image;
    } else if (kind == define.DEF_EQUIPMENT_MOUTH) {
        data.mouth = image;
    }
    return data;
}

std::vector<ResourceSimple::Item> AvatarAppearance::getAvatarUrlPath(const AvatarAppearanceData& data)
{
    const Define define = DefineUtil::getDefine();
    const int accessory = define.DEF_EQUIPMENT_ACCESSORY;
    const int clothes = define.DEF_EQUIPMENT_CLOTHES;
    const int hair = define.DEF_EQUIPMENT_HAIR;
    struct Part {
        int kind;
        std::uint32_t id;
    };
    // Each id is paired with the equipment kind its image is looked up under. Hair colour has no
    // entry, so changing it alone does not change the list.
    std::vector<Part> parts = {
        { 0, data.skin },
        { define.DEF_EQUIPMENT_EYE, data.eye },
        { define.DEF_EQUIPMENT_MOUTH, data.mouth },
        { define.DEF_EQUIPMENT_EYEBROW, data.eyebrow },
        { hair, data.hair_front },
        { hair, data.hair_back },
        { accessory, data.body_acc },
        { accessory, data.skin_acc },
        { accessory, data.face_acc },
        { accessory, data.body_acc_second },
        { accessory, data.skin_acc_second },
        { accessory, data.face_acc_second },
        { clothes, data.clothes },
        { clothes, data.shoes },
        { define.DEF_EQUIPMENT_WEAPON, data.weapon },
    };
    // Hidden head accessories keep their ids in the record but add no images.
    if (!data.head_acc_off) {
        parts.push_back({ accessory, data.head_acc });
        parts.push_back({ accessory, data.head_acc_second });
    }
    std::vector<ResourceSimple::Item> items;
    // Equal ids are not merged: a record with skin 3, clothes 20, shoes 20 and nothing else gives
    // three items, two of them from the same kind and id.
    for (const Part& part : parts) {
        if (part.id != 0)
            items.push_back(ResourceSimple::getAvatarUrlPath(part.kind, static_cast<int>(part.id)));
    }
    return items;
}
