/*
 * Holds one appearance as part ids in an array indexed by slot number, filled from a server map or
 * from a plain record. The loops rely on AvatarAppearance::slotKeys() having the same order as
 * that numbering. AvatarAppearDetail runs the base reading first and then fills a second array of
 * uids with the same index. The text form is separate from the node: its writer and reader are
 * static, work on records and share one entry order and one head format.
 */
#include "avatar/data/AvatarAppear.h"

#include "avatar/data/AvatarAppearance.h"
#include "avatar/data/AvatarData.h"
#include "core/ServerResponse.h"

#include <charconv>
#include <limits>

using Parts = EquipmentOperation::AppearanceParts;

namespace {

// The order of the text form's entries.
constexpr Parts kScriptOrder[] = {
    EquipmentOperation::Eyebrow, EquipmentOperation::HairFront, EquipmentOperation::HairBack,
    EquipmentOperation::Eye, EquipmentOperation::Mouth, EquipmentOperation::Skin, EquipmentOperation::Clothes,
    EquipmentOperation::Shoes, EquipmentOperation::BodyAcc, EquipmentOperation::BodyAccSecond,
    EquipmentOperation::SkinAcc, EquipmentOperation::SkinAccSecond, EquipmentOperation::FaceAcc,
    EquipmentOperation::FaceAccSecond, EquipmentOperation::HeadAcc, EquipmentOperation::HeadAccSecond,
};

// The quotes belong to the head and keep keys apart that begin alike: the head of "eye" cannot
// match inside the "eyebrow" entry, nor "skin" inside "skin_acc". Writer and reader both call
// this, so a change of spacing here makes text already stored unreadable.
std::string scriptHead(Parts slot)
{
    return std::string("\"") + AvatarAppearance::slotKeys()[slot].key + "\" : ";
}

} // namespace

AvatarAppear* AvatarAppear::create(const VariantMap& map)
{
    auto* node = new AvatarAppear();
    return engine::autoreleaseIfInitialised(node, node->init(map));
}

AvatarAppear* AvatarAppear::create(const AvatarAppearanceData& data)
{
    auto* node = new AvatarAppear();
    return engine::autoreleaseIfInitialised(node, node->init(data));
}

// Works in two passes: the map's own values are read first, then gaps are filled from the avatar
// that "base" names. With another or no base, the fill record stays as constructed.
bool AvatarAppear::init(const VariantMap& map)
{
    if (!engine::Node::init())
        return false;
    const std::string base = ServerResponse::getString(map, "base", std::string());
    AvatarAppearanceData fill;
    if (base == "my_avatar_quest")
        fill = AvatarData::getAppearanceData();
    else if (base == "my_avatar")
        fill = AvatarAppearance::setData(AvatarData::readAppearanceFoppery());

    const auto& keys = AvatarAppearance::slotKeys();
    for (int slot = 0; slot < EquipmentOperation::kAppearancePartsCount; ++slot)
        m_parts[slot] = static_cast<std::uint32_t>(ServerResponse::getIVal(map, keys[slot].key, 0));
    m_headAccOff = ServerResponse::getIVal(map, AvatarAppearance::kHeadAccOffKey, 0) > 0;
    m_weaponKind = static_cast<std::uint8_t>(ServerResponse::getIVal(map, "weapon_kind", 0));

    // For every slot but the weapon, an id of 0 counts as a gap whether the key was absent or sent
    // as 0. With eye 0 in the map and eye 12 in the fill record the node shows 12.
    for (int slot = 0; slot < EquipmentOperation::kAppearancePartsCount; ++slot) {
        if (slot != EquipmentOperation::Weapon && m_parts[slot] == 0)
            m_parts[slot] = AvatarAppearance::getSlot(fill, static_cast<Parts>(slot));
    }
    // A weapon or flag that the server sent, even 0, is the server's.
    if (map.find(keys[EquipmentOperation::Weapon].key) == map.end())
        m_parts[EquipmentOperation::Weapon] = fill.weapon;
    if (map.find(AvatarAppearance::kHeadAccOffKey) == map.end())
        m_headAccOff = fill.head_acc_off;
    return true;
}

// Copies the record as it is, without filling gaps. The weapon kind can only come from a server
// map, so it is 0 here.
bool AvatarAppear::init(const AvatarAppearanceData& data)
{
    if (!engine::Node::init())
        return false;
    for (int slot = 0; slot < EquipmentOperation::kAppearancePartsCount; ++slot)
        m_parts[slot] = AvatarAppearance::getSlot(data, static_cast<Parts>(slot));
    m_headAccOff = data.head_acc_off;
    m_weaponKind = 0;
    return true;
}

// The cast to a signed number makes ids above 2147483647 come out negative: 4294967295 is written
// as "-1". The weapon kind is not written, so a node created from this map has kind 0.
VariantMap AvatarAppear::asValueMap() const
{
    VariantMap map;
    const auto& keys = AvatarAppearance::slotKeys();
    // "%d" of the id, as the server and the save request expect.
    for (int slot = 0; slot < EquipmentOperation::kAppearancePartsCount; ++slot)
        map[keys[slot].key] = Variant(std::to_string(static_cast<std::int32_t>(m_parts[slot])));
    map[AvatarAppearance::kHeadAccOffKey] = Variant(std::string(m_headAccOff ? "1" : "0"));
    return map;
}

