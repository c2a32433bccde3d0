#pragma once

// The weekly ranking reward screen's request ("week_ranking/get_reward_list.php",
// the common flags only): the hall-of-fame reward ("pantheon_reward") and
// the weekly brackets ("<first place>_<last place>"), each bracket's rewards
// by their keys' numbers, the brackets by first place.
//
// Threads: main thread only.

#include "event/data/UserWeekRankingData.h"

#include "core/ConnectBase.h"

#include <vector>

class WeekRankingRewardController final : public ConnectBase {
public:
    static constexpr const char* kPath = "week_ranking/get_reward_list.php";

    static WeekRankingRewardController* create();
    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;

    RankingRewardModel getRankingPantheonReward() const { return m_pantheonReward; }
    void setRankingPantheonReward(const RankingRewardModel& reward) { m_pantheonReward = reward; }
    std::vector<RankingRewardModel> getRankingWeekRewardList() const { return m_weekRewards; }
    void setRankingWeekRewardList(const std::vector<RankingRewardModel>& list) { m_weekRewards = list; }

protected:
    const char* getDumpKind() const override { return "WeekRankingRewardController"; }

private:
    WeekRankingRewardController() = default;

    RankingRewardModel m_pantheonReward;
    std::vector<RankingRewardModel> m_weekRewards;
};
