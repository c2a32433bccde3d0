/*
 * Keeps the player's battle totals, thank ids and exchange counts; a new answer replaces the old
 * content of its tally, and only the battle totals post an event.
 */
#include "guild/data/UserGuildTallies.h"

#include "guild/data/GuildAnswerRead.h"

#include "core/ServerResponse.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"

void UserGuildBattle::setData(const VariantMap& map)
{
    m_data = { guildWord(map, "total_gp"), guildWord(map, "kill_cnt") };
    kUpdateEvent.post(&m_data);
}

void UserGuildThank::setAllData(const VariantMap& map)
{
    m_ids.clear();
    for (const auto& [key, value] : map) {
        if (const VariantMap* entry = value.getMapIf())
            m_ids.push_back(guildWord(*entry, "thank_id"));
    }
}

void UserGuildTrade::setAllData(const VariantMap& map)
{
    m_counters.clear();
    for (const auto& [key, value] : map) {
        if (const VariantMap* entry = value.getMapIf()) {
            const auto kind = guildByte(*entry, "trade_kind");
            // The brackets create the kind and the id when they are new; an id repeated within a
            // kind keeps the last count read.
            m_counters[kind][guildWord(*entry, "id")].cnt = guildWord(*entry, "cnt");
        }
    }
}

std::uint32_t UserGuildTrade::getCnt(std::uint8_t kind, std::uint32_t id) const
{
    const auto ofKind = m_counters.find(kind);
    if (ofKind == m_counters.end())
        return 0;
    // find adds no entry, unlike the brackets; a missing id reads 0, which leaves the full stock
    // in GuildTradeMasterDataBase.
    const auto entry = ofKind->second.find(id);
    return entry == ofKind->second.end() ? 0 : entry->second.cnt;
}
