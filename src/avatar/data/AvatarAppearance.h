#pragma once

// The operations on appearance records: reading a server map, laying an
// outfit over the base, overlaying two records, reading a numbered set of
// maps, and putting one equipment item into its slot. The slot table (key
// and uid key of each slot in slot order) lives here for every reader.
//
// Threads: main thread only (the equipment kinds are server constants).

#include "avatar/data/AvatarAppearanceData.h"
#include "core/Variant.h"
#include "data/ResourceSimple.h"
#include "equip/data/EquipmentOperation.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

class EquipmentBase;

class AvatarAppearance final {
public:
    struct SlotKeys {
        const char* key;
        // nullptr for the hair colour.
        const char* uidKey;
    };
    static const std::array<SlotKeys, EquipmentOperation::kAppearancePartsCount>& slotKeys();
    static constexpr const char* kHeadAccOffKey = "head_acc_off";

    // A missing key reads 0; "u_id_list" ("12:0:40") fills the uid map by
    // position. Never fails.
    static AvatarAppearanceData setData(const VariantMap& map);
    // The outfit with gaps filled from the base: the weapon when the flag is
    // set or the outfit has none, clothes and shoes when 0, and an empty
    // accessory pair takes the base's first slot only.
    static AvatarAppearanceData setComposeData(const VariantMap& base, const VariantMap& outfit, bool baseWeapon);
    // The second laid over the first: skin and flag always, hair as a unit
    // when both hair halves are set, every other slot when not 0.
    static AvatarAppearanceData setOverWritingData(const AvatarAppearanceData& first,
        const AvatarAppearanceData& second);
    // Keys that are decimal numbers to the record of their value; other
    // keys are skipped.
    static std::map<int, AvatarAppearanceData> setMapData(const VariantMap& map);
    static bool getFopperyJudge(const AvatarAppearanceData::PartUidMap& uids, std::uint32_t uid);
    // The item's image id in its slot; an unknown kind, or no item, changes nothing.
    static AvatarAppearanceData& avatarOnlyChange(AvatarAppearanceData& data, const EquipmentBase* item);

    // The image packs of every part that is set, in the order a rig needs
    // them (skin first, the head accessories only while shown; the hair
    // colour has no pack).
    static std::vector<ResourceSimple::Item> getAvatarUrlPath(const AvatarAppearanceData& data);

    // The record's id of a slot (skin widened), and storing into one (skin cut).
    static std::uint32_t getSlot(const AvatarAppearanceSlots& data, EquipmentOperation::AppearanceParts slot);
    static void setSlot(AvatarAppearanceSlots& data, EquipmentOperation::AppearanceParts slot, std::uint32_t id);

private:
    AvatarAppearance() = delete;
};
