#pragma once

// The sums of what an avatar wears, one worn item at a time: the item's
// attack, defence, HP and SP in full in the main slot and corrected in a sub
// slot, and its cost to the sum of its kind.
//
// Threads: main thread only.

#include "equip/data/EquipmentData.h"

class UserEquipment;

class UserEquipmentOparation final {
public:
    // Adds one worn item: in full in the main slot, corrected in a sub slot;
    // no item adds nothing.
    static void addTotalEquipStatus(TotalEquipStatusData& total, const UserEquipment* item, bool main);

private:
    UserEquipmentOparation() = delete;
};
