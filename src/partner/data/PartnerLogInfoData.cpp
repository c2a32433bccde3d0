/*
 * Turns a fetched log page into a sorted list and extracts the month and day from an entry's date
 * text. setAllData parses the entries into a local list, sorts it and then swaps it in; the page
 * numbers are set separately.
 */
#include "partner/data/PartnerLogInfoData.h"

#include "guild/data/GuildAnswerRead.h"

#include "core/ServerResponse.h"

#include <algorithm>
#include <charconv>

void PartnerLogInfoData::setAllData(const VariantMap& map)
{
    std::vector<Data> entries;
    for (const auto& [key, value] : map)
        if (value.isMap())
            entries.push_back(setData(ServerResponse::getMap(value)));
    // Stable, so entries with equal ids keep the order in which the map gave them.
    std::stable_sort(entries.begin(), entries.end(), &viewSort);
    m_data = std::move(entries);
}

PartnerLogInfoData::Data PartnerLogInfoData::setData(const VariantMap& map)
{
    Data data;
    data.u_id = guildWord(map, "u_id");
    data.text = ServerResponse::getString(map, "text", "");
    data.regist_date = ServerResponse::getString(map, "regist_date", "");
    return data;
}

std::optional<std::pair<int, int>> PartnerLogInfoData::monthDay(const std::string& registDate)
{
    const std::string date = registDate.substr(0, registDate.find(' '));
    int parts[3] {};
    std::size_t at = 0;
    for (int i = 0; i < 3; ++i) {
        // The first two parts end at a dash, the third at the end of the text. "2024-05-07
        // 12:00:00" is cut to "2024-05-07" and gives 5 and 7. An empty part, as in "2024--07",
        // gives no result.
        const std::size_t end = i < 2 ? date.find('-', at) : date.size();
        if (end == std::string::npos || end == at)
            return std::nullopt;
        // The number must fill its whole part, so "5a" is refused.
        const auto [stop, error] = std::from_chars(date.data() + at, date.data() + end, parts[i]);
        if (error != std::errc() || stop != date.data() + end)
            return std::nullopt;
        at = end + 1;
    }
    return std::make_pair(parts[1], parts[2]);
}
