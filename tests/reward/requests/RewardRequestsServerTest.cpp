// The present box's and the missions' requests against the stand-in server:
// what they send, what the answers store, a resent accept or receipt that
// grants nothing more, and hostile answers that store nothing half-way.

#include "reward/RewardServerTestEnv.h"

#include "core/ServerResponse.h"
#include "data/UserData.h"
#include "reward/data/MissionData.h"
#include "reward/data/PresentData.h"
#include "reward/data/PresentDataManager.h"
#include "reward/requests/MissionClearConnect.h"
#include "reward/requests/MissionListConnect.h"
#include "reward/requests/PresentAcceptConnect.h"
#include "reward/requests/PresentDownloadConnect.h"
#include "reward/screens/MissionScene.h"
#include "support/FixtureCodes.h"
#include "ui/PopupBase.h"

#include "device/CallRecorder.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class RewardRequestsServerTest : public rewardtest::RewardServerTestEnv {
protected:
    // Builds an accept for the own box (kind 1) but does not send it. Flag 1 takes the single
    // present named by uid, and flag 2 goes with uid 0 to take them all. A caller that needs the
    // request after its first run has to hold it in a RefPtr.
    PresentAcceptConnect* accept(std::uint32_t uid, std::uint8_t flag, std::uint8_t except = 0)
    {
        PresentAcceptConnect* request = PresentAcceptConnect::create();
        request->setPresentKind(1);
        request->setPresentUid(uid);
        request->setAcceptFlg(flag);
        request->setExceptFlg(except);
        return request;
    }
    // Counts the recorded device calls whose text names the daily completion. The recorder is a
    // shared instance and nothing here clears it, so the result is a running total and not the
    // number since the last request.
    int trackedDailyCompletions() const
    {
        int n = 0;
        for (const auto& call : device::CallRecorder::getInstance()->calls())
            n += call.text().find("daily_mission_complete") != std::string::npos ? 1 : 0;
        return n;
    }
};

// One accept moves one row: the box goes from 2 to 1 and its log from 1 to 2, with one grant on
// the server. The second run must leave all of these where the first one put them.
TEST_F(RewardRequestsServerTest, ABoxDownloadsAndAnAcceptResentAfterItsAnswerGrantsNothingMore)
{
    PresentDownloadConnect* download = PresentDownloadConnect::create();
    download->setPresentKind(1);
    ASSERT_TRUE(run(download));
    EXPECT_EQ(ServerResponse::getString(postedParams(PresentDownloadConnect::kPath), "present_kind", ""), "1");
    EXPECT_EQ(rows("user_present"), 2u);
    EXPECT_EQ(rows("user_present_logs"), 1u);
    EXPECT_EQ(rows("user_partner_present"), 0u);

    // The reference keeps the request alive past its first run, because the very same object is
    // sent again below.
    engine::RefPtr<PresentAcceptConnect> request(accept(101, 1));
    ASSERT_TRUE(run(request.get()));
    const VariantMap sent = postedParams(PresentAcceptConnect::kPath);
    EXPECT_EQ(ServerResponse::getString(sent, "present_uid", ""), "101");
    EXPECT_EQ(ServerResponse::getString(sent, "accept_flg", ""), "1");
    EXPECT_EQ(ServerResponse::getString(sent, "except_flg", ""), "0");
    EXPECT_EQ(rows("user_present"), 1u);
    EXPECT_EQ(rows("user_present_logs"), 2u);
    EXPECT_EQ(PresentDataManager::readPresentCnt(), 1u) << "the answer's common count";
    // The fallback of -1 differs from every real count, so a 1 here also proves that a result was
    // stored at all.
    EXPECT_EQ(ServerResponse::getIVal(PresentDataManagerBase::readResultPresentData(), "get_num", -1), 1);
    EXPECT_EQ(grants(), 1u);

    // The same request again, as the error popup's retry sends it after a cut.
    ASSERT_TRUE(run(request.get()));
    EXPECT_EQ(grants(), 1u);
    EXPECT_EQ(rows("user_present"), 1u);
    // The repeated answer still reports one present received, although the server gave nothing
    // this time.
    EXPECT_EQ(ServerResponse::getIVal(PresentDataManagerBase::readResultPresentData(), "get_num", -1), 1);
}

