#include "event/data/WeekRankingResultModel.h"

#include "core/ServerResponse.h"
#include "data/FileAsync.h"

bool WeekRankingResultModel::writeWeekRankingResultData(const VariantMap& map)
{
    return FileAsync::getInstance()->writeValueMap(kResultFile, map, true);
}

bool WeekRankingResultModel::writeWeekRankingPantheonResultData(const VariantMap& map)
{
    return FileAsync::getInstance()->writeValueMap(kPantheonFile, map, true);
}

std::uint32_t WeekRankingResultModel::getWeekRankingResultRank()
{
    const VariantMap map = FileAsync::getInstance()->readValueMap(kResultFile, true);
    return static_cast<std::uint32_t>(ServerResponse::getIVal(map, "rank", 0));
}

bool WeekRankingResultModel::getWeekRankingPantheonResult()
{
    return !FileAsync::getInstance()->readValueMap(kPantheonFile, true).empty();
}

void WeekRankingResultModel::deleteWeekRankingResultData()
{
    FileAsync::getInstance()->dropFile(kResultFile, true);
}

void WeekRankingResultModel::deleteWeekRankingPantheonResultData()
{
    FileAsync::getInstance()->dropFile(kPantheonFile, true);
}
