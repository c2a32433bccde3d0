#include "event/data/UserWeekRankingData.h"

#include "avatar/data/AvatarAppearance.h"

#include "core/ServerResponse.h"
#include "core/Str.h"
#include "data/UserData.h"

#include <algorithm>
#include <iterator>

namespace {

std::uint32_t unsignedVal(const VariantMap& map, const char* key)
{
    const std::int32_t value = ServerResponse::getIVal(map, key, 0);
    return value < 0 ? 0 : static_cast<std::uint32_t>(value);
}

} // namespace

UserWeekRankingData UserWeekRankingData::fromMap(const VariantMap& map)
{
    UserWeekRankingData row;
    row.rank = unsignedVal(map, "rank");
    row.score = unsignedVal(map, "score");
    row.nowScore = unsignedVal(map, "now_score");
    row.avatarId = ServerResponse::getIVal(map, "avatar_id", 0);
    row.ownId = ServerResponse::getIVal(map, "own_id", 0);
    row.name = ServerResponse::getString(map, "name", "");
    row.appearance = AvatarAppearance::setData(ServerResponse::getMap(map, "appear_data"));
    return row;
}

bool UserWeekRankingData::isOwn() const
{
    return avatarId != 0 && static_cast<std::uint32_t>(avatarId) == UserData::getInstance()->getAvatarId();
}

RankingThemeData RankingThemeData::fromMap(const VariantMap& map)
{
    RankingThemeData theme;
    theme.title = ServerResponse::getString(map, "title", "");
    theme.detailTitle = ServerResponse::getString(map, "detail_title", "");
    theme.detail = WeekRankingListOperation::lineBreaks(ServerResponse::getString(map, "detail", ""));
    theme.limit = ServerResponse::getIVal(map, "limit", 0);
    theme.startDate = ServerResponse::getIVal(map, "start_date", 0);
    theme.endDate = ServerResponse::getIVal(map, "end_date", 0);
    return theme;
}

bool WeekRankingListOperation::sortRankingAsc(const RankingRewardModel& a, const RankingRewardModel& b)
{
    return a.rankFrom < b.rankFrom;
}

bool WeekRankingListOperation::sortUserRankingAsc(const UserWeekRankingData& a, const UserWeekRankingData& b)
{
    return a.rank < b.rank;
}

bool WeekRankingListOperation::sortUserRankingScoreDesc(const UserWeekRankingData& a, const UserWeekRankingData& b)
{
    return a.score > b.score;
}

std::vector<UserWeekRankingData> WeekRankingListOperation::getZeroRankExclusionData(
    const std::vector<UserWeekRankingData>& list)
{
    std::vector<UserWeekRankingData> out;
    out.reserve(list.size());
    std::copy_if(list.begin(), list.end(), std::back_inserter(out), [](const auto& row) { return row.rank != 0; });
    std::copy_if(list.begin(), list.end(), std::back_inserter(out), [](const auto& row) { return row.rank == 0; });
    return out;
}

void WeekRankingListOperation::appendRows(const VariantMap& holder, const char* key, std::vector<UserWeekRankingData>& out)
{
    const VariantMap* rows = ServerResponse::findMap(holder, key);
    if (!rows)
        return;
    for (const auto& [name, row] : *rows) {
        (void)name;
        if (row.isMap())
            out.push_back(UserWeekRankingData::fromMap(row.getMap()));
    }
}

std::string WeekRankingListOperation::lineBreaks(std::string text)
{
    return Str::withLineBreaks(text);
}
