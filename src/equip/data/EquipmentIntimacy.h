#pragma once

// The intimacy tables ("EIDa.plist", the login's "intimacy_table" as it
// came: {rarity: {"intimacy_lv_up_<level>": experience}}) and the gauge
// that reads them; a key without a level after the prefix is skipped.
//
// Threads: main thread only.

#include "equip/data/EquipmentExpTable.h"

#include "core/Variant.h"

#include <cstdint>
#include <map>

class EquipmentIntimacy final {
public:
    static constexpr const char* kFile = "EIDa.plist";
    static constexpr const char* kLevelPrefix = "intimacy_lv_up_";

    static bool writeData(const VariantMap& map);
    static VariantMap readData();
    static std::map<std::uint8_t, EquipmentExpTable::Levels> getExpData();
    static EquipmentExpTable::Levels getExpData(std::uint8_t rareId);

private:
    EquipmentIntimacy() = delete;
};

class EquipmentIntimacyOperation final {
public:
    // The share of the intimacy level still to be earned; 0 from the top
    // level on and for a step of no width. Not clamped: an experience past
    // the step's end wraps to a share above 1 (no gauge is drawn then).
    static float getExpRatio(std::uint8_t intimacyLv, std::uint32_t intimacyExp, std::uint8_t rareId);

private:
    EquipmentIntimacyOperation() = delete;
};
