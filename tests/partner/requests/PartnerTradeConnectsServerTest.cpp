// The exchange's answer through its field list: the counters, the partner
// state and the reward land in that order; an answer without the counters
// or the state keeps them, one without a reward shows none.

#include "partner/PartnerServerTestEnv.h"

#include "partner/data/PartnerTradeData.h"
#include "partner/data/UserPartner.h"
#include "partner/requests/PartnerTradeConnects.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs the exchange request against a scripted server answer and checks what it leaves in the
// trade counters, the partner state and the reward. Each trade first scripts the answer, then runs
// a new request to its end, so the stores can be read as soon as it returns. The test sends three
// answers in a row without clearing anything between them, so each check depends on what the
// earlier answers left behind.
class PartnerTradeConnectsServerTest : public partnertest::PartnerServerTest {
protected:
    void TearDown() override
    {
        // The singleton outlives the fixture, so its counters and reward would otherwise carry
        // into the next test of the process.
        UserPartnerTrade::delInstance();
        PartnerServerTest::TearDown();
    }
    std::string trade(const char* answer)
    {
        scriptAnswer(PartnerTradeConnect::kPath, answer);
        return run(PartnerTradeConnect::create());
    }
};

TEST_F(PartnerTradeConnectsServerTest, TheAnswerWritesCountersStateAndRewardAndKeepsWhatItLacks)
{
    ASSERT_EQ(trade(R"({"code":1,"user_partner_trade_data":{"0":{"trade_kind":1,"id":5,"cnt":2,"present_cnt":1}},
        "user_partner":{"partner_id":7001,"now_pc":40},"reward_data":{"reward_id":3,"reward_num":1,"reward_name":"G"}})"),
        "s");
    EXPECT_EQ(UserPartnerTrade::getInstance()->getCnt(1, 5).cnt, 2);
    EXPECT_EQ(UserPartner::getInstance()->getData().now_pc, 40u);
    EXPECT_EQ(UserPartnerTrade::getInstance()->getRewardData().reward_name, "G");

    ASSERT_EQ(trade(R"({"code":1,"reward_data":{"reward_id":4,"reward_num":1,"reward_name":"H"}})"), "s");
    EXPECT_EQ(UserPartnerTrade::getInstance()->getCnt(1, 5).present_cnt, 1) << "the counters kept";
    EXPECT_EQ(UserPartner::getInstance()->getData().now_pc, 40u) << "the state kept";
    EXPECT_EQ(UserPartnerTrade::getInstance()->getRewardData().reward_name, "H");

    // Here the key is present but empty, so the count of 2 from the first answer drops to 0, where
    // the answer before, lacking the key, kept it.
    ASSERT_EQ(trade(R"({"code":1,"user_partner_trade_data":{}})"), "s");
    EXPECT_EQ(UserPartnerTrade::getInstance()->getCnt(1, 5).cnt, 0) << "an empty list is the whole of it";
    EXPECT_EQ(UserPartnerTrade::getInstance()->getRewardData().reward_name, "") << "no earlier reward shows";
}

} // namespace
