/*
 * Reads the saved equipment sets out of the stored answer and derives slot prices, set totals and
 * an item's place in the sets from it. The stored map stays as it was written;
 * getEquipmentSaveSlotData() parses it at each call, and the total and the lookup both build on
 * that. readSet() fills slots 1 to 5 of each kind, which getEquipmentSaveTotalPoint() relies on.
 */
#include "equip/data/EquipmentSave.h"

#include "equip/data/UserEquipment.h"
#include "equip/data/UserEquipmentManager.h"
#include "equip/data/UserEquipmentOparation.h"

#include "avatar/data/UserAvatar.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/FileAsync.h"

#include "engine/RefPtr.h"

#include <cstdlib>

namespace {

constexpr std::uint8_t kSetSlots = 5;

// Missing uids become 0, so even an empty entry yields a set with all its slots present. For slot
// 3 the keys are "weapon_u_id_3", "clothes_u_id_3" and "acc_u_id_3".
EquipmentSaveData readSet(const VariantMap& entry)
{
    EquipmentSaveData set;
    for (std::uint8_t slot = 1; slot <= kSetSlots; ++slot) {
        const std::string n = std::to_string(slot);
        auto uid = [&](const char* stem) {
            return static_cast<std::uint32_t>(ServerResponse::getIVal(entry, std::string(stem) + n, 0));
        };
        set.weapon[slot] = uid("weapon_u_id_");
        set.clothes[slot] = uid("clothes_u_id_");
        set.accessory[slot] = uid("acc_u_id_");
    }
    set.name = ServerResponse::getString(entry, "name", "");
    return set;
}

} // namespace

bool EquipmentSave::writeData(const VariantMap& map)
{
    return FileAsync::getInstance()->writeValueMap(kFile, map, true);
}

VariantMap EquipmentSave::readData()
{
    return FileAsync::getInstance()->readValueMap(kFile, true);
}

std::map<std::uint8_t, std::uint32_t> EquipmentSave::getEquipmentSaveAddSlotData()
{
    std::map<std::uint8_t, std::uint32_t> prices;
    for (const auto& [key, price] : ServerResponse::getMap(readData(), "add_save_slot_data"))
        prices[static_cast<std::uint8_t>(std::strtol(key.c_str(), nullptr, 10))]
            = static_cast<std::uint32_t>(ServerResponse::getIVal(price, 0));
    return prices;
}

std::map<std::uint8_t, EquipmentSaveData> EquipmentSave::getEquipmentSaveSlotData()
{
    std::map<std::uint8_t, EquipmentSaveData> sets;
    for (const auto& [key, value] : ServerResponse::getMap(readData(), "equip_save_data")) {
        const VariantMap entry = ServerResponse::getMap(value);
        // An entry without "slot_id" lands under number 0.
        sets[static_cast<std::uint8_t>(ServerResponse::getIVal(entry, "slot_id", 0))] = readSet(entry);
    }
    return sets;
}

TotalEquipStatusData EquipmentSave::getEquipmentSaveTotalPoint(std::uint8_t slotId)
{
    TotalEquipStatusData total;
    if (engine::RefPtr<UserAvatar> avatar { UserAvatar::createWithNowAvatar() }) {
        total.hp += avatar->getHp();
        total.sp += avatar->getSp();
    }
    const auto sets = getEquipmentSaveSlotData();
    const auto found = sets.find(slotId);
    // An empty entry is read instead of taking a default EquipmentSaveData, whose maps have no
    // slots: at() below would throw on them.
    const EquipmentSaveData set = found == sets.end() ? readSet({}) : found->second;
    const std::uint8_t mainSlot = DefineUtil::getDefine().DEF_EQUIPMENT_MAIN_SLOT;
    if (engine::RefPtr<UserEquipmentManager> owned { UserEquipmentManager::createWithNowAvatar() }) {
        for (std::uint8_t slot = 1; slot <= kSetSlots; ++slot) {
            for (const auto* slots : { &set.weapon, &set.clothes, &set.accessory })
                UserEquipmentOparation::addTotalEquipStatus(total, owned->getData(slots->at(slot)), slot == mainSlot);
        }
    }
    // Summed last, once the avatar's and the equipment's shares have gone in.
    total.total = total.atk + total.def + total.hp + total.sp;
    return total;
}

// Empty slots hold 0, so the answer has meaning just for a uid other than 0.
std::uint8_t EquipmentSave::getEquipSaveMain(std::uint32_t uid)
{
    const std::uint8_t mainSlot = DefineUtil::getDefine().DEF_EQUIPMENT_MAIN_SLOT;
    std::uint8_t held = 0;
    for (const auto& [number, set] : getEquipmentSaveSlotData()) {
        for (const auto* slots : { &set.weapon, &set.clothes }) {
            for (const auto& [slot, entry] : *slots) {
                if (entry != uid)
                    continue;
                if (slot == mainSlot)
                    return 1;
                // Remembered without returning, as a later slot or set may still hold the item in
                // its main slot, which ranks higher.
                held = 2;
            }
        }
        for (const auto& [slot, entry] : set.accessory) {
            // An accessory match ends the search with 2, whatever its slot; the sets after it are
            // not looked at.
            if (entry == uid)
                return 2;
        }
    }
    return held;
}
