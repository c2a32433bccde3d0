#include "event/data/WeekRanking.h"

#include "event/data/UserWeekRankingData.h"

#include "core/ServerResponse.h"
#include "data/FileAsync.h"

#include <charconv>

std::int64_t WeekRanking::getWeekRankingAccessData()
{
    FileAsync* files = FileAsync::getInstance();
    if (!files->fileExists(kAccessFile, true))
        return 0;
    const std::string text = ServerResponse::getString(files->readValueMap(kAccessFile, true), "access_time", "");
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

bool WeekRanking::writeWeekRankingAccessData(std::int32_t limit)
{
    return FileAsync::getInstance()->writeValueMap(kAccessFile, VariantMap { { "access_time", std::to_string(limit) } }, true);
}

bool WeekRanking::writeWeekRankingCautionData(const VariantMap& map)
{
    return FileAsync::getInstance()->writeValueMap(kCautionFile, map, true);
}

std::pair<std::string, std::string> WeekRanking::getWeekRankingCautionData()
{
    const VariantMap stored = FileAsync::getInstance()->readValueMap(kCautionFile, true);
    const VariantMap caution = ServerResponse::getMap(stored, "caution_data");
    return { ServerResponse::getString(caution, "reward_caution_title", ""),
        WeekRankingListOperation::lineBreaks(ServerResponse::getString(caution, "reward_caution_msg", "")) };
}
