#pragma once

// The player's own guild tallies beside UserGuild: the guild battle totals
// (UserGuildBattle), the guild log's thank entries the player has answered
// with Nice (UserGuildThank) and the guild exchange counters with the last
// exchange's reward (UserGuildTrade). Not stored; the answers fill them.
//
// Threads: main thread only.

#include "core/TypedEvent.h"
#include "guild/data/GuildSingleton.h"

#include "core/Variant.h"
#include "reward/data/RewardModel.h"

#include <cstdint>
#include <map>
#include <vector>

class UserGuildBattle final : public GuildSingleton<UserGuildBattle> {
public:
    struct Data {
        std::uint32_t total_gp { 0 };
        std::uint32_t kill_cnt { 0 };
    };

    static constexpr const char* kAnswerKey = "user_guild_battle_data";
    // Carries a Data* as its user data; the header's guild point counter listens.
    static constexpr TypedEvent<Data> kUpdateEvent { "updateModelUserBattleGuildData" };

    // "total_gp" and "kill_cnt" (0 when absent); posts kUpdateEvent.
    void setData(const VariantMap& map);
    // Posts nothing.
    void setData(const Data& data) { m_data = data; }
    Data getData() const { return m_data; }

private:
    friend class GuildSingleton<UserGuildBattle>;
    UserGuildBattle() = default;
    Data m_data;
};

class UserGuildThank final : public GuildSingleton<UserGuildThank> {
public:

    // Every entry's "thank_id" (0 when absent), in the order the map yields
    // them; entries that are no map are left out.
    void setAllData(const VariantMap& map);
    std::vector<std::uint32_t> getData() const { return m_ids; }
    void setData(std::vector<std::uint32_t> ids) { m_ids = std::move(ids); }

private:
    friend class GuildSingleton<UserGuildThank>;
    UserGuildThank() = default;
    std::vector<std::uint32_t> m_ids;
};

class UserGuildTrade final : public GuildSingleton<UserGuildTrade> {
public:
    struct CntData {
        std::uint32_t cnt { 0 };
    };
    // Exchange kind, then the exchange entry's id.
    using Counters = std::map<std::uint8_t, std::map<std::uint32_t, CntData>>;

    // Empties the counters, then each entry's "trade_kind", "id" and "cnt"
    // (0 when absent) sets that pair's count; a later entry for a pair
    // replaces an earlier one. Entries that are no map are left out.
    void setAllData(const VariantMap& map);
    // 0 for a pair without a counter.
    std::uint32_t getCnt(std::uint8_t kind, std::uint32_t id) const;

    RewardModel getRewardData() const { return m_reward; }
    void setRewardData(const RewardModel& reward) { m_reward = reward; }

private:
    friend class GuildSingleton<UserGuildTrade>;
    UserGuildTrade() = default;
    Counters m_counters;
    RewardModel m_reward;
};
