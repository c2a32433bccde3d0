// The guardian master and present requests against the stand-in server:
// what they send, what they keep, that nothing goes out without its inputs,
// that hostile answers fill nothing half-way, and that a present claimed
// again after a lost answer is refused and lands once.

#include "guardian/requests/GuardianServerFixture.h"

#include "guardian/data/BaseGuardian.h"
#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/UserGuardian.h"
#include "guardian/requests/GuardianBaseDownloadController.h"
#include "guardian/requests/GuardianBaseGetConnect.h"
#include "guardian/requests/GuardianPresentConnect.h"

#include "core/ServerResponse.h"
#include "data/Database.h"
#include "data/UserData.h"
#include "ui/PopupError.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Runs guardian master downloads and present claims to their end with the fixture's run() and
// reads the letters it returns: "s", "e" or "r", or an empty string when nothing was sent.
// Depending on the test, the outcome is then checked in the posted parameters or the server's log,
// in the request's getters, or in stored rows read through a newly created manager. User, database
// and reconnect hook come from the fixture's SetUp. Log entries add up over the requests of a
// test, so the sizes checked depend on the order of the runs.
class GuardianRequestsServerTest : public guardian_test::GuardianServerFixture { };

TEST_F(GuardianRequestsServerTest, theDownloadFillsTheCallersRecordAndSendsLevelZeroAsOne)
{
    const engine::RefPtr<BaseGuardian> record(BaseGuardian::create());
    GuardianBaseDownloadController* request = GuardianBaseDownloadController::create();
    request->setGuardianId(102);
    request->setLv(0);
    request->setBaseGuardian(record.get());
    EXPECT_EQ(run(request), "s");
    const VariantMap sent = postedParams(GuardianBaseDownloadController::kPath);
    EXPECT_EQ(ServerResponse::getIVal(sent, "guardian_id", 0), 102);
    // The fallback is 0, so a missing "lv" fails here just like a level sent unchanged as 0.
    EXPECT_EQ(ServerResponse::getIVal(sent, "lv", 0), 1);
    EXPECT_EQ(record->getGuardianId(), 102u);
    EXPECT_EQ(record->getLv(), 1);
    // 300 is the hit points at level 1; the level 4 check further down builds on it.
    EXPECT_EQ(record->getHp(), 300);

    // Without a record or a kind nothing goes out.
    GuardianBaseDownloadController* noRecord = GuardianBaseDownloadController::create();
    noRecord->setGuardianId(102);
    run(noRecord, false);
    GuardianBaseDownloadController* noKind = GuardianBaseDownloadController::create();
    noKind->setBaseGuardian(record.get());
    run(noKind, false);
    // The one entry is the first download. run(..., false) does not wait for an answer, so this
    // count is what proves that neither incomplete request was posted.
    EXPECT_EQ(httpLog(GuardianBaseDownloadController::kPath).size(), 1u);
    // An error keeps the record's values.
    GuardianBaseDownloadController* unknown = GuardianBaseDownloadController::create();
    unknown->setGuardianId(999);
    unknown->setLv(3);
    unknown->setBaseGuardian(record.get());
    EXPECT_EQ(run(unknown), "e");
    EXPECT_EQ(record->getGuardianId(), 102u);

    // A caller that lets its record go before the answer comes: the request
    // still fills a live record, which it hands out until it goes.
    const engine::RefPtr<GuardianBaseDownloadController> held(GuardianBaseDownloadController::create());
    held->setGuardianId(102);
    held->setLv(4);
    {
        // The inner block ends the caller's reference before the request is sent. After it, the
        // request itself has to keep the record alive.
        const engine::RefPtr<BaseGuardian> dropped(BaseGuardian::create());
        held->setBaseGuardian(dropped.get());
    }
    step(2);
    EXPECT_EQ(run(held.get()), "s");
    ASSERT_TRUE(held->getBaseGuardian());
    EXPECT_EQ(held->getBaseGuardian()->getGuardianId(), 102u);
    EXPECT_EQ(held->getBaseGuardian()->getLv(), 4);
    // Each level above the first adds 12, so level 4 gives 300 + 12 * 3 = 336. A record that was
    // alive but not filled would fail here.
    EXPECT_EQ(held->getBaseGuardian()->getHp(), 300 + 12 * 3);
}

