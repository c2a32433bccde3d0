/*
 * Fills both log pages through one reader that turns entry maps into records and orders them by
 * id. The letters of thanks are also changed in place: setNiceOneData updates one count,
 * changeNice closes entries. A refill builds new, open records, so changeNice has to run again
 * after each setAllData.
 */
#include "guild/data/GuildLogData.h"

#include "guild/data/GuildAnswerRead.h"

#include "core/ServerResponse.h"
#include "data/Define.h"

#include <algorithm>
#include <limits>

namespace {

template <class Entry, class Read> std::vector<Entry> readPage(const VariantMap& map, Read read)
{
    std::vector<Entry> list;
    for (const auto& [key, value] : map) {
        if (const VariantMap* entry = value.getMapIf())
            list.push_back(read(*entry));
    }
    // Descending ids; entries of equal id keep the order in which the map gave them.
    std::stable_sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) { return a.u_id > b.u_id; });
    return list;
}

std::uint16_t niceCount(const VariantMap& map)
{
    // Capped before the narrowing: a count of 65536 would otherwise wrap to 0 and changeNice would
    // take the letter for one below the maximum. 70000 is kept as 65535.
    return static_cast<std::uint16_t>(std::min<std::uint32_t>(guildWord(map, "nice_cnt"), std::numeric_limits<std::uint16_t>::max()));
}

} // namespace

void GuildLogInfoData::setAllData(const VariantMap& map)
{
    m_list = readPage<Data>(map, [](const VariantMap& entry) {
        return Data { guildWord(entry, "u_id"), ServerResponse::getString(entry, "text", ""),
            ServerResponse::getString(entry, "regist_date", "") };
    });
}

void GuildLogThankData::setAllData(const VariantMap& map)
{
    m_list = readPage<Data>(map, [](const VariantMap& entry) {
        Data data;
        data.u_id = guildWord(entry, "u_id");
        data.support_guild_name = ServerResponse::getString(entry, "support_guild_name", "");
        data.support_avatar_id = guildWord(entry, "support_avatar_id");
        data.support_own_name = ServerResponse::getString(entry, "support_own_name", "");
        data.support_type = guildByte(entry, "support_type");
        data.nice_cnt = niceCount(entry);
        data.regist_date = ServerResponse::getString(entry, "regist_date", "");
        return data;
    });
}

void GuildLogThankData::setNiceOneData(const VariantMap& map)
{
    const std::uint32_t id = guildWord(map, "u_id");
    auto it = std::find_if(m_list.begin(), m_list.end(), [id](const Data& d) { return d.u_id == id; });
    // An id the page does not hold changes nothing. Only the count is written here; reaching the
    // maximum closes the entry at the next changeNice, not at once.
    if (it != m_list.end())
        it->nice_cnt = niceCount(map);
}

void GuildLogThankData::changeNice(const std::vector<std::uint32_t>& answered)
{
    const std::uint32_t most = DefineUtil::getDefine().DEF_THANK_NICE_CNT_MAX;
    for (Data& entry : m_list) {
        // Either condition is enough, and the flag is only ever set here, so calling this
        // repeatedly with different ids adds up.
        if (entry.nice_cnt >= most || std::find(answered.begin(), answered.end(), entry.u_id) != answered.end())
            entry.nice_closed = true;
    }
}
