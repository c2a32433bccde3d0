#pragma once

// So far the least of the player's guild state: the own guild's id (0 when
// the player has none) and the time from which the guild teaser's cool-down
// counts, from the server's "user_guild" map. The guild feature completes it.
//
// Threads: main thread only.

#include "core/Variant.h"

#include <cstdint>

class UserGuild final {
public:
    struct Data {
        std::uint32_t guild_id { 0 };
        // Unix time.
        std::int32_t teaser_recovery_date { 0 };
    };

    static UserGuild* getInstance();
    static void delInstance();

    static constexpr const char* kAnswerKey = "user_guild";

    // Missing or malformed keys read 0.
    void setData(const VariantMap& map);
    // setData of the answer's kAnswerKey map; an answer without it, or with
    // something other than a map under it, keeps the state. True when set.
    static bool writeAnswer(const VariantMap& answer);
    const Data& getData() const { return m_data; }
    bool isEntryGuild() const { return m_data.guild_id != 0; }

private:
    UserGuild() = default;
    Data m_data;
};