TEST_F(GuardianRequestsServerTest, theGetRequestOwnsItsRecordUntilItGoes)
{
    // The reference is not const because the test lets go of it later. It also keeps the request
    // readable after run(), which puts it under the screen.
    engine::RefPtr<GuardianBaseGetConnect> request(GuardianBaseGetConnect::create());
    request->setPostId(101);
    request->setPostLv(10);
    EXPECT_EQ(request->getConnectLayerFlg(), 0);
    EXPECT_EQ(run(request.get()), "s");
    ASSERT_NE(request->getRetGuardianBase(), nullptr);
    // Attack starts at 80 and grows by 5 a level: level 10 is nine steps up, so 125.
    EXPECT_EQ(request->getRetGuardianBase()->getAtk(), 80 + 5 * 9);
    // This reference must be taken before the request goes, since the request's getter is the way
    // to the record.
    const engine::RefPtr<BaseGuardian> kept(request->getRetGuardianBase());
    // Two owners hold the request, the screen and the local reference. Both have to let go, or the
    // check below would say nothing about a record outliving its request.
    request->removeFromParent();
    request = nullptr;
    step(2);
    EXPECT_EQ(kept->getGuardianId(), 101u) << "a retained record outlives the request";

    // A level alone is not enough: without setPostId nothing is posted, and the log stays at the
    // one request from above.
    GuardianBaseGetConnect* none = GuardianBaseGetConnect::create();
    none->setPostLv(1);
    run(none, false);
    EXPECT_EQ(httpLog(GuardianBaseGetConnect::kPath).size(), 1u);
}

TEST_F(GuardianRequestsServerTest, HostileMasterAnswersGiveAnEmptyRecord)
{
    // The answers go from no data at all, through data of the wrong type, to a map whose members
    // are unusable: an id that is text, a negative level, hit points far beyond 32 bits and a name
    // that is a number. The last one has an unknown code and no data.
    const char* const answers[] = {
        R"({"code":1})",
        R"({"code":1,"guardian_data":"102"})",
        R"({"code":1,"guardian_data":7})",
        R"({"code":1,"guardian_data":null})",
        R"({"code":1,"guardian_data":{}})",
        R"({"code":1,"guardian_data":{"guardian_id":"x","lv":-5,"hp":1e30,"name":12}})",
        R"({"code":4242})",
    };
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        // The reset has to come before the scripted answer, so that the script is set up on a
        // fresh server in each round.
        control("POST", "reset", "{}");
        scriptAnswer(GuardianBaseGetConnect::kPath, answer);
        GuardianBaseGetConnect* request = GuardianBaseGetConnect::create();
        request->setPostId(101);
        request->setPostLv(1);
        // Either ending is accepted, but each has its own rule: after "s" there is a record with
        // id 0, after "e" there is no record at all. A mixed result such as "se" fails in the else
        // branch.
        const std::string seen = run(request);
        if (seen == "s") {
            ASSERT_NE(request->getRetGuardianBase(), nullptr);
            // The request asked for 101, so 0 also shows that the posted id is not copied into the
            // record when the answer has none.
            EXPECT_EQ(request->getRetGuardianBase()->getGuardianId(), 0u);
        } else {
            EXPECT_EQ(seen, "e");
            EXPECT_EQ(request->getRetGuardianBase(), nullptr);
        }
    }
}

