/*
 * Unpacks the ranking answer into the members that the getters copy out. Each list is collected in
 * a local, sorted and then assigned, so a further answer replaces the old rows instead of adding
 * to them. The wait layer is removed last, when all members and the stored notice are up to date.
 */
#include "event/requests/WeekRankingTopListController.h"

#include "event/data/WeekRanking.h"

#include "core/ServerResponse.h"
#include "data/TapjoyLib.h"
#include "data/UserData.h"

#include "engine/RefPtr.h"

#include <algorithm>

namespace {

using Rows = std::vector<UserWeekRankingData>;

// Placed rows by place, the unplaced behind them.
Rows byPlace(Rows rows)
{
    std::sort(rows.begin(), rows.end(), &WeekRankingListOperation::sortUserRankingAsc);
    return WeekRankingListOperation::getZeroRankExclusionData(rows);
}

} // namespace

WeekRankingTopListController* WeekRankingTopListController::create()
{
    auto* request = new WeekRankingTopListController();
    return engine::autoreleaseIfInitialised(request, request->init());
}

bool WeekRankingTopListController::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    m_top.clear();
    m_friends.clear();
    m_near.clear();
    return true;
}

void WeekRankingTopListController::onConnectSuccess(VariantMap& answer)
{
    m_theme = RankingThemeData::fromMap(ServerResponse::getMap(answer, "theme_data"));
    // The period's limit serves as its mark. It is stored along with sending the event, so later
    // answers with the same limit skip both steps.
    if (WeekRanking::getWeekRankingAccessData() != m_theme.limit) {
        WeekRanking::writeWeekRankingAccessData(m_theme.limit);
        TapjoyLib::weekRankingAccessCustomEvent();
    }
    m_myRank = UserWeekRankingData::fromMap(ServerResponse::getMap(answer, "my_rank_data"));

    Rows top;
    WeekRankingListOperation::appendRows(answer, "top_data", top);
    m_top = byPlace(std::move(top));
    Rows friends;
    WeekRankingListOperation::appendRows(answer, "friend_data", friends);
    m_friends = byPlace(std::move(friends));

    Rows near;
    // Without this map the list stays empty; not even the own row is put in.
    if (const VariantMap* around = ServerResponse::findMap(answer, "my_rank_near_data_list")) {
        Rows before;
        Rows after;
        WeekRankingListOperation::appendRows(*around, "prev_data", before);
        WeekRankingListOperation::appendRows(*around, "next_data", after);
        // Each half is sorted by itself and the own row is set between them, so its position comes
        // from the answer's split and not from a comparison: places 4, 5, then own 6, then 7, 8.
        std::sort(before.begin(), before.end(), &WeekRankingListOperation::sortUserRankingAsc);
        std::sort(after.begin(), after.end(), &WeekRankingListOperation::sortUserRankingAsc);
        near = std::move(before);
        near.push_back(m_myRank);
        near.insert(near.end(), after.begin(), after.end());
    }
    // Runs over the joined list, so the own row passes through the zero-rank handling as well.
    m_near = WeekRankingListOperation::getZeroRankExclusionData(near);

    Rows pantheon;
    WeekRankingListOperation::appendRows(answer, "user_pantheon", pantheon);
    // The candidates are ordered by score, highest first, unlike the other lists, which go by
    // place.
    std::sort(pantheon.begin(), pantheon.end(), &WeekRankingListOperation::sortUserRankingScoreDesc);
    m_pantheon = std::move(pantheon);
    Rows pantheonRanking;
    WeekRankingListOperation::appendRows(answer, "user_pantheon_ranking", pantheonRanking);
    std::sort(pantheonRanking.begin(), pantheonRanking.end(), &WeekRankingListOperation::sortUserRankingAsc);
    m_pantheonRanking = std::move(pantheonRanking);

    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
    removeWaitLayer();
}