// The answer uses the same field names for both boxes, so the kind set on the request has to
// decide which tables are written. Each table is replaced only when its own field is in the
// answer.
TEST_F(RewardRequestsServerTest, EachBoxLandsInItsOwnTablesAndATableItsAnswerLacksStays)
{
    const auto download = [this](std::uint8_t kind) {
        PresentDownloadConnect* request = PresentDownloadConnect::create();
        request->setPresentKind(kind);
        return run(request);
    };
    ASSERT_TRUE(download(1));
    ASSERT_TRUE(download(2));
    // Only compared with itself later on, so the test does not depend on how many partner presents
    // the server starts with.
    const std::size_t partnerPresents = rows("user_partner_present");
    EXPECT_GT(partnerPresents, 0u);
    EXPECT_EQ(rows("user_present"), 2u) << "the partner box leaves the own one";
    EXPECT_EQ(rows("user_present_logs"), 1u);

    // The answer sends only the box: the own log stays, the partner box too.
    addFault(R"({"path":"present/download_start.php","fault":"answer","answer":{"code":1,"user_present":{"0":{"u_id":7}}}})");
    ASSERT_TRUE(download(1));
    // The new list replaces the old one and is not merged into it: two rows before, the single row
    // of this answer after.
    EXPECT_EQ(rows("user_present"), 1u);
    EXPECT_EQ(rows("user_present_logs"), 1u);
    EXPECT_EQ(rows("user_partner_present"), partnerPresents);

    // The same for the partner box, whose log the answer alone fills.
    addFault(R"({"path":"present/download_start.php","fault":"answer","answer":{"code":1,"user_present_logs":{"0":{"u_id":8}}}})");
    ASSERT_TRUE(download(2));
    EXPECT_EQ(rows("user_partner_present"), partnerPresents);
    // The row came under user_present_logs, yet it lands in the partner's log because the request
    // was of kind 2. The own log keeps its one row.
    EXPECT_EQ(rows("user_partner_present_logs"), 1u);
    EXPECT_EQ(rows("user_present_logs"), 1u);
}

// An accept of all whose answer is lost: the retry's answer grants nothing
// (the presents went with the first request), yet the receipt lists what the
// player received, from the box and the log the answer carries.
TEST_F(RewardRequestsServerTest, AnAcceptAllWhoseAnswerIsLostShowsWhatTheFirstOneGranted)
{
    PresentDownloadConnect* download = PresentDownloadConnect::create();
    download->setPresentKind(1);
    ASSERT_TRUE(run(download));
    ASSERT_EQ(rows("user_present"), 2u);
    // Stays empty until the reconnect popup is asked for, so it serves both as the signal that the
    // answer was lost and as the way to press yes.
    std::function<void()> retry;
    ServerResponse::setOnReconnectPopup([&](std::function<void()> onYes, std::function<void()>) { retry = std::move(onYes); });
    addFault(R"({"path":"present/accept.php","fault":"cut"})");
    bool finished = false;
    engine::RefPtr<PresentAcceptConnect> all(accept(0, 2));
    // The request is started by hand here instead of through run(), since the test has to step in
    // between the lost answer and the finish.
    all->setOnFinishedUpdate([&] { finished = true; });
    engine::Director::getInstance()->getRunningScene()->addChild(all.get());
    all->connect();
    ASSERT_TRUE(waitFor([&] { return static_cast<bool>(retry); })) << "the answer was lost";
    // The hook captures the local retry by reference, so it has to be taken out before this test
    // returns. Removing it ahead of the resend also means a second loss would not be caught here.
    ServerResponse::setOnReconnectPopup(nullptr);
    retry();
    ASSERT_TRUE(waitFor([&] { return finished; }));
    EXPECT_EQ(grants(), 2u) << "each present once";
    EXPECT_EQ(rows("user_present"), 0u);
    const VariantMap result = PresentDataManagerBase::readResultPresentData();
    // The resend itself grants nothing, so a count of 2 can only describe the presents that went
    // with the first request.
    EXPECT_EQ(ServerResponse::getIVal(result, "get_num", -1), 2);
    EXPECT_EQ(ServerResponse::getMap(result, "reward_data").size(), 2u);
    EXPECT_EQ(ServerResponse::getIVal(result, "all_get_flg", -1), 1);
}

