/*
 * Turns an answer's player entries into records and keeps them in the one list that the derived
 * record classes inherit. setAllData passes the nested maps to readData, sorts the result and
 * moves it in over the old list; deleteOwnIdData later takes single players out without a new
 * answer.
 */
#include "guild/data/GuildRequestData.h"

#include "guild/data/GuildAnswerRead.h"

#include "avatar/data/AvatarAppearance.h"
#include "core/ServerResponse.h"

#include <algorithm>

BaseGuildEntryData::Data BaseGuildEntryData::readData(const VariantMap& map)
{
    Data data;
    data.own_id = guildWord(map, "own_id");
    data.avatar_id = guildWord(map, "avatar_id");
    data.user_last_login_date = guildDate(map, "user_last_login_date");
    data.user_name = ServerResponse::getString(map, "user_name", "");
    data.user_rank = guildByte(map, "user_rank");
    data.user_comment = ServerResponse::getString(map, "user_comment", "");
    data.user_avatar_appear_data = AvatarAppearance::setData(ServerResponse::getMap(map, "user_avatar_appear_data"));
    data.guild_battle_stance_id = guildByte(map, "guild_battle_stance_id");
    data.guild_chat_stance_id = guildByte(map, "guild_chat_stance_id");
    data.guild_equipment_stance_id = guildByte(map, "guild_equipment_stance_id");
    data.regist_date = ServerResponse::getString(map, "regist_date", "");
    return data;
}

void BaseGuildEntryData::setAllData(const VariantMap& map, std::uint8_t sort)
{
    std::vector<Data> list;
    for (const auto& [key, value] : map) {
        if (const VariantMap* entry = value.getMapIf())
            list.push_back(readData(*entry));
    }
    // A sort value other than these two leaves the order in which the map was walked. Both sorts
    // are stable, so records with equal dates keep that order too.
    if (sort == RegistDate) {
        // By bytes "10" comes before "09" here, but "9" before "10": date order holds only for
        // texts with the year first and zero-padded fields.
        std::stable_sort(
            list.begin(), list.end(), [](const Data& a, const Data& b) { return a.regist_date > b.regist_date; });
    } else if (sort == LastLogin) {
        std::stable_sort(list.begin(), list.end(),
            [](const Data& a, const Data& b) { return a.user_last_login_date > b.user_last_login_date; });
    }
    m_list = std::move(list);
}

void BaseGuildEntryData::deleteOwnIdData(
    const std::vector<std::uint32_t>& ownIds, const std::vector<std::uint32_t>& avatarIds)
{
    const std::size_t pairs = std::min(ownIds.size(), avatarIds.size());
    for (std::size_t i = 0; i < pairs; ++i) {
        // The search starts afresh for each pair, because erase invalidates iterators from the
        // erased record on.
        const auto found = std::find_if(m_list.begin(), m_list.end(),
            [&](const Data& data) { return data.own_id == ownIds[i] && data.avatar_id == avatarIds[i]; });
        if (found != m_list.end())
            m_list.erase(found);
    }
}



