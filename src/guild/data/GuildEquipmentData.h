#pragma once

// The own guild's four facilities (gym, dining hall, training ground, power
// room): their levels and the guild coins invested in each
// (GuildEquipmentData, "guild_equipment_data"), and per facility its level
// table (GuildEquipmentExpData, "guild_equipment_exp_data"): at each level
// the total of coins at which the level is left (0 at the last level) and
// the effect in thousandths of a percent. The guild download fills both,
// an investment's answer the first.
//
// A facility is one of the four ids of the constant record, read at each
// call; any other id has level 0, no coins and no names.
//
// Threads: main thread only.

#include "guild/data/GuildSingleton.h"

#include "core/Variant.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class GuildEquipmentData final : public GuildSingleton<GuildEquipmentData> {
public:
    struct Data {
        std::uint8_t gym_lv { 0 };
        std::int32_t gym_gc { 0 };
        std::uint8_t cafe_lv { 0 };
        std::int32_t cafe_gc { 0 };
        std::uint8_t training_lv { 0 };
        std::int32_t training_gc { 0 };
        std::uint8_t spiritual_lv { 0 };
        std::int32_t spiritual_gc { 0 };
    };

    const Data& getData() const { return m_data; }
    void setData(const Data& data) { m_data = data; }
    // The record zeroed, then the eight keys read (whole numbers, 0 by
    // default; the levels in 8 bits).
    void setData(const VariantMap& map);

    std::uint8_t getEquipmentLv(std::uint8_t facilityId) const;
    std::int32_t getEquipmentExp(std::uint8_t facilityId) const;
    static std::string getEquipmentName(std::uint8_t facilityId);
    static std::string getEquipmentEffectName(std::uint8_t facilityId);

private:
    friend class GuildSingleton<GuildEquipmentData>;
    GuildEquipmentData() = default;
    Data m_data;
};

class GuildEquipmentExpData final : public GuildSingleton<GuildEquipmentExpData> {
public:
    struct Row {
        std::uint8_t lv { 0 };
        std::int32_t exp { 0 };
        std::int32_t param { 0 };
    };

    // Empties the table; each key is a facility id in decimal, its value a
    // map of rows ("lv", "exp", "param"), kept by level. Keys that are no id
    // and values that are no map are left out.
    void setAllData(const VariantMap& map);

    // The row of the level; null for level 0 and a level the table lacks.
    const Row* getRow(std::uint8_t facilityId, std::uint8_t level) const;
    // The coins at which the level is left: 0 for level 0, the last level
    // and a level the table lacks.
    std::int32_t getExpToNextlv(std::uint8_t facilityId, std::uint8_t level) const;
    // "＋%.1f%%" of the level's effect; "＋0.0%" without a row (no effect).
    std::string getEffectValueString(std::uint8_t facilityId, std::uint8_t level) const;
    static std::string getEffectNameString(std::uint8_t facilityId);
    // The effect's name followed by its value.
    std::string getEffectString(std::uint8_t facilityId, std::uint8_t level) const;

private:
    friend class GuildSingleton<GuildEquipmentExpData>;
    GuildEquipmentExpData() = default;
    std::map<std::uint8_t, std::vector<Row>> m_rows;
};

// The progress of a facility within its level: coins invested since the
// level began, the coins the level spans (0 at the last level) and what is
// left to the next level (never below 0).
struct GuildEquipmentProgress {
    std::uint32_t progress { 0 };
    std::uint32_t span { 0 };
    std::uint32_t remaining { 0 };

    static GuildEquipmentProgress of(std::uint8_t facilityId);
};
