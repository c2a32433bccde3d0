#pragma once

// The experience tables of the owned equipment ("EETDa.plist", the login's
// "equip_exp_table" as it came: {table id: {level: experience}}) and the
// rules that read them. A level's experience is cumulative: the total at
// which the level is left for the next one. Keys read as decimal numbers
// (optional sign and leading digits, 0 without) cut to the key's width.
//
// Threads: main thread only.

#include "core/Variant.h"

#include <cstdint>
#include <map>
#include <vector>

class UserEquipment;

class EquipmentExpTable final {
public:
    static constexpr const char* kFile = "EETDa.plist";
    using Levels = std::map<std::uint16_t, std::uint64_t>;

    static bool writeData(const VariantMap& map);
    static VariantMap readData();
    static std::map<std::uint8_t, Levels> getExpData();
    // Empty when the table is absent.
    static Levels getExpData(std::uint8_t tableId);

    // The levels of one stored table map, keyed and valued as the read form
    // is; shared with the intimacy table, whose keys carry a prefix.
    static Levels readLevels(const VariantMap& levels, const char* keyPrefix);

private:
    EquipmentExpTable() = delete;
};

class EquipmentExpTableOperation final {
public:
    // The level the experience reaches (1 with no table).
    static std::uint16_t getExpLevel(std::uint32_t exp, std::uint8_t tableId);
    // The share of the current level's step still to be earned, in [0, 1]:
    // 0 at the maximum level, and 0 (not 1) for a share outside [0, 1] or a
    // step of no width.
    static float getExpRatio(std::uint16_t lv, std::uint16_t lvMax, float exp, std::uint8_t tableId);
    static float getExpRatio(std::uint16_t lv, std::uint16_t lvMax, std::uint32_t exp, std::uint8_t tableId);
    // The experience the materials give the base item, before the campaign rate.
    static std::uint32_t getExpPoint(const UserEquipment* base, const std::vector<const UserEquipment*>& materials);
    // The materials by uid in the owned table; a uid without a row counts as an empty item.
    static std::uint32_t getExpPoint(const UserEquipment* base, const std::vector<std::uint32_t>& materialUids);

private:
    EquipmentExpTableOperation() = delete;
};
