#pragma once

// The avatar's equipment data on the device: the owned items in the
// avatar's database table "user_equip", the warehouse slots' items in
// "user_equip_deposit" with a value-map copy per slot ("EDDa<slot>_<avatar
// id>.plist"), the worn-equipment map ("AEDa<avatar id>.plist"), the outfit
// changes waiting to be sent ("EFUDa.plist"); and the stat and label rules
// (limit breaks, awakening levels, level-up stats, sub-slot correction,
// avatar totals, names). The database is the avatar's own, so the avatar id
// names files only; rows are written by position, 45 columns in the table's
// order (see getBaseValMap).
//
// Texts go in as quoted literals through Database::escapeString, the JSON
// columns through json() when the text is JSON and as NULL otherwise (so one
// item without a skill text cannot refuse a whole write), numbers as
// decimal integers read with the answer readers.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Color.h"

#include <cstdint>
#include <map>
#include <string>

class EquipmentBase;
class UserEquipment;

namespace engine {
class Node;
}

struct TotalEquipStatusData {
    std::int32_t total = 0;
    std::int32_t atk = 0;
    std::int32_t def = 0;
    std::int32_t hp = 0;
    std::int32_t sp = 0;
    std::int32_t accessoryCost = 0;
    std::int32_t weaponCost = 0;
    std::int32_t clothesCost = 0;
};

class EquipmentData final {
public:
    static constexpr const char* kUserEquipTable = "user_equip";
    static constexpr const char* kFopperyUpdateFile = "EFUDa.plist";

    // --- Owned equipment: the table of the avatar's open database. ---
    // Replaces the whole table by the map's items (those whose "u_id" reads
    // 0 are left out) in one transaction: false, with the old rows kept,
    // when the database refuses any of it.
    static bool writeUserEquipment(const VariantMap& map);
    // Inserts or replaces the map's items (values are item maps, keys are
    // ignored) in one statement. True when it ran or there was nothing to write.
    static bool addWriteUserEquipment(const VariantMap& map);
    // Deletes the items whose uids are the map's values.
    static bool removeWriteUserEquipment(const VariantMap& map);
    // Every row under "0", "1", ...; "skill_data", "ability_data" and
    // "awakening_data" added where the column's text is a JSON object.
    static VariantMap readUserEquipment(std::uint32_t avatarId);
    static VariantMap readUserEquipment();

    // The 45 values of an item's row, joined by "," (without parentheses).
    static std::string getBaseValMap(const VariantMap& item);
    // The values from "equip_id" through "def_exceed_add" (the other player's row).
    static std::string getOtherValMap(const VariantMap& item);

    // --- Warehouse slots: the rows, and the slot's copy rewritten after each change. ---
    static std::string getDepositFile(std::uint8_t slotId, std::uint32_t avatarId);
    static bool addWriteUserEquipmentDeposit(std::uint8_t slotId, std::uint32_t avatarId, const VariantMap& map);
    static bool addWriteUserEquipmentDeposit(std::uint8_t slotId, const VariantMap& map);
    static bool removeWriteUserEquipmentDeposit(std::uint8_t slotId, std::uint32_t avatarId, const VariantMap& map);
    static bool removeWriteUserEquipmentDeposit(std::uint8_t slotId, const VariantMap& map);
    static bool writeUserEquipmentDeposit(std::uint8_t slotId, std::uint32_t avatarId, const VariantMap& map);
    static bool writeUserEquipmentDeposit(std::uint8_t slotId, const VariantMap& map);
    static VariantMap readUserEquipmentDeposit(std::uint8_t slotId, std::uint32_t avatarId);
    static VariantMap readUserEquipmentDeposit(std::uint8_t slotId);

    // --- The worn equipment: kAvatarEquipData as it arrives, under sysFiles/. ---
    static std::string getAvatarEquipFile(std::uint32_t avatarId);
    static bool writeAvatarEquip(std::uint32_t avatarId, const VariantMap& map);
    static VariantMap readAvatarEquip(std::uint32_t avatarId);

    // --- The outfit changes kept until they are sent: slot number -> equipment id. ---
    static bool getFopperyUpdateFile();
    // Drops them once the server has the outfit; false when there was none.
    static bool dropFopperyUpdateFile();
    static bool writeFopperyUpdateFile(const std::map<std::uint16_t, std::int32_t>& changes);
    // All nineteen slots, 0 for one not stored.
    static std::map<std::uint16_t, std::int32_t> readFopperyUpdateFile();

    // --- Rules ---
    // The rarity's highest level with every limit break; 0 for another rarity.
    static std::uint16_t getLimitOverNum(std::uint8_t rareId);
    static std::uint8_t getRemainingLimitOverNum(std::uint8_t rareId, std::uint16_t lvMax);
    // which 0: the first awakening's level; else the rarity's second.
    static std::uint8_t getAwakingLv(std::uint8_t which, std::uint8_t rareId);
    // {"atk", "def"} of the record at the level with the limit breaks added.
    static std::map<std::string, std::uint32_t> getLevelUpStatus(
        const EquipmentBase* record, std::uint16_t lv, std::uint8_t addExceed);
    // The stat as it counts in a sub slot; a positive stat stays at least 1.
    static std::uint32_t getSubCorrectionStatus(std::uint32_t status);
    // The avatar's HP and SP with everything it wears.
    static TotalEquipStatusData createTotalParam(std::uint32_t avatarId);
    // "level/maximum", the maximum coloured by the limit breaks left.
    static engine::Node* getLevelSignage(
        std::uint16_t lv, std::uint16_t lvMax, std::uint8_t rareId, float fontSize, const engine::Color3B& colour);
    static std::string getPartsNameSimple(std::uint8_t equipKind);
    static std::string getPartsName(std::uint8_t equipKind, std::uint8_t kind);
    static std::string getRarityName(std::uint8_t rareId);
    // The label of a list's sort order, from its sort-setting file.
    static std::string getNowSortTypeName(const std::string& settingFile);

private:
    EquipmentData() = delete;
};
