#pragma once

// The avatar's saved equipment sets as the answers' "avatar_equip_save"
// carry them ("ESDa.plist", the map unchanged): "add_save_slot_data" (the
// slots still to buy and their prices in paid stones) and
// "equip_save_data" (one entry per set: "slot_id", "name" and the uids
// "weapon_u_id_1".."_5", "clothes_u_id_*", "acc_u_id_*", 0 for an empty
// slot). Nothing stored reads as no sets and no prices.
//
// Threads: main thread only.

#include "equip/data/EquipmentData.h"

#include "core/Variant.h"

#include <cstdint>
#include <map>
#include <string>

struct EquipmentSaveData {
    using Slots = std::map<std::uint8_t, std::uint32_t>;

    std::string name;
    // Slot 1..5 -> uid; a set read from the store holds all five.
    Slots weapon;
    Slots clothes;
    Slots accessory;
};

class EquipmentSave final {
public:
    static constexpr const char* kFile = "ESDa.plist";

    static bool writeData(const VariantMap& map);
    static VariantMap readData();
    // Slot number -> price.
    static std::map<std::uint8_t, std::uint32_t> getEquipmentSaveAddSlotData();
    // Slot number -> set; of two entries with one number the later stays.
    static std::map<std::uint8_t, EquipmentSaveData> getEquipmentSaveSlotData();
    // The totals of the avatar in use with the set worn; a number without a
    // set counts as empty slots (the avatar's HP and SP alone).
    static TotalEquipStatusData getEquipmentSaveTotalPoint(std::uint8_t slotId);
    // 1 when some set wears the item in its main weapon or clothes slot,
    // 2 when a set holds it otherwise, 0 when none does.
    static std::uint8_t getEquipSaveMain(std::uint32_t uid);

private:
    EquipmentSave() = delete;
};
