// The weekly ranking's two requests against the stand-in server: the lists
// in place order with the unplaced rows behind, the rows around the own
// place, the hall of fame by points, the access event once a period, the
// reward brackets by first place; hostile answers give defaults, never a
// crash or a bracket without places.

#include "battle/requests/BattleRequestsServerEnv.h"

#include "event/data/WeekRanking.h"
#include "event/requests/WeekRankingRewardController.h"
#include "event/requests/WeekRankingTopListController.h"

#include "device/CallRecorder.h"

#include <ctime>
#include <string>
#include <vector>

using namespace battle_requests_test;

namespace {

std::vector<std::uint32_t> places(const std::vector<UserWeekRankingData>& rows)
{
    std::vector<std::uint32_t> out;
    for (const UserWeekRankingData& row : rows)
        out.push_back(row.rank);
    return out;
}

class WeekRankingServerTest : public BattleRequestsServerEnv {
protected:
    // Runs the request, which stays on the scene (as on its screen) for the
    // test to read; true when it finished (not with an error).
    template <class Request> bool run(Request* request)
    {
        bool finished = false;
        request->setOnFinishedUpdate([&] { finished = true; });
        scene()->addChild(request);
        request->connect();
        waitFor([&] { return finished || engine::Director::getInstance()->getSceneStackDepth() > 1; });
        if (!finished)
            engine::Director::getInstance()->popToRootScene();
        return finished;
    }
    void answerWith(const char* path, const std::string& answer)
    {
        addFault(std::string(R"({"path":")") + path + R"(","fault":"answer","answer":)" + answer + "}");
    }
};

TEST_F(WeekRankingServerTest, TheRankingListsComeInPlaceOrderAndTheAccessEventOncePerPeriod)
{
    device::CallRecorder::getInstance()->clear();
    auto* ranking = WeekRankingTopListController::create();
    ASSERT_TRUE(run(ranking));
    EXPECT_EQ(places(ranking->getTopRankData()), (std::vector<std::uint32_t> { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0 }));
    EXPECT_EQ(places(ranking->getMyRankNearData()), (std::vector<std::uint32_t> { 14, 15, 16 }));
    EXPECT_TRUE(ranking->getMyRankNearData()[1].isOwn());
    EXPECT_EQ(places(ranking->getFriendRankData()), (std::vector<std::uint32_t> { 4, 0 }));
    EXPECT_EQ(ranking->getPantheonData().front().score, 150u);
    EXPECT_EQ(places(ranking->getPantheonRankingData()), (std::vector<std::uint32_t> { 1, 2 }));
    EXPECT_NE(ranking->getRankingThemeData().detail.find('\n'), std::string::npos);
    const std::int32_t limit = ranking->getRankingThemeData().limit;
    EXPECT_EQ(WeekRanking::getWeekRankingAccessData(), limit);
    EXPECT_EQ(WeekRanking::getWeekRankingCautionData().first, "報酬について");
    EXPECT_EQ(device::CallRecorder::getInstance()->count("trackEvent"), 1u);

    // The same week again: no event; the next week: one more.
    ASSERT_TRUE(run(WeekRankingTopListController::create()));
    EXPECT_EQ(device::CallRecorder::getInstance()->count("trackEvent"), 1u);
    control("POST", "settings", R"({"time_offset": 604800})");
    auto* nextWeek = WeekRankingTopListController::create();
    ASSERT_TRUE(run(nextWeek));
    EXPECT_EQ(nextWeek->getRankingThemeData().limit, limit + 604800);
    EXPECT_EQ(device::CallRecorder::getInstance()->count("trackEvent"), 2u);
}

TEST_F(WeekRankingServerTest, RankingAnswersOfEveryShapeGiveOrderedOrEmptyLists)
{
    const struct {
        const char* answer;
        std::vector<std::uint32_t> top;
        std::vector<std::uint32_t> near;
    } cases[] = {
        { R"({"code":1,"top_data":{"a":{"rank":3},"b":{"rank":0},"c":{"rank":1},"d":{"rank":2}}})", { 1, 2, 3, 0 }, {} },
        { R"({"code":1,"my_rank_data":{"rank":0},"my_rank_near_data_list":{"prev_data":{"0":{"rank":4}},"next_data":{"0":{"rank":6}}}})",
            {}, { 4, 6, 0 } },
        { R"({"code":1,"my_rank_data":{"rank":5}})", {}, {} },
        { R"({"code":1,"theme_data":"x","top_data":[1,2],"friend_data":{"0":7,"1":{"rank":"many"}},"my_rank_near_data_list":{"prev_data":[{"rank":1}]},"user_pantheon":"none","caution_data":5})",
            {}, { 0 } },
        // A negative place is no place; one beyond 32 bits reads as the largest.
        { R"({"code":1,"top_data":{"0":{"rank":-5,"score":-1,"avatar_id":"x","appear_data":[]},"1":{"rank":4294967296}}})",
            { 2147483647, 0 }, {} },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.answer);
        answerWith(WeekRankingTopListController::kPath, test.answer);
        auto* ranking = WeekRankingTopListController::create();
        ASSERT_TRUE(run(ranking));
        EXPECT_EQ(places(ranking->getTopRankData()), test.top);
        EXPECT_EQ(places(ranking->getMyRankNearData()), test.near);
        EXPECT_EQ(WeekRanking::getWeekRankingCautionData().first, "");
    }
    answerWith(WeekRankingTopListController::kPath, R"({"code":4242})");
    EXPECT_FALSE(run(WeekRankingTopListController::create()));
}

TEST_F(WeekRankingServerTest, RewardBracketsComeByFirstPlaceWithTheirRewardsInKeyOrder)
{
    auto* rewards = WeekRankingRewardController::create();
    ASSERT_TRUE(run(rewards));
    const auto list = rewards->getRankingWeekRewardList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].rankFrom, 1u);
    EXPECT_EQ(list[0].rankTo, 10u);
    EXPECT_EQ(list[1].rankFrom, 11u);
    EXPECT_EQ(list[2].rankTo, 100u);
    ASSERT_EQ(list[0].rewards.size(), 2u);
    EXPECT_EQ(list[0].rewards[0].reward_num, 30u);
    EXPECT_EQ(rewards->getRankingPantheonReward().rewards.at(0).reward_num, 100u);

    const struct {
        const char* answer;
        std::size_t brackets;
        std::vector<std::uint32_t> firstRewards;
    } cases[] = {
        { R"({"code":1,"reward_data":{"1_10":{"2":{"reward_num":2},"0":{"reward_num":0},"1":{"reward_num":1}}}})", 1,
            { 0, 1, 2 } },
        // Keys that name no places, or places the wrong way round, are left out.
        { R"({"code":1,"reward_data":{"5":{"0":{}},"x_y":{},"0_10":{},"10_5":{},"1_":{},"3_4":{"0":7,"z":{"reward_num":1}}}})", 1,
            {} },
        // Reward numbers are kept in 8 bits: 256 and 0 are one.
        { R"({"code":1,"reward_data":{"1_1":{"256":{"reward_num":9},"0":{"reward_num":9}}}})", 1, { 9 } },
        { R"({"code":1,"reward_data":"none"})", 0, {} },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.answer);
        answerWith(WeekRankingRewardController::kPath, test.answer);
        auto* hostile = WeekRankingRewardController::create();
        ASSERT_TRUE(run(hostile));
        const auto brackets = hostile->getRankingWeekRewardList();
        ASSERT_EQ(brackets.size(), test.brackets);
        std::vector<std::uint32_t> counts;
        if (!brackets.empty())
            for (const RewardModel& reward : brackets.front().rewards)
                counts.push_back(reward.reward_num);
        EXPECT_EQ(counts, test.firstRewards);
    }
}

} // namespace
