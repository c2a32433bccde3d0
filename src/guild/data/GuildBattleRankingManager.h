#pragma once

// The guild battle's four rankings: the top list (the guilds of the own
// guild's matching, as the battle top and a battle quest's result send them
// under "battle_ranking_data", kept in the GuildBattleRanking store so both
// paths write one list), the battle ranking, the guild ranking and the
// private ranking of the own guild's members, with the kind, page and
// number of pages of the last ranking page received.
//
// Guild lists are ordered by battle_rank ascending, equal ranks by guild id
// descending; the private list by battle_rank ascending, equal ranks in the
// answer's order.
//
// Threads: main thread only.

#include "guild/data/GuildMainData.h"
#include "guild/data/GuildNotEntryData.h"
#include "guild/data/GuildSingleton.h"

#include "core/Variant.h"

#include <cstdint>
#include <vector>

class GuildBattleRankingManager final : public GuildSingleton<GuildBattleRankingManager> {
public:
    using Guild = BaseGuildNotEntryData::Data;
    using Member = BaseGuildMemberData::MemberData;

    // Fills the list of the ranking kind from a map of rows keyed by
    // positions in decimal (stray keys and non-map rows left out); the
    // battle kind fills the top list with the top flag. Another kind
    // changes nothing.
    void setRankingAllData(std::uint8_t kind, const VariantMap& map, bool top);

    std::vector<Guild> getBattleRankingTopData() const;
    const std::vector<Guild>& getBattleRankingData() const { return m_battle; }
    const std::vector<Guild>& getGuildRankingData() const { return m_guild; }
    const std::vector<Member>& getPrivateRankingData() const { return m_private; }
    // Rows of the ranking of that kind (battle, guild, private); 0 for another.
    std::size_t getSize(std::uint8_t kind) const;

    std::uint8_t getRankingType() const { return m_rankingType; }
    void setRankingType(std::uint8_t type) { m_rankingType = type; }
    std::uint32_t getNowPage() const { return m_nowPage; }
    void setNowPage(std::uint32_t page) { m_nowPage = page; }
    std::uint32_t getPageMax() const { return m_pageMax; }
    void setPageMax(std::uint32_t max) { m_pageMax = max; }

    static std::vector<Guild> readGuilds(const VariantMap& map);
    static std::vector<Member> readMembers(const VariantMap& map);

private:
    friend class GuildSingleton<GuildBattleRankingManager>;
    GuildBattleRankingManager() = default;

    std::vector<Guild> m_battle;
    std::vector<Guild> m_guild;
    std::vector<Member> m_private;
    std::uint8_t m_rankingType { 0 };
    std::uint32_t m_nowPage { 0 };
    std::uint32_t m_pageMax { 0 };
};
