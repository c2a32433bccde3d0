/*
 * Chooses the next news notice to show from two sources: the pending map in memory and the hidden
 * list on disk. setList fills both maps; deleteInfo then takes a notice out of the pending one for
 * this run, while writePickupData leaves the maps alone and records the notice in the file for the
 * day. getStartPickupInfoId reads that file on each call, so a newly hidden notice is skipped at
 * once.
 */
#include "login/lobby/InfoData.h"

#include "core/DateTime.h"
#include "core/ServerResponse.h"
#include "core/ServerTime.h"
#include "data/FileAsync.h"
#include "ui/WebViewInfoLayout.h"

#include <algorithm>
#include <charconv>
#include <string>

InfoData* InfoData::_instance = nullptr;

namespace {

std::string japanDay(std::int32_t t) { return DateTime::format("Ymd", t, DateTime::TimeDiff::Japan); }

// The whole text as an unsigned decimal number.
bool readUnsigned(const std::string& text, std::uint32_t& value)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Only a text used up to its end counts: "12" passes, while "", "-1", "12a" and numbers above
    // 4294967295 fail.
    return !text.empty() && ec == std::errc() && ptr == end;
}

} // namespace

InfoData* InfoData::getInstance()
{
    if (_instance == nullptr)
        _instance = new InfoData();
    return _instance;
}

void InfoData::delInstance()
{
    delete _instance;
    _instance = nullptr;
}

void InfoData::setList(const VariantMap& map)
{
    m_all.clear();
    m_pending.clear();
    m_firstFlg = true;
    for (const auto& [key, value] : ServerResponse::getMap(map, "pickup_id_data")) {
        std::uint32_t order = 0;
        // An order that is not a number cannot be placed: it is left out.
        if (!readUnsigned(key, order))
            continue;
        // Keys that give the same number, such as "1" and "01", share one entry and the later one
        // read wins.
        m_pending[order] = static_cast<std::uint32_t>(ServerResponse::getIVal(value, 0));
    }
    // The full copy stays whole while the pending map shrinks, because writePickupData needs it to
    // tell which hidden notices are still current.
    m_all = m_pending;
}

std::vector<std::uint32_t> InfoData::readPickupData()
{
    const VariantMap stored = FileAsync::getInstance()->readValueMap(kHiddenFile, true);
    std::vector<std::uint32_t> ids;
    if (stored.empty())
        return ids;
    const std::int32_t updated = ServerResponse::getIVal(stored, "update_time", 0);
    // The server clock on both sides: the day it was written on is the day
    // it is read against.
    if (japanDay(updated) != japanDay(ServerTime::getInstance()->getNow()))
        return ids;
    for (const auto& [key, value] : ServerResponse::getMap(stored, "info_id_data"))
        ids.push_back(static_cast<std::uint32_t>(ServerResponse::getIVal(value, 0)));
    return ids;
}

std::uint32_t InfoData::getStartPickupInfoId() const
{
    const std::vector<std::uint32_t> hidden = readPickupData();
    // The map runs in ascending order: with 1 → 40 and 2 → 41 pending and 40 hidden, the answer is
    // 41.
    for (const auto& [order, id] : m_pending) {
        if (std::find(hidden.begin(), hidden.end(), id) == hidden.end())
            return id;
    }
    return 0;
}

void InfoData::deleteInfo(std::uint32_t id)
{
    // A notice listed under two orders loses only the lower one, so it can still come up again.
    const auto found = std::find_if(m_pending.begin(), m_pending.end(), [id](const auto& e) { return e.second == id; });
    if (found != m_pending.end())
        m_pending.erase(found);
}

bool InfoData::writePickupData(std::uint32_t id) const
{
    // A list from another day reads as empty here, so the first notice hidden on a new day starts
    // a new list.
    const std::vector<std::uint32_t> hidden = readPickupData();
    std::vector<std::uint32_t> kept;
    // Notices that left the pick-ups are dropped, so the list stays small.
    for (const auto& [order, pickup] : m_all) {
        // With 40 and 99 hidden and 40 and 41 as pick-ups, hiding 41 keeps 40, drops 99 and stores
        // "0" → 40, "1" → 41.
        if (std::find(hidden.begin(), hidden.end(), pickup) != hidden.end()
            && std::find(kept.begin(), kept.end(), pickup) == kept.end())
            kept.push_back(pickup);
    }
    kept.push_back(id);
    VariantMap ids;
    for (std::size_t i = 0; i < kept.size(); ++i)
        ids[std::to_string(i)] = std::to_string(kept[i]);
    const VariantMap map { { "update_time", std::to_string(ServerTime::getInstance()->getNow()) },
        { "info_id_data", ids } };
    return FileAsync::getInstance()->writeValueMap(kHiddenFile, map, true);
}

void InfoData::installNewsSource()
{
    // Each function asks for the instance when it is called, so the source still works after
    // delInstance.
    WebViewInfoLayout::setNewsSource(WebViewInfoLayout::NewsSource {
        [] { return InfoData::getInstance()->getStartPickupInfoId(); },
        [](std::uint32_t id) { InfoData::getInstance()->deleteInfo(id); },
        [](std::uint32_t id) { InfoData::getInstance()->writePickupData(id); },
    });
}
