// The scout's requests against the stand-in server, the pair's two members
// taking turns on the one server: both see one scout, B's investment shows
// in A's totals, an investment resent after a cut spends once, A's
// investment reaching the goal departs the scout, B's stale one then gets the
// goal-reached callback, and B views his result; each answer writes the
// player's own guardians only where it carries them, and a key it lacks
// reads false or 0; hostile answers read as empty records.

#include "partner/PartnerServerTestEnv.h"

#include "partner/data/PartnerScoutData.h"
#include "partner/data/UserPartner.h"
#include "partner/requests/PartnerScoutConnects.h"

#include "core/ServerResponse.h"
#include "data/Database.h"
#include "ui/PopupError.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "support/ReconnectYes.h"
#include "support/WorldTables.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr partnertest::Player kA = partnertest::kPaired; // the request member
constexpr partnertest::Player kB = partnertest::kPartnerOfPaired; // the invite member

class ResultLook final : public PartnerScoutConnect {
public:
    void onErrorUpdate(std::int16_t code) override { seen += "e" + std::to_string(code); }
    void onFinishedUpdate() override { seen += "s"; }
    std::string seen;
};

class PartnerScoutConnectsServerTest : public partnertest::PartnerResendServerTest {
protected:
    // The request run to its end as the shared runner does, "g" the goal-reached callback.
    std::string run(ConnectBase* request)
    {
        return runResending(request, [](ConnectBase* sent, std::string& seen) {
            if (auto* investment = dynamic_cast<PartnerScoutInvestmentConnect*>(sent))
                investment->setOnGoalReached([&seen] { seen += "g"; });
        });
    }
    std::string download() { return run(PartnerScoutDownloadConnect::create()); }
    std::string invest(std::uint32_t amount)
    {
        PartnerScoutInvestmentConnect* request = PartnerScoutInvestmentConnect::create();
        request->setInvestment(amount);
        request->setLogNum(PartnerScoutLogsData::getInstance()->getCnt());
        return run(request);
    }
    static PartnerScoutData::Data scout() { return PartnerScoutData::getInstance()->getData(); }
};

TEST_F(PartnerScoutConnectsServerTest, BothMembersInvestAndTheSecondDepartsTheScoutSpendingOnce)
{
    playAs(kB);
    ASSERT_EQ(download(), "s");
    EXPECT_FALSE(PartnerScoutGuardianData::getInstance()->isRequestMember());
    EXPECT_EQ(scout().investment_max, 100);
    addFault(R"({"path":"partner/entry/scout_investment.php","fault":"cut"})");
    {
        const support::ReconnectYes yes;
        ASSERT_TRUE(invest(30).ends_with("s"));
        EXPECT_EQ(yes.shown(), 1) << "the player was asked once";
    }
    std::vector<std::string> results;
    for (const VariantMap& entry : httpLog(PartnerScoutInvestmentConnect::kPath))
        results.push_back(ServerResponse::getString(entry, "result", ""));
    EXPECT_EQ(results, (std::vector<std::string> { "cut", "answered" })) << "resent once after the cut";
    EXPECT_EQ(scout().invite_investment, 30);
    EXPECT_EQ(UserPartner::getInstance()->getData().now_pc, 770u) << "800 less 30, once";
    EXPECT_EQ(ServerResponse::getString(postedParams(PartnerScoutInvestmentConnect::kPath, 1), "investment_before", ""), "0");

    playAs(kA);
    ASSERT_EQ(download(), "s");
    EXPECT_TRUE(PartnerScoutGuardianData::getInstance()->isRequestMember());
    EXPECT_EQ(scout().invite_investment, 30) << "B's investment in A's totals";
    EXPECT_EQ(PartnerScoutData::getInstance()->getGoalInvestment(), 70);
    ASSERT_EQ(invest(70), "s");
    EXPECT_TRUE(PartnerScoutData::getInstance()->getResultFlg());
    EXPECT_EQ(PartnerScoutLogsData::getInstance()->getCooperationFlg(), 1);
    EXPECT_EQ(scout().request_investment, 0) << "the next scout";
    ASSERT_EQ(run(PartnerScoutGuardianUpdateConnect::create()), "s");
    EXPECT_EQ(PartnerScoutNpcData::getInstance()->getJudgeData().scout_rate, 0);

    // B still holds the departed scout: his investment finds the goal reached.
    playAs(kB);
    PartnerScoutData::getInstance()->setData(VariantMap { { "invite_investment", 30 }, { "investment_max", 100 } });
    PartnerScoutLogsData::getInstance()->setCnt(0);
    EXPECT_EQ(invest(10), "g");
    ASSERT_EQ(download(), "s");
    EXPECT_EQ(PartnerScoutLogsData::getInstance()->getCnt(), 1u);
    ResultLook look;
    look.startResultLook();
    ASSERT_TRUE(waitFor([&] { return !look.seen.empty(); }));
    EXPECT_EQ(look.seen, "s");
    EXPECT_TRUE(PartnerScoutData::getInstance()->getResultFlg());
    EXPECT_EQ(PartnerScoutLogsData::getInstance()->getCnt(), 0u);
    EXPECT_EQ(PartnerScoutLogsData::getInstance()->getData().change_motivation_id_data, (std::vector<std::uint8_t> { 1, 0, 0 }));
    look.seen.clear();
    look.startResultSkip();
    ASSERT_TRUE(waitFor([&] { return !look.seen.empty(); }));
    EXPECT_EQ(look.seen, "s");
}