AvatarAppearanceData AvatarAppear::getAvatarAppearanceData() const
{
    AvatarAppearanceData data;
    for (int slot = 0; slot < EquipmentOperation::kAppearancePartsCount; ++slot)
        AvatarAppearance::setSlot(data, static_cast<Parts>(slot), m_parts[slot]);
    data.head_acc_off = m_headAccOff;
    return data;
}

std::vector<ResourceSimple::Item> AvatarAppear::getAvatarUrlPath() const
{
    return AvatarAppearance::getAvatarUrlPath(getAvatarAppearanceData());
}

// The values are the part ids of the node, not the owned items' uids that AvatarAppearDetail
// keeps.
std::map<int, std::uint32_t> AvatarAppear::getUIdListFormatData() const
{
    std::map<int, std::uint32_t> ids;
    for (int slot = 0; slot < EquipmentOperation::kAppearancePartsCount; ++slot)
        ids[slot] = m_parts[slot];
    return ids;
}

std::string AvatarAppear::getAvatarAppearanceScript(const AvatarAppearanceData& data)
{
    std::string text;
    for (Parts slot : kScriptOrder) {
        // A hidden head accessory is left out and the flag itself is not written, so reading the
        // text back gives head accessory ids of 0. Skipping before the comma is added keeps the
        // separators single.
        if (data.head_acc_off && (slot == EquipmentOperation::HeadAcc || slot == EquipmentOperation::HeadAccSecond))
            continue;
        if (!text.empty())
            text += ',';
        text += scriptHead(slot) + std::to_string(AvatarAppearance::getSlot(data, slot));
    }
    return text;
}

// Entries are searched by head, so their order in the text does not matter. Slots outside
// kScriptOrder, the hair colour and the weapon, keep the values of a new record.
AvatarAppearanceData AvatarAppear::getAvatarAppearanceDataScript(const std::string& text)
{
    AvatarAppearanceData data;
    for (Parts slot : kScriptOrder)
        AvatarAppearance::setSlot(data, slot, scriptSearchAvatarAppearanceParts(text, scriptHead(slot)));
    return data;
}

std::uint32_t AvatarAppear::scriptSearchAvatarAppearanceParts(const std::string& text, const std::string& head)
{
    // An empty head would be found at position 0 and read whatever number the text starts with.
    if (head.empty() || text.size() < head.size())
        return 0;
    // The first occurrence counts. In "\"eye\" : 3,\"mouth\" : 5}" the head of "mouth" leads to
    // "5}", which reads as 5.
    const std::size_t at = text.find(head);
    if (at == std::string::npos)
        return 0;
    const std::size_t from = at + head.size();
    std::size_t to = text.find(',', from);
    if (to == std::string::npos)
        to = text.size();
    // Digits up to the comma; a closing brace or other text after them is ignored.
    std::uint64_t value = 0;
    // from_chars skips no blanks and takes no sign for an unsigned value, so "-3" or a second
    // space before the number gives 0.
    auto [next, error] = std::from_chars(text.data() + from, text.data() + to, value);
    (void)next;
    // Reading into 64 bits lets 4294967296 be recognised as too large and become 0 instead of
    // wrapping.
    if (error != std::errc() || value > std::numeric_limits<std::uint32_t>::max())
        return 0;
    return static_cast<std::uint32_t>(value);
}

AvatarAppearDetail* AvatarAppearDetail::create(const VariantMap& map)
{
    auto* node = new AvatarAppearDetail();
    return engine::autoreleaseIfInitialised(node, node->init(map));
}

// Filling from "base" touches part ids only: a slot filled that way still has the uid the map
// gave, or 0.
bool AvatarAppearDetail::init(const VariantMap& map)
{
    if (!AvatarAppear::init(map))
        return false;
    const auto& keys = AvatarAppearance::slotKeys();
    for (int slot = 0; slot < EquipmentOperation::kAppearancePartsCount; ++slot) {
        if (keys[slot].uidKey)
            m_uids[slot] = static_cast<std::uint32_t>(ServerResponse::getIVal(map, keys[slot].uidKey, 0));
    }
    return true;
}

// Slots without an owned item stay in the result with uid 0, so a key being present does not mean
// that an item exists.
std::map<EquipmentOperation::AppearanceParts, std::uint32_t> AvatarAppearDetail::getUidList() const
{
    std::map<Parts, std::uint32_t> uids;
    const auto& keys = AvatarAppearance::slotKeys();
    for (int slot = 0; slot < EquipmentOperation::kAppearancePartsCount; ++slot) {
        if (keys[slot].uidKey)
            uids[static_cast<Parts>(slot)] = m_uids[slot];
    }
    return uids;
}
