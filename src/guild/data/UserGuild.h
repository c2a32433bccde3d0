#pragma once

// The player's own relation to guilds, apart from the guild's record: the
// guild the player belongs to, the player's guild coins, desired stances
// and invitation wish, when the player last left a guild (which starts a
// waiting period before founding or searching again) and when the guild
// quest teaser recovers. Not stored: every login fills it again.
//
// Threads: main thread only.

#include "core/TypedEvent.h"
#include "guild/data/GuildSingleton.h"

#include "core/Variant.h"

#include <cstdint>
#include <string>

class UserGuild final : public GuildSingleton<UserGuild> {
public:
    struct Data {
        std::uint32_t guild_id { 0 };
        std::uint32_t now_gc { 0 };
        std::uint8_t invite_flg { 0 };
        std::uint8_t battle_stance_id { 0 };
        std::uint8_t chat_stance_id { 0 };
        std::uint8_t equipment_stance_id { 0 };
        // Unix seconds; 0 = never left.
        std::int32_t leave_date { 0 };
        // Unix seconds.
        std::int32_t teaser_recovery_date { 0 };
    };

    static constexpr const char* kAnswerKey = "user_guild";
    // Carries a Data* as its user data; the header's guild coin counter listens.
    static constexpr TypedEvent<Data> kUpdateEvent { "updateModelUserGuildData" };

    // Replaces the whole record from a "user_guild" map (missing or
    // malformed keys read 0) and posts kUpdateEvent.
    void setData(const VariantMap& map);
    // Replaces the record; posts nothing.
    void setData(const Data& data) { m_data = data; }
    Data getData() const { return m_data; }

    bool isEntryGuild() const { return m_data.guild_id != 0; }
    // Seconds left of the waiting period after leaving a guild, by the server
    // clock; never negative.
    std::int32_t getRemainPenaltyTime() const;
    // Founding and searching are open once the waiting period is over.
    bool isRunFormOrSearch() const { return getRemainPenaltyTime() <= 0; }
    // "%d時間%d分" from an hour on, "%d秒" below a minute, else "%d分".
    std::string getRemainPenaltyTimeString() const;

private:
    friend class GuildSingleton<UserGuild>;
    UserGuild() = default;
    Data m_data;
};