TEST_F(PartnerScoutConnectsServerTest, AnswersWriteTheOwnGuardiansTheyCarryAndReadMissingKeysAsNone)
{
    playAs(kA);
    Database* database = Database::getInstance();
    ASSERT_TRUE(database->execQuery(support::worldTableSql("user_guardian")));
    const auto ownGuardians = [database] {
        std::vector<std::int32_t> uids;
        for (const VariantMap& row : database->selectQuery("select u_id from user_guardian order by u_id"))
            uids.push_back(ServerResponse::getIVal(row, "u_id", 0));
        return uids;
    };
    // The player's side of the placed guardians is his own list too; the partner's is not.
    scriptAnswer(PartnerScoutGuardianUpdateConnect::kPath, R"({"code":1,"partner_scout_guardian_data":{
        "request_own_id":1002,"request_avatar_id":2002,"request_guardian_data":{"0":{"u_id":501,"guardian_id":7}},
        "invite_own_id":1003,"invite_avatar_id":3003,"invite_guardian_data":{"0":{"u_id":601,"guardian_id":8}}}})");
    ASSERT_EQ(run(PartnerScoutGuardianUpdateConnect::create()), "s");
    EXPECT_EQ(ownGuardians(), std::vector<std::int32_t> { 501 });

    // An investment answer without "user_guardian" leaves the list as it is; one with it writes it.
    scriptAnswer(PartnerScoutInvestmentConnect::kPath, R"({"code":1})");
    ASSERT_EQ(invest(1), "s");
    EXPECT_EQ(ownGuardians(), std::vector<std::int32_t> { 501 });
    EXPECT_FALSE(PartnerScoutData::getInstance()->getResultFlg());
    scriptAnswer(PartnerScoutInvestmentConnect::kPath, R"({"code":1,"user_guardian":{"0":{"u_id":502,"guardian_id":7}}})");
    ASSERT_EQ(invest(1), "s");
    EXPECT_EQ(ownGuardians(), (std::vector<std::int32_t> { 501, 502 }));

    // The result answers without their keys: no result, no logs left.
    PartnerScoutData::getInstance()->setResultFlg(true);
    PartnerScoutLogsData::getInstance()->setCnt(5);
    ResultLook look;
    scriptAnswer(PartnerScoutConnect::kLookPath, R"({"code":1})");
    look.startResultLook();
    ASSERT_TRUE(waitFor([&] { return !look.seen.empty(); }));
    EXPECT_EQ(look.seen, "s");
    EXPECT_FALSE(PartnerScoutData::getInstance()->getResultFlg());
    EXPECT_EQ(PartnerScoutLogsData::getInstance()->getCnt(), 0u);
    PartnerScoutLogsData::getInstance()->setCnt(5);
    look.seen.clear();
    scriptAnswer(PartnerScoutConnect::kSkipPath, R"({"code":1})");
    look.startResultSkip();
    ASSERT_TRUE(waitFor([&] { return !look.seen.empty(); }));
    EXPECT_EQ(look.seen, "s");
    EXPECT_EQ(PartnerScoutLogsData::getInstance()->getCnt(), 0u);
}

TEST_F(PartnerScoutConnectsServerTest, HostileAnswersReadAsEmptyRecords)
{
    playAs(kA);
    const char* const answers[] = {
        R"({"code":1})",
        R"({"code":1,"partner_scout_data":"x","partner_scout_guardian_data":7,"user_partner_scout_logs_cnt":"many","partner_npc_data":[],"partner_npc_judge_data":null})",
        R"({"code":1,"partner_scout_data":{"area_id":-1,"investment_max":1e30},"partner_scout_guardian_data":{"request_guardian_data":{"0":"x","5":{}}},"user_partner_scout_logs_cnt":-4})",
        R"({"code":1,"partner_npc_data":{"area":{"0":5},"scout":{"0":{"min":"x","max":-1}},"result":"q"}})",
    };
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        scriptAnswer(PartnerScoutDownloadConnect::kPath, answer);
        ASSERT_EQ(download(), "s");
        EXPECT_EQ(PartnerScoutLogsData::getInstance()->getCnt(), 0u);
        EXPECT_LE(PartnerScoutGuardianData::getInstance()->getRequestGuardianData().size(), 2u);
        PartnerScoutNpcData::getInstance()->getTopNpcText();
        EXPECT_EQ(PartnerScoutNpcData::getInstance()->getResultNpcText(), "");
    }
    // A code the client does not know is the shared popup.
    scriptAnswer(PartnerScoutInvestmentConnect::kPath, R"({"code":4242})");
    EXPECT_EQ(invest(1), "e");
    ResultLook look;
    scriptAnswer(PartnerScoutConnect::kSkipPath, R"({"code":4242})");
    look.startResultSkip();
    ASSERT_TRUE(waitFor([&] { return !look.seen.empty(); }));
    EXPECT_EQ(look.seen, "e4242");
}

} // namespace
