// The partner battle's requests against the stand-in server: the pair's PP
// and the rankings, the reward tables with the states, and the receipt,
// which grants once: resent after a lost answer it is refused and the
// ledger and the stored states agree. Hostile answers to the downloads and
// the receipt crash nothing and store nothing half-way.

#include "partner/PartnerServerTestEnv.h"

#include "partner/data/PartnerBattleData.h"
#include "partner/data/PartnerBattleRankingManager.h"
#include "partner/data/PartnerBattleRewardStates.h"
#include "partner/data/PartnerBattleStores.h"
#include "partner/requests/PartnerBattleConnects.h"

#include "core/ConnectBase.h"
#include "core/ServerResponse.h"
#include "data/Define.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"

#include <string>
#include <vector>

using namespace partnertest;

namespace {

// Downloads run to their end through finishes(), while a receipt goes through Receiver, whose
// callbacks note the outcome that receive() shortens to a string. The client's side is then read
// back from its stores and the server's side from granted(), so a disagreement between the two
// shows. The reward download has to come before a receipt, because it fills the reward table and
// the states that the checks start from. The stores keep their content between requests, which is
// what lets the tests see whether a lost or odd answer changed anything.
class Receiver final : public PartnerBattleConnect {
public:
    void onErrorUpdate(const std::int16_t& code) override { error = code; }
    void onFinishedUpdate() override { finished = true; }
    // Zero stands for no refusal: receive() keeps waiting while this is 0, finished is false and
    // no scene was pushed.
    std::int16_t error { 0 };
    bool finished { false };
};

class PartnerBattleConnectsServerTest : public PartnerServerTest {
protected:
    void SetUp() override
    {
        PartnerServerTest::SetUp();
        playAs(kPaired);
    }
    void TearDown() override
    {
        // The rankings sit in singletons that outlive a test; dropping them makes the sizes in the
        // next test come from its own download.
        PartnerBattleRankingManager::delInstance();
        PartnerBattlePrivateRanking::delInstance();
        PartnerBattleTopRanking::delInstance();
        PartnerServerTest::TearDown();
    }
    // Sends the receipt; "s" success, "e<code>" a refusal, "r" neither (the
    // common reaction took it).
    static std::string receive(const std::vector<std::uint32_t>& ids, std::uint8_t kind)
    {
        Receiver receiver;
        // Taken before the request starts, so that a scene pushed at any moment after it makes the
        // stack deeper than this. Read later, it could already include that scene and the wait
        // would miss it.
        const std::size_t depth = engine::Director::getInstance()->getSceneStackDepth();
        receiver.startReward(ids, kind);
        EXPECT_TRUE(waitFor([&] {
            return receiver.finished || receiver.error != 0 || engine::Director::getInstance()->getSceneStackDepth() > depth;
        }));
        step(2);
        // Success is looked at first, then the code, so "r" is left for the case where neither
        // callback came and the deeper scene stack ended the wait. A refusal with code 900 gives
        // "e900".
        if (receiver.finished)
            return "s";
        return receiver.error != 0 ? "e" + std::to_string(receiver.error) : "r";
    }
    static std::uint8_t pp() { return DefineUtil::getDefine().DEF_PARTNER_BATTLE_REWARD_PP; }
    static std::uint8_t state(std::uint32_t id)
    {
        // A new record is created on each call, so a state stored since the last check is seen and
        // no old copy is compared.
        const engine::RefPtr<UserPartnerBattleRewardData> states(UserPartnerBattleRewardData::create());
        return states->getRewardState(pp(), id);
    }
    static std::size_t granted()
    {
        // The server lists its grants under the avatar id as text. An avatar without a list counts
        // as 0, and entries from other sources add nothing.
        const VariantMap grants = ServerResponse::getMap(control("GET", "grants"), "grants");
        const auto avatar = grants.find("2002");
        std::size_t count = 0;
        if (avatar != grants.end() && avatar->second.isVector()) {
            for (const Variant& grant : avatar->second.getVector())
                count += ServerResponse::getString(ServerResponse::getMap(grant), "source", "") == "partner_battle";
        }
        return count;
    }
};

TEST_F(PartnerBattleConnectsServerTest, TheDownloadsFillThePairsPpTheRankingsTheTablesAndTheStates)
{
    ASSERT_TRUE(finishes(PartnerBattleDownloadConnect::create()));
    EXPECT_EQ(PartnerBattleData::readTotalPp(), 1500u);
    PartnerBattleRankingManager* manager = PartnerBattleRankingManager::getInstance();
    EXPECT_EQ(manager->getSize(DefineUtil::getDefine().DEF_PARTNER_BATTLE_RANKING_TOP), 5u);
    EXPECT_EQ(manager->getSize(DefineUtil::getDefine().DEF_PARTNER_BATTLE_RANKING_PRIVATE), 4u);

    ASSERT_TRUE(finishes(PartnerBattleRewardDownloadConnect::create()));
    const engine::RefPtr<PartnerBattleData> data(PartnerBattleData::create());
    EXPECT_EQ(data->getRewardCnt(pp()), 3u);
    // The second argument is a position that starts at 0, while state() below takes a reward id.
    EXPECT_EQ(data->getConditions(pp(), 0), "500PP以上を獲得");
    EXPECT_EQ(state(1), UserPartnerBattleRewardData::Receivable);
    EXPECT_EQ(state(3), UserPartnerBattleRewardData::NotAchieved);
}

TEST_F(PartnerBattleConnectsServerTest, AReceiptGrantsOnceAndItsResendAfterALostAnswerIsRefused)
{
    ASSERT_TRUE(finishes(PartnerBattleRewardDownloadConnect::create()));
    // The fault loses the answer after the server has made the grant, which the e900 and the
    // single grant below bear out.
    addFault(R"({"path":"partner/battle/reward.php","fault":"cut"})");
    // Either a refusal or the common reaction is accepted here; just a success would be wrong.
    EXPECT_NE(receive({ 1 }, pp()), "s") << "the answer was lost";
    EXPECT_EQ(state(1), UserPartnerBattleRewardData::Receivable) << "nothing stored from a lost answer";
    EXPECT_EQ(receive({ 1 }, pp()), "e900") << "the server granted it already";
    EXPECT_EQ(granted(), 1u);

    // A fresh download and the client agrees; the next reward lands once.
    ASSERT_TRUE(finishes(PartnerBattleRewardDownloadConnect::create()));
    // The server had counted reward 1 as received all along, so the download moves the client from
    // Receivable to Received without a second grant.
    EXPECT_EQ(state(1), UserPartnerBattleRewardData::Received);
    EXPECT_EQ(receive({ 2 }, pp()), "s");
    EXPECT_EQ(state(2), UserPartnerBattleRewardData::Received);
    const engine::RefPtr<UserPartnerBattleRewardResultData> result(UserPartnerBattleRewardResultData::create());
    // One entry, although two rewards were granted in this test: the result holds what the last
    // receipt brought. The assertion also guards the index 0 read next.
    ASSERT_EQ(result->getRewardData().size(), 1u);
    EXPECT_EQ(result->getRewardData()[0].reward_num, 1000u);
    const std::size_t sent = httpLog(PartnerBattleConnect::kPath).size();
    // Reward 1, its resend and reward 2 make three posts. The last one is found by sent - 1, so
    // further posts before it would not matter, and the assertion keeps that unsigned subtraction
    // from wrapping at 0.
    ASSERT_GE(sent, 3u);
    EXPECT_EQ(ServerResponse::getString(postedParams(PartnerBattleConnect::kPath, sent - 1), "get_id_data", ""), "2");
    EXPECT_EQ(ServerResponse::getString(postedParams(PartnerBattleConnect::kPath, sent - 1), "reward_kind", ""),
        std::to_string(pp()));
    EXPECT_EQ(granted(), 2u);
}

TEST_F(PartnerBattleConnectsServerTest, HostileAnswersCrashNothingAndStoreNothingHalfWay)
{
    // Both stores are filled with good answers first, so the counts 3 and 5 below can show a loss.
    ASSERT_TRUE(finishes(PartnerBattleDownloadConnect::create()));
    ASSERT_TRUE(finishes(PartnerBattleRewardDownloadConnect::create()));
    const char* const answers[] {
        R"({"code":1})",
        R"({"code":1,"partner_battle_data":7,"private_ranking_data":"x","top_ranking_data":[1,2]})",
        R"({"code":1,"partner_battle_data":{"total_pp":-5},"private_ranking_data":{"1":3,"-2":{},"x":{"rank":"y"}}})",
        R"({"code":1,"user_partner_battle_reward_data":[],"reward_data":"none"})",
        R"({"code":4321})",
    };
    // Each answer goes to all three requests in turn, so a section also meets requests that do not
    // read it. The stores are not refilled between rounds, and damage from one answer would still
    // show in the next.
    for (const char* answer : answers) {
        scriptAnswer(PartnerBattleDownloadConnect::kPath, answer);
        // The result is ignored because code 4321 may end differently from code 1; what counts is
        // the stores afterwards.
        finishes(PartnerBattleDownloadConnect::create());
        scriptAnswer(PartnerBattleRewardDownloadConnect::kPath, answer);
        finishes(PartnerBattleRewardDownloadConnect::create());
        scriptAnswer(PartnerBattleConnect::kPath, answer);
        // The outcome string is dropped, yet receive() still fails the test if the receipt never
        // comes to an end.
        receive({ 1 }, pp());
        const engine::RefPtr<PartnerBattleData> data(PartnerBattleData::create());
        ASSERT_TRUE(data) << answer;
        EXPECT_EQ(data->getRewardCnt(pp()), 3u) << "a table the answer lacks stays: " << answer;
        EXPECT_EQ(PartnerBattleRankingManager::getInstance()->getSize(DefineUtil::getDefine().DEF_PARTNER_BATTLE_RANKING_TOP), 5u)
            << answer;
    }
}

} // namespace
