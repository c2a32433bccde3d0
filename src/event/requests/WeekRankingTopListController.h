#pragma once

// The weekly ranking screen's request ("week_ranking/get_ranking_top_data.php",
// the common flags only): the week's theme, the own record and the five
// lists (top, friends, the players around the own place, the hall-of-fame
// candidates and the last hall of fame). The first answer of each period
// sends the "week_ranking_access" event once; the answer's "caution_data"
// is stored for the reward screen. The getters answer copies.
//
// Threads: main thread only.

#include "event/data/UserWeekRankingData.h"

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "event/data/EventAnswerFields.h"

#include <array>

#include <vector>

class WeekRankingTopListController final : public ConnectBase {
public:
    static constexpr const char* kPath = "week_ranking/get_ranking_top_data.php";
    // Without the notice the reward screen shows none.
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields {
        AnswerFieldRegistry::Field(EventAnswerFields::kCaution).by(EventAnswerFields::kWeekRankingCaution).orEmpty() };

    static WeekRankingTopListController* create();
    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;

    RankingThemeData getRankingThemeData() const { return m_theme; }
    void setRankingThemeData(const RankingThemeData& theme) { m_theme = theme; }
    UserWeekRankingData getMyRankData() const { return m_myRank; }
    void setMyRankData(const UserWeekRankingData& row) { m_myRank = row; }
    std::vector<UserWeekRankingData> getTopRankData() const { return m_top; }
    void setTopRankData(const std::vector<UserWeekRankingData>& rows) { m_top = rows; }
    std::vector<UserWeekRankingData> getFriendRankData() const { return m_friends; }
    void setFriendRankData(const std::vector<UserWeekRankingData>& rows) { m_friends = rows; }
    std::vector<UserWeekRankingData> getMyRankNearData() const { return m_near; }
    void setMyRankNearData(const std::vector<UserWeekRankingData>& rows) { m_near = rows; }
    std::vector<UserWeekRankingData> getPantheonData() const { return m_pantheon; }
    void setPantheonData(const std::vector<UserWeekRankingData>& rows) { m_pantheon = rows; }
    std::vector<UserWeekRankingData> getPantheonRankingData() const { return m_pantheonRanking; }
    void setPantheonRankingData(const std::vector<UserWeekRankingData>& rows) { m_pantheonRanking = rows; }

protected:
    const char* getDumpKind() const override { return "WeekRankingTopListController"; }

private:
    WeekRankingTopListController() = default;

    RankingThemeData m_theme;
    UserWeekRankingData m_myRank;
    std::vector<UserWeekRankingData> m_top;
    std::vector<UserWeekRankingData> m_friends;
    std::vector<UserWeekRankingData> m_near;
    std::vector<UserWeekRankingData> m_pantheon;
    std::vector<UserWeekRankingData> m_pantheonRanking;
};
