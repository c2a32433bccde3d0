#pragma once

// The avatar's equipment data. Built so far: the writing of owned equipment
// rows into the avatar's database table "user_equip" (insert or replace),
// which the common update of every answer ("appli_update_equipment") and the
// equipment and reward answers use, and the avatar's worn-equipment map. The database is the avatar's own, so the
// table holds the current avatar's items; rows are written by position, 45
// columns in the table's order (see getBaseValMap).
//
// Texts go in as quoted literals through Database::escapeString, the JSON
// columns through json() (RapidJsonEx::makeJsonStr: a missing text is the
// empty literal), numbers as decimal integers read with the answer readers.
//
// Threads: main thread only.

#include "core/Variant.h"

#include <cstdint>
#include <map>
#include <string>

class EquipmentData final {
public:
    static constexpr const char* kUserEquipTable = "user_equip";

    // Inserts or replaces the rows of the map (its values are item maps, its
    // keys are ignored) in one statement; an item whose "u_id" reads 0 is
    // left out. True when there was nothing to write or the statement ran.
    // The form without an avatar id is for the avatar in use.
    static bool addWriteUserEquipment(std::uint32_t avatarId, const VariantMap& map);
    static bool addWriteUserEquipment(const VariantMap& map);

    // The avatar's worn equipment: the answers' "avatar_equip_data" as it
    // arrives, in the value map "AEDa<avatar id>.plist" under sysFiles/.
    // True when it was stored; the read is empty when nothing is stored.
    static std::string getAvatarEquipFile(std::uint32_t avatarId);
    static bool writeAvatarEquip(std::uint32_t avatarId, const VariantMap& map);
    static VariantMap readAvatarEquip(std::uint32_t avatarId);

    // The outfit changes kept on the device until they are sent
    // ("EFUDa.plist"); dropping them once the server has the outfit.
    static constexpr const char* kFopperyUpdateFile = "EFUDa.plist";
    static bool dropFopperyUpdateFile();
    // Appearance slot -> equipment id; empty when none are kept. An entry
    // whose slot or id is no number is left out.
    using FopperyUpdate = std::map<std::uint16_t, std::int32_t>;
    static FopperyUpdate readFopperyUpdateFile();

    // The 45 values of an item's row, joined by "," (without parentheses).
    static std::string getBaseValMap(const VariantMap& item);

private:
    EquipmentData() = delete;
};
