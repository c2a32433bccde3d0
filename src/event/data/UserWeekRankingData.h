#pragma once

// The records of the weekly ranking: one player's row of any ranking list,
// one reward bracket (the hall-of-fame reward when its first place is 0)
// and the theme of the week, each read from its answer map with defaults
// for missing keys. Also the list operations the screens share: the three
// orders and the move of unplaced rows behind the placed ones.
//
// Threads: any (plain records).

#include "avatar/data/AvatarAppearanceData.h"
#include "reward/data/RewardModel.h"

#include "core/Variant.h"

#include <cstdint>
#include <string>
#include <vector>

struct UserWeekRankingData {
    std::uint32_t rank { 0 };
    std::uint32_t score { 0 };
    std::uint32_t nowScore { 0 };
    std::int32_t avatarId { 0 };
    std::int32_t ownId { 0 };
    std::string name;
    AvatarAppearanceData appearance;

    static UserWeekRankingData fromMap(const VariantMap& map);
    // Whether the row is the current avatar's.
    bool isOwn() const;
};

struct RankingRewardModel {
    std::vector<RewardModel> rewards;
    std::uint32_t rankFrom { 0 };
    std::uint32_t rankTo { 0 };
};

struct RankingThemeData {
    std::string title;
    std::string detailTitle;
    std::string detail;
    std::int32_t limit { 0 };
    std::int32_t startDate { 0 };
    std::int32_t endDate { 0 };

    static RankingThemeData fromMap(const VariantMap& map);
};

class WeekRankingListOperation final {
public:
    static bool sortRankingAsc(const RankingRewardModel& a, const RankingRewardModel& b);
    static bool sortUserRankingAsc(const UserWeekRankingData& a, const UserWeekRankingData& b);
    static bool sortUserRankingScoreDesc(const UserWeekRankingData& a, const UserWeekRankingData& b);
    // The placed rows in their order, then the rows of place 0 in theirs.
    static std::vector<UserWeekRankingData> getZeroRankExclusionData(const std::vector<UserWeekRankingData>& list);
    // One record per map value of the answer's member (its keys carry no
    // meaning), appended; nothing for a member that is no map.
    static void appendRows(const VariantMap& holder, const char* key, std::vector<UserWeekRankingData>& out);
    // "\n" written as backslash and n becomes a line break.
    static std::string lineBreaks(std::string text);

private:
    WeekRankingListOperation() = delete;
};
