#pragma once

// The player's own guild, so far the least the walking rooms read: its id
// (0 when the player has none) and name, filled from a guild record map,
// and the whole record the login's download sends (the guild and its
// members), kept as it came until the guild feature reads it.
//
// Threads: main thread only.

#include "core/Variant.h"

#include <cstdint>
#include <string>

class GuildMainData final {
public:
    struct Data {
        std::uint32_t guild_id { 0 };
        std::string guild_name;
    };

    static GuildMainData* getInstance();
    static void delInstance();

    // "guild_id" and "guild_name"; missing or malformed keys read 0 or empty.
    void setData(const VariantMap& map);
    // The login's "guild_data": the id and name from it, the whole map kept.
    void setAllData(const VariantMap& map);
    const VariantMap& getAllData() const { return m_all; }
    Data getData() const { return m_data; }

private:
    GuildMainData() = default;
    Data m_data;
    VariantMap m_all;
};
