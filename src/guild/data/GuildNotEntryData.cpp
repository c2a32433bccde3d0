/*
 * Reads guilds described to outsiders, reusing the summary and member readers of the own guild, so
 * members come out in the same order there and here.
 */
#include "guild/data/GuildNotEntryData.h"

#include "guild/data/GuildAnswerRead.h"

#include "avatar/data/AvatarAppearance.h"
#include "core/ServerResponse.h"

#include <limits>

// Static and without effect on the list, despite sharing its name with the setter: the caller
// keeps the returned record.
BaseGuildNotEntryData::Data BaseGuildNotEntryData::setData(const VariantMap& map)
{
    Data data;
    GuildSummary::read(data, map);
    data.guild_master_avatar_appear_data
        = AvatarAppearance::setData(ServerResponse::getMap(map, "guild_master_avatar_appear_data"));
    data.battle_now_gp = guildWord(map, "battle_now_gp");
    data.battle_total_gp = guildWord(map, "battle_total_gp");
    data.battle_total_medal = guildWord(map, "battle_total_medal");
    data.guild_member_data = BaseGuildMemberData::readMembers(ServerResponse::getMap(map, "guild_member_data"));
    data.battle_rank = guildWord(map, "battle_rank");
    data.battle_now_kill_cnt = guildWord(map, "battle_now_kill_cnt");
    data.battle_total_kill_cnt = guildWord(map, "battle_total_kill_cnt");
    return data;
}

void BaseGuildNotEntryData::setAllData(const VariantMap& map)
{
    std::vector<Data> list;
    for (const GuildKeyedEntry& entry : guildKeyedEntries(map, 0, std::numeric_limits<std::uint32_t>::max()))
        list.push_back(setData(*entry.map));
    // Replaced only once every entry has been read.
    m_list = std::move(list);
}


void GuildNotEntryInviteData::setAllData(const VariantMap& map)
{
    // The base fills the list first, since the count is its size: of three entries with one that
    // is no map, two are counted.
    BaseGuildNotEntryData::setAllData(map);
    m_inviteCnt = static_cast<std::uint32_t>(getDataNum());
}


