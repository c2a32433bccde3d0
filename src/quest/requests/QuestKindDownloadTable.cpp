/*
 * Maps a quest kind to the data it needs, and each sort of data to the builder registered for it.
 * The entries getKindData returns are the keys create takes, and both setBuilder and create reach
 * the same table through builders().
 */
#include "quest/requests/QuestKindDownloadTable.h"

#include "data/Define.h"

#include <array>
#include <cstddef>

namespace {

// A function-local static is built on first use, so a registration made during static
// initialisation finds it ready.
std::array<QuestKindDownloadTable::Builder, static_cast<std::size_t>(QuestKindDownloadTable::Data::Count)>& builders()
{
    static std::array<QuestKindDownloadTable::Builder, static_cast<std::size_t>(QuestKindDownloadTable::Data::Count)>
        table;
    return table;
}

} // namespace

void QuestKindDownloadTable::setBuilder(Data data, Builder builder)
{
    if (data < Data::Count)
        builders()[static_cast<std::size_t>(data)] = std::move(builder);
}

ConnectBase* QuestKindDownloadTable::create(Data data)
{
    // Count is no entry: the data run from Guild 0 to SpecialEvent 5, so index 6 would lie past
    // the table.
    if (data >= Data::Count)
        return nullptr;
    const Builder& builder = builders()[static_cast<std::size_t>(data)];
    return builder ? builder() : nullptr;
}

// The constants are run-time values, hence comparisons and no switch; the first match wins, and an
// unlisted kind gives an empty list.
std::vector<QuestKindDownloadTable::Data> QuestKindDownloadTable::getKindData(std::uint8_t questKind)
{
    const Define define = DefineUtil::getDefine();
    if (questKind == define.DEF_QUEST_KIND_GUILD)
        return { Data::Guild };
    if (questKind == define.DEF_QUEST_KIND_GUILD_BATTLE)
        return { Data::Guild, Data::GuildBattle };
    if (questKind == define.DEF_QUEST_KIND_PARTNER)
        return { Data::Partner };
    if (questKind == define.DEF_QUEST_KIND_PARTNER_BATTLE)
        return { Data::Partner, Data::PartnerBattle };
    if (questKind == define.DEF_QUEST_KIND_REGULAR_EVENT)
        return { Data::EventList };
    if (questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_EXTRA
        || questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION
        || questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_RAID
        || questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI)
        return { Data::SpecialEvent };
    return {};
}