TEST_F(RewardRequestsServerTest, HostileAcceptAnswersStoreNothingHalfWay)
{
    // A user_present that is absent or no map leaves the two rows, while an empty map empties the
    // box. Entries that are no map or have no usable u_id give no row, but a wrong title or broken
    // reward text does not cost the row. A result map is stored even when get_num is unreadable,
    // which then reads as 0 and not as the -1 of no result.
    const struct {
        const char* answer;
        std::size_t presents; // in the box afterwards (two before)
        int getNum; // of the stored result, -1 for none
    } cases[] = {
        { R"({"code":1})", 2, -1 },
        { R"({"code":1,"user_present":"x","result_present_data":7})", 2, -1 },
        { R"({"code":1,"user_present":{}})", 0, -1 },
        { R"({"code":1,"user_present":{"0":"x","1":{"u_id":"abc"},"2":{"u_id":-5}}})", 0, -1 },
        { R"({"code":1,"user_present":{"0":{"u_id":7,"title":12,"reward_data_json":"{"}}})", 1, -1 },
        { R"({"code":1,"user_present":{"0":{"u_id":99999999999}},"result_present_data":{"get_num":"many"}})", 1, 0 },
        { R"({"code":1,"result_present_data":{"get_num":3,"reward_data":[1,2]}})", 2, 3 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Brings back the server's two presents, so the download below starts each case from the
        // same box. No line of the loop drops a stored result, and the cases expecting -1 stand
        // ahead of the two that store one.
        control("POST", "reset", "{}");
        PresentDownloadConnect* download = PresentDownloadConnect::create();
        download->setPresentKind(1);
        ASSERT_TRUE(run(download));
        addFault(std::string(R"({"path":"present/accept.php","fault":"answer","answer":)") + c.answer + "}");
        // Malformed fields do not make the request fail: with code 1 it finishes in every case of
        // the table.
        ASSERT_TRUE(run(accept(101, 1)));
        EXPECT_EQ(rows("user_present"), c.presents);
        EXPECT_EQ(ServerResponse::getIVal(PresentDataManagerBase::readResultPresentData(), "get_num", -1), c.getNum);
    }
    // An unknown code ends in the error popup, with the box untouched.
    addFault(R"({"path":"present/accept.php","fault":"answer","answer":{"code":4321,"user_present":{}}})");
    // The box holds two rows from the last case's download. The empty user_present in this answer
    // would clear them if it were stored despite the code.
    EXPECT_FALSE(run(accept(101, 1)));
    EXPECT_EQ(rows("user_present"), 2u);
}

// Missions and completions are judged apart: an answer can empty the first table and leave the
// second as it was. Only the case that carries complete_data changes the completions, from four to
// one.
TEST_F(RewardRequestsServerTest, HostileMissionListAnswersStoreOnlyWholeMissions)
{
    const struct {
        const char* answer;
        std::size_t missions; // stored afterwards (six before)
        std::size_t completions; // four before
        // Whether the request finishes. The default covers the answers that are merely odd; the
        // two with a count out of range set it to false.
        bool taken = true;
    } cases[] = {
        // Without a list no mission is left; one that is no map leaves them.
        { R"({"code":1})", 0, 4 },
        { R"({"code":1,"user_mission":[1,2]})", 6, 4 },
        { R"({"code":1,"user_mission":"x"})", 6, 4 },
        { R"({"code":1,"user_mission":{}})", 0, 4 },
        { R"({"code":1,"user_mission":[]})", 0, 4 },
        { R"({"code":1,"user_mission":null})", 0, 4 },
        { R"({"code":1,"user_mission":{"daily_mission_data":"x","free_mission_data":[{"free_mission_id":3}]}})", 0, 4 },
        { R"({"code":1,"user_mission":{"daily_mission_data":{"0":{"daily_mission_id":"abc"},"1":{"daily_mission_id":-7,"num":3,"reward_data_json":7}}}})",
            1, 4 },
        { R"({"code":1,"user_mission":{"complete_data":{"0":{"u_id":9,"kind":2,"detailed_kind":99999999999}}}})", 0, 1 },
        // A count out of its range is a malformed answer: its error, nothing stored.
        { R"({"code":1,"user_mission":{"daily_mission_data":{"1":{"daily_mission_id":7,"num":"many"}}}})", 6, 4, false },
        { R"({"code":1,"user_mission":{"free_mission_data":{"1":{"free_mission_id":7,"cnt":-1}}}})", 6, 4, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        control("POST", "reset", "{}");
        // Fills the tables with a good answer first, so that a case which stores nothing shows as
        // six missions and four completions rather than as empty tables.
        ASSERT_TRUE(run(MissionListConnect::create()));
        ASSERT_EQ(rows("user_mission"), 6u);
        addFault(std::string(R"({"path":"mission/mission_list_update.php","fault":"answer","answer":)") + c.answer + "}");
        ASSERT_EQ(run(MissionListConnect::create()), c.taken);
        EXPECT_EQ(rows("user_mission"), c.missions);
        EXPECT_EQ(rows("mission_complete_reward"), c.completions);
        // The results are not compared. The calls read back whatever the answer left, to show that
        // odd stored rows do not stop the readers.
        MissionData::getInstance()->getDailyMissionData();
        MissionData::getInstance()->getFreeMissionCompRewardData();
    }
}

// Kind 2 is a free mission and kind 1 a daily one. The free receipt is answered by the server
// itself, while the daily ones get prepared answers, so that the flag can be present, absent or of
// the wrong type.
TEST_F(RewardRequestsServerTest, AReceiptSetsTheCompleteFlagOnceAndADailyCompletionGoesToTheOfferWall)
{
    ASSERT_TRUE(run(MissionListConnect::create()));
    EXPECT_EQ(MissionData::getInstance()->getDailyMissionData().size(), 2u);
    EXPECT_EQ(MissionData::getInstance()->getFreeMissionCompRewardData().size(), 2u);

    engine::RefPtr<MissionClearConnect> free(MissionClearConnect::create());
    free->setMissionKind(2);
    free->setMissionId(2001);
    ASSERT_TRUE(run(free.get()));
    EXPECT_TRUE(free->getCompFlg());
    const VariantMap sent = postedParams(MissionClearConnect::kPath);
    EXPECT_EQ(ServerResponse::getString(sent, "mission_kind", ""), "2");
    EXPECT_EQ(ServerResponse::getString(sent, "mission_id", ""), "2001");
    // Nothing of kind 2 is left to receive, so the one mission still counted below is of another
    // kind.
    EXPECT_FALSE(MissionData::getInstance()->getRecievePossibleFlg(2));
    EXPECT_EQ(MissionData::getMissionClearCnt(), 1) << "the daily mission still waits";
    EXPECT_EQ(grants(), 2u) << "the mission and the free ladder's step";
    ASSERT_TRUE(run(free.get()));
    EXPECT_EQ(grants(), 2u) << "a resent receipt";
    EXPECT_EQ(trackedDailyCompletions(), 0) << "a free completion is not the daily one";

    // The tracked column is a running total. The first case adds the one completion, and the later
    // two must leave it at 1 because their flag is missing or is text and not a true value.
    const struct {
        const char* answer;
        bool complete;
        int tracked;
    } daily[] = {
        { R"({"code":1,"complete_flg":true})", true, 1 },
        { R"({"code":1})", false, 1 },
        { R"({"code":1,"complete_flg":"yes","user_mission":"x"})", false, 1 },
    };
    for (const auto& c : daily) {
        SCOPED_TRACE(c.answer);
        addFault(std::string(R"({"path":"mission/receive_mission_clear.php","fault":"answer","answer":)") + c.answer + "}");
        // A new request for each case, so a flag set by an earlier answer cannot show through in
        // getCompFlg.
        engine::RefPtr<MissionClearConnect> request(MissionClearConnect::create());
        request->setMissionKind(1);
        request->setMissionId(1001);
        ASSERT_TRUE(run(request.get()));
        EXPECT_EQ(request->getCompFlg(), c.complete);
        EXPECT_EQ(trackedDailyCompletions(), c.tracked);
        EXPECT_EQ(MissionData::getInstance()->getDailyMissionData().size(), 2u) << "no mission map: the tables stay";
    }
}

// The missions are fetched before the server's clock moves, so the tables still offer a period
// mission that the server already regards as over.
TEST_F(RewardRequestsServerTest, APeriodEndShowsItsOwnPopupAndLeavesTheTables)
{
    ASSERT_TRUE(run(MissionListConnect::create()));
    // 34560000 seconds are 400 days.
    control("POST", "settings", R"({"time_offset":34560000})");
    MissionClearConnect* request = MissionClearConnect::create();
    request->setMissionKind(3);
    request->setMissionId(3001);
    bool failed = false;
    request->setOnErr([&] { failed = true; });
    EXPECT_FALSE(run(request));
    step(20);
    // The request does not succeed, but the error callback stays silent too: this popup takes the
    // place of the usual error path.
    EXPECT_FALSE(failed);
    EXPECT_TRUE(findBelow<engine::Label>(
        runningScene(), [](engine::Label* label) { return label->getString() == "期間が終了しています"; }));
    EXPECT_EQ(rows("user_mission"), 6u);

    // "更新" puts a fresh mission screen in the popup's place; what lies under it stays.
    const std::size_t depth = engine::Director::getInstance()->getSceneStackDepth();
    PopupBase* popup = findBelow<PopupBase>(runningScene(), [](PopupBase*) { return true; });
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->getBackButton(), nullptr);
    press(popup->getBackButton());
    step(3);
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), depth);
    EXPECT_NE(childOf<MissionScene>(runningScene()), nullptr) << "the popup is gone, the missions run";
}

} // namespace
