/*
 * Turns answer maps into sorted ranking lists and keeps them by ranking kind. Battle, guild and
 * private rows are parsed on arrival and replace the previous list, while top rows go unparsed
 * into the GuildBattleRanking store. Those are parsed and sorted again at each
 * getBattleRankingTopData, and getSize does not count them.
 */
#include "guild/data/GuildBattleRankingManager.h"

#include "guild/data/GuildAnswerRead.h"
#include "guild/data/GuildBattleStores.h"

#include "data/Define.h"

#include <algorithm>
#include <limits>

namespace {

// Rows from a list map without ordering it (the master-first order of the
// member lists is no ranking order).
std::vector<const VariantMap*> rowsOf(const VariantMap& map)
{
    // Only pointers are collected and no row is copied, so the callers here use them up while the
    // map they were given still stands.
    std::vector<const VariantMap*> rows;
    for (const GuildKeyedEntry& entry : guildKeyedEntries(map, 0, std::numeric_limits<std::uint32_t>::max()))
        rows.push_back(entry.map);
    return rows;
}

} // namespace

std::vector<GuildBattleRankingManager::Guild> GuildBattleRankingManager::readGuilds(const VariantMap& map)
{
    std::vector<Guild> list;
    for (const VariantMap* row : rowsOf(map))
        list.push_back(BaseGuildNotEntryData::setData(*row));
    // The lesser key is sorted first, and the second pass must be stable to keep its order within
    // equal ranks. Rank and id pairs (2, 5), (1, 7), (2, 9) become ids 9, 7, 5 and then 7, 9, 5.
    std::stable_sort(list.begin(), list.end(), [](const Guild& a, const Guild& b) { return a.guild_id > b.guild_id; });
    std::stable_sort(
        list.begin(), list.end(), [](const Guild& a, const Guild& b) { return a.battle_rank < b.battle_rank; });
    return list;
}

std::vector<GuildBattleRankingManager::Member> GuildBattleRankingManager::readMembers(const VariantMap& map)
{
    std::vector<Member> list;
    for (const VariantMap* row : rowsOf(map))
        list.push_back(BaseGuildMemberData::readMember(*row));
    std::stable_sort(
        list.begin(), list.end(), [](const Member& a, const Member& b) { return a.battle_rank < b.battle_rank; });
    return list;
}

void GuildBattleRankingManager::setRankingAllData(std::uint8_t kind, const VariantMap& map, bool top)
{
    const Define d = DefineUtil::getDefine();
    // Only this kind looks at the top flag; the other two fill their list whatever it says.
    if (kind == d.DEF_GUILD_BATTLE_RANKING_BATTLE) {
        if (top)
            GuildBattleRanking::writeSection(map);
        else
            m_battle = readGuilds(map);
    } else if (kind == d.DEF_GUILD_BATTLE_RANKING_GUILD) {
        m_guild = readGuilds(map);
    } else if (kind == d.DEF_GUILD_BATTLE_RANKING_PRIVATE) {
        m_private = readMembers(map);
    }
}

std::vector<GuildBattleRankingManager::Guild> GuildBattleRankingManager::getBattleRankingTopData() const
{
    return readGuilds(GuildBattleRanking::getInstance()->getMap());
}

std::size_t GuildBattleRankingManager::getSize(std::uint8_t kind) const
{
    const Define d = DefineUtil::getDefine();
    if (kind == d.DEF_GUILD_BATTLE_RANKING_BATTLE)
        return m_battle.size();
    if (kind == d.DEF_GUILD_BATTLE_RANKING_GUILD)
        return m_guild.size();
    if (kind == d.DEF_GUILD_BATTLE_RANKING_PRIVATE)
        return m_private.size();
    return 0;
}