TEST_F(GuardianRequestsServerTest, aPresentLandsOnceAndAClaimAfterALostAnswerIsRefused)
{
    // In the stand-in world guardian 5002 holds the present.
    GuardianPresentConnect* none = GuardianPresentConnect::create();
    run(none, false);
    EXPECT_TRUE(httpLog(GuardianPresentConnect::kPath).empty()) << "no guardian, no claim";

    // The fault must be set before the claim. The server still handles and logs the cut request,
    // which is why the log below holds two entries and the second is refused.
    addFault(R"({"path":"guardian/present.php","fault":"cut"})");
    GuardianPresentConnect* claim = GuardianPresentConnect::create();
    claim->setGuardianUId(5002);
    EXPECT_EQ(run(claim), "r") << "the answer was lost";
    // The fixture stores the reconnect popup's "yes" here. resendRefused() returns an empty string
    // when there is none, so the assert names the real cause first.
    ASSERT_TRUE(m_resend);
    // The player resends: the server took the present already.
    EXPECT_EQ(resendRefused(), "e");
    const auto log = httpLog(GuardianPresentConnect::kPath);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(ServerResponse::getIVal(ServerResponse::getMap(log[0], "params"), "guardian_uid", 0), 5002);
    // Entry 0 is the claim whose answer was lost, entry 1 the resend. Code 900 is the refusal that
    // showed up as the error popup.
    EXPECT_EQ(ServerResponse::getIVal(ServerResponse::getMap(log[1], "answer"), "code", 0), 900);
    EXPECT_EQ(claim->getRetMessage(), "");
    EXPECT_EQ(claim->getRetReward().reward_num, 0u) << "no reward was shown for the refused claim";
}

TEST_F(GuardianRequestsServerTest, aClaimAppliesTheRewardAndTheGuardiansRow)
{
    GuardianPresentConnect* claim = GuardianPresentConnect::create();
    claim->setGuardianUId(5002);
    EXPECT_EQ(claim->getConnectLayerFlg(), 0);
    EXPECT_EQ(run(claim), "s");
    EXPECT_EQ(claim->getRetMessage(), "おみやげを見つけたよ！");
    EXPECT_EQ(claim->getRetReward().reward_num, 5u);
    // The manager is created after the claim, so the row it finds comes from storage and not from
    // the request object.
    const engine::RefPtr<MyUserGuardianManager> manager(MyUserGuardianManager::create());
    UserGuardian* guardian = manager->getData(5002, false);
    ASSERT_NE(guardian, nullptr);
    // The guardian held the present before the claim; 0 shows that the row in the answer was
    // stored along with the reward.
    EXPECT_EQ(guardian->getPresentFlg(), 0);
    GuardianPresentConnect* again = GuardianPresentConnect::create();
    again->setGuardianUId(5002);
    // The present is gone after the first claim, so a second request for the same guardian ends in
    // the error popup.
    EXPECT_EQ(run(again), "e");
    // Without "message" the reward still lands.
    scriptAnswer(GuardianPresentConnect::kPath, R"({"code":1,"reward_present":{"reward_id":3,"reward_num":2}})");
    GuardianPresentConnect* quiet = GuardianPresentConnect::create();
    quiet->setGuardianUId(5001);
    EXPECT_EQ(run(quiet), "s");
    EXPECT_EQ(quiet->getRetMessage(), "");
    EXPECT_EQ(quiet->getRetReward().reward_num, 2u);
}

TEST_F(GuardianRequestsServerTest, HostilePresentAnswersStoreNothingHalfWay)
{
    const char* const answers[] = {
        R"({"code":1})",
        R"({"code":1,"reward_present":"x","message":7})",
        R"({"code":1,"user_guardian":"rows","reward_present":null})",
        R"({"code":1,"user_guardian":{"0":{"name":"no uid"}},"message":{"a":1}})",
        R"({"code":-7})",
    };
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        control("POST", "reset", "{}");
        scriptAnswer(GuardianPresentConnect::kPath, answer);
        GuardianPresentConnect* claim = GuardianPresentConnect::create();
        claim->setGuardianUId(5002);
        const std::string seen = run(claim);
        // How the request ends is left open, but it must end exactly once: an empty string or a
        // pair such as "se" fails. The rules that matter are the two checks after it.
        EXPECT_TRUE(seen == "s" || seen == "e" || seen == "r") << seen;
        EXPECT_EQ(claim->getRetReward().reward_num, 0u);
        const engine::RefPtr<MyUserGuardianManager> manager(MyUserGuardianManager::create());
        // The guardian table is created in SetUp and no test row is added, so a row for 5002 could
        // only come from an answer. The row that has just a name must not be stored under the
        // claimed id.
        EXPECT_EQ(manager->getData(5002, false), nullptr) << "no row without a unique id";
    }
}

} // namespace
