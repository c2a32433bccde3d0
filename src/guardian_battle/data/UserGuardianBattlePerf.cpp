/*
 * Keeps the player's battle record between the store and the screens. writeFile stores the map as
 * it came, and create reads it back and lets setData pick out the fields, so a change to one
 * object does not reach the store. Callers of create must expect null when there is no record.
 */
#include "guardian_battle/data/UserGuardianBattlePerf.h"

#include "core/ServerResponse.h"
#include "data/FileAsync.h"

#include <algorithm>

namespace {

// Limits a count to 0 through 65535 before narrowing: -1 becomes 0, and 70000 becomes 65535 where
// a bare cast would wrap to 4464.
std::uint16_t count(const VariantMap& map, const char* key)
{
    return static_cast<std::uint16_t>(std::clamp<std::int32_t>(ServerResponse::getIVal(map, key, 0), 0, UINT16_MAX));
}

} // namespace

UserGuardianBattlePerf* UserGuardianBattlePerf::create()
{
    FileAsync* files = FileAsync::getInstance();
    return create(files ? files->readValueMap(kFileName, false) : VariantMap {});
}

UserGuardianBattlePerf* UserGuardianBattlePerf::create(const VariantMap& map)
{
    if (map.empty())
        return nullptr;
    auto* perf = new UserGuardianBattlePerf();
    if (!perf->init()) {
        delete perf;
        return nullptr;
    }
    perf->setData(map);
    perf->autorelease();
    return perf;
}

bool UserGuardianBattlePerf::writeFile(const VariantMap& map)
{
    FileAsync* files = FileAsync::getInstance();
    return files && files->writeValueMap(kFileName, map, false);
}

void UserGuardianBattlePerf::setData(const VariantMap& map)
{
    const VariantMap caution = ServerResponse::getMap(map, "caution");
    m_cautionTitle = ServerResponse::getString(caution, "title", "");
    // Cleared first, so that calling setData again replaces the messages instead of adding to
    // them.
    m_cautionMsgs.clear();
    for (const auto& [key, value] : ServerResponse::getMap(caution, "msg_vec"))
        m_cautionMsgs.push_back(ServerResponse::getString(value, ""));
    m_limitStart = ServerResponse::getString(map, "limit_start", "");
    m_limitEnd = ServerResponse::getString(map, "limit_end", "");
    m_limitStartDetail = ServerResponse::getString(map, "limit_start_detail", "");
    m_limitEndDetail = ServerResponse::getString(map, "limit_end_detail", "");
    // The month keys fill the counts that getBattleCntWeek and getWinCntWeek return.
    m_battleCnt = count(map, "battle_cnt_month");
    m_winCnt = count(map, "win_cnt_month");
    m_loadTime = ServerResponse::getIVal(map, "load_time", 0);
    m_nextRewardNum = count(map, "next_reward_num");
}

bool UserGuardianBattlePerf::checkLoadTime() const { return checkLoadTime(std::time(nullptr)); }

bool UserGuardianBattlePerf::checkLoadTime(std::time_t now) const
{
    std::tm local {};
    localtime_r(&now, &local);
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    local.tm_isdst = 0;
    const std::time_t midnight = std::mktime(&local);
    // A load time equal to midnight counts as today, one second earlier does not. There is no
    // upper bound, so a time later than now passes too.
    return static_cast<std::time_t>(m_loadTime) >= midnight;
}
