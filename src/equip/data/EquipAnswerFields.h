#pragma once

// Installs the writers of the equipment's records (core/AnswerFieldRegistry):
// the owned equipment wherever an answer carries it, "appli_update_data"'s
// too, the items an answer takes away, what the avatar wears, the storage, the deposits, the tables and the
// saved sets.

#include <string_view>

class EquipAnswerFields final {
public:
    // The owned equipment replaced whole rather than merged.
    static constexpr std::string_view kAllEquipment = "user_equipment:all";
    static constexpr std::string_view kDeposit = "user_equipment_deposit";
    static constexpr std::string_view kExpTable = "equip_exp_table";
    static constexpr std::string_view kIntimacyTable = "intimacy_table";
    static constexpr std::string_view kSave = "avatar_equip_save";
    static constexpr std::string_view kPowerUpRate = "equip_power_up_rate";
    // The owned equipment whole, where "user_equipment" is what is added.
    static constexpr std::string_view kOwnedEquipment = "equipment_data";
    // The uids of the owned items an answer takes away (used up or sold).
    static constexpr std::string_view kDeleteEquip = "delete_equip_uid";

    static void install();

private:
    EquipAnswerFields() = delete;
};
