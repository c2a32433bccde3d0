// The raid's requests against the stand-in server with the raid running: a
// trade spends once and refreshes the counts and the standing; the help
// requests keep the stored list as their answers say, send their inputs as
// decimal text, and the check's QUEST_END pushes its notice without calling
// back; hostile answers store nothing half-way.

#include "battle/requests/BattleRequestsServerEnv.h"

#include "event/data/SpecialEventData.h"
#include "event/data/SpecialEventKindData.h"
#include "event/data/SpecialEventRaidData.h"
#include "event/data/SpecialEventRaidTradeData.h"
#include "event/data/UserSpecialEventChip.h"
#include "event/data/UserSpecialEventRaidHelpRequestData.h"
#include "event/requests/SpecialEventDownloadConnect.h"
#include "event/requests/SpecialEventHelpRequestConnect.h"
#include "event/requests/SpecialEventTradeConnect.h"

#include "core/ServerResponse.h"
#include "data/Define.h"

#include "engine/Director.h"

#include <functional>
#include <string>

using namespace battle_requests_test;

namespace {

class SpecialEventRaidServerTest : public BattleRequestsServerEnv {
protected:
    static void SetUpTestSuite() { startServer({ "--special-event", "raid" }); }

    void SetUp() override
    {
        BattleRequestsServerEnv::SetUp();
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_QUEST_KIND_SPECIAL_EVENT_EXTRA", 7 },
            { "DEF_QUEST_KIND_SPECIAL_EVENT_RAID", 9 }, { "DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI", 10 },
            { "DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_WAIT", 2 } });
    }
    void TearDown() override
    {
        // The download stores the event's chips beside its record.
        SpecialEventData::delInstance();
        UserSpecialEventChip::delInstance();
        DefineUtil::delInstance();
        BattleRequestsServerEnv::TearDown();
    }

    // Runs the request; true when it finished (not with an error).
    template <typename Request> bool run(Request* request)
    {
        bool finished = false;
        bool failed = false;
        request->setEndRemoveFlg(true);
        request->setOnFinishedUpdate([&] { finished = true; });
        request->setOnErr([&] { failed = true; });
        const engine::RefPtr<Request> keep(request);
        scene()->addChild(request);
        request->connect();
        waitFor([&] { return finished || failed || request->getParent() == nullptr; }, std::chrono::seconds(5));
        return finished;
    }

    static std::size_t storedRequests()
    {
        return engine::RefPtr<UserSpecialEventRaidHelpRequestData>(UserSpecialEventRaidHelpRequestData::create())
            ->getHelpRequestData()
            .size();
    }
};

TEST_F(SpecialEventRaidServerTest, ATradeSpendsOnceAndRefreshesTheCountsAndTheStanding)
{
    as(kHostOwn, kHostAvatar);
    ASSERT_TRUE(run(SpecialEventDownloadConnect::create()));
    SpecialEventRaidData* raid = getNowSpecialEventRaidData();
    ASSERT_TRUE(raid);
    EXPECT_EQ(raid->getUserRaidData()->getPoint(), 300);

    auto* trade = SpecialEventTradeConnect::create();
    trade->setSpecialEventTradeId(11);
    ASSERT_TRUE(run(trade));
    EXPECT_EQ(sent(SpecialEventTradeConnect::kPath).back().at("special_event_trade_id"), Variant("11"));
    EXPECT_EQ(raid->getUserRaidData()->getPoint(), 200);
    // The sword lands among the avatar's equipment, not in the present box.
    EXPECT_EQ(UserSpecialEventRaidTradeData::readPresentData(), 0);
    engine::RefPtr<UserSpecialEventRaidTradeData> user(UserSpecialEventRaidTradeData::create());
    engine::RefPtr<MasterSpecialEventRaidTradeData> lines(
        MasterSpecialEventRaidTradeData::create(user.get(), MasterSpecialEventRaidTradeData::DataKind::ByTradeKind));
    const MasterSpecialEventRaidTradeDataBase* sword = lines->getData(1, 0);
    ASSERT_TRUE(sword);
    EXPECT_EQ(sword->getLv(), 1);
    EXPECT_EQ(sword->getPrice(), 200);
    EXPECT_EQ(sent(SpecialEventTradeConnect::kPath).size(), 1u);
}

// The trade carries nothing that tells a resend from a second trade: after
// a lost answer the reconnect popup's yes reads the standing again first. An
// answer cut after the trade was made ends the trade as made, with no
// second send; a request dropped before it was made is sent again. Either
// way the line is traded once.
TEST_F(SpecialEventRaidServerTest, ATradeWhoseAnswerIsLostIsMadeOnce)
{
    as(kGuestOwn, 2002);
    ASSERT_TRUE(run(SpecialEventDownloadConnect::create()));
    std::function<void()> retry;
    ServerResponse::setOnReconnectPopup([&](std::function<void()> onYes, std::function<void()>) { retry = std::move(onYes); });
    const struct {
        const char* fault;
        std::size_t sends;
    } cases[] = { { "cut", 1 }, { "drop", 2 } };
    for (const auto& c : cases) {
        const SpecialEventTradeConnect::Standing before = SpecialEventTradeConnect::readStanding(12);
        const std::size_t sendsBefore = httpLog(SpecialEventTradeConnect::kPath).size();
        addFault(std::string(R"({"path":"special_event/trade.php","fault":")") + c.fault + R"("})");
        retry = nullptr;
        bool finished = false;
        engine::RefPtr<SpecialEventTradeConnect> trade(SpecialEventTradeConnect::create());
        trade->setSpecialEventTradeId(12);
        trade->setEndRemoveFlg(true);
        trade->setOnFinishedUpdate([&] { finished = true; });
        scene()->addChild(trade.get());
        trade->connect();
        ASSERT_TRUE(waitFor([&] { return static_cast<bool>(retry); })) << c.fault << ": the answer was lost";
        const std::function<void()> yes = std::move(retry);
        yes();
        ASSERT_TRUE(waitFor([&] { return finished; })) << c.fault;
        EXPECT_EQ(httpLog(SpecialEventTradeConnect::kPath).size() - sendsBefore, c.sends) << c.fault;
        ASSERT_TRUE(run(SpecialEventDownloadConnect::create()));
        const SpecialEventTradeConnect::Standing after = SpecialEventTradeConnect::readStanding(12);
        EXPECT_EQ(after.cnt, before.cnt + 1) << c.fault << ": traded once";
        EXPECT_EQ(after.points, before.points - 50) << c.fault << ": paid once";
    }
    ServerResponse::setOnReconnectPopup(nullptr);
}

TEST_F(SpecialEventRaidServerTest, ATradeUnderAnotherCurrentEventLeavesThatEventsRecord)
{
    as(kHostOwn, kHostAvatar);
    SpecialEventData::getInstance()->setList(VariantMap { { "extra_data",
        VariantMap { { "event_data", VariantMap { { "special_event_id", 6 }, { "quest_kind", 7 } } },
            { "user_special_event_data", VariantMap { { "total_point", 40 } } } } } });
    const SpecialEventBase* current = SpecialEventData::getInstance()->getOpenEventKindData();
    ASSERT_TRUE(current);
    auto* trade = SpecialEventTradeConnect::create();
    trade->setSpecialEventTradeId(12);
    ASSERT_TRUE(run(trade));
    EXPECT_EQ(SpecialEventData::getInstance()->getNowEventKindData(), current);
    EXPECT_FALSE(getNowSpecialEventRaidData());
    EXPECT_EQ(getSpecialEventTotalPoint(current), 40);
    EXPECT_EQ(UserSpecialEventRaidTradeData::create()->getUserTradeData().size(), 1u) << "the counts are stored still";
}

// The counts and the standing are what the player holds: an answer that
// leaves them out keeps them; the present-box flag is this trade's own.
TEST_F(SpecialEventRaidServerTest, ATradeAnswerWithoutItsCountsOrStandingKeepsThem)
{
    as(kHostOwn, kHostAvatar);
    ASSERT_TRUE(run(SpecialEventDownloadConnect::create()));
    auto* first = SpecialEventTradeConnect::create();
    first->setSpecialEventTradeId(11);
    ASSERT_TRUE(run(first));
    const SpecialEventTradeConnect::Standing traded = SpecialEventTradeConnect::readStanding(11);
    ASSERT_EQ(traded.lv, 1);
    ASSERT_EQ(traded.points, 200);

    UserSpecialEventRaidTradeData::writePresentData(1);
    addFault(R"({"path":"special_event/trade.php","fault":"answer","answer":{"code":1}})");
    auto* second = SpecialEventTradeConnect::create();
    second->setSpecialEventTradeId(11);
    ASSERT_TRUE(run(second));
    EXPECT_EQ(SpecialEventTradeConnect::readStanding(11), traded);
    EXPECT_EQ(UserSpecialEventRaidTradeData::readPresentData(), 0);
}

TEST_F(SpecialEventRaidServerTest, HostileTradeAnswersKeepTheStandingOrFail)
{
    as(kHostOwn, kHostAvatar);
    ASSERT_TRUE(run(SpecialEventDownloadConnect::create()));
    struct Case {
        const char* answer;
        bool finishes;
        int point;
    };
    const Case cases[] = {
        // A standing not sent, or sent as no map, is kept.
        { R"({"code":1})", true, 300 },
        { R"({"code":1,"user_special_event_data":"x","user_special_event_trade_data":[1],"present_box_flg":"y"})", true, 300 },
        { R"({"code":1,"user_special_event_data":{"point":-5,"norap":99999999999}})", true, -5 },
        { R"({"code":1,"equipment_data":7})", true, 300 },
        { R"({"code":4242})", false, 300 },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.answer);
        ASSERT_TRUE(run(SpecialEventDownloadConnect::create()));
        addFault(std::string(R"({"path":"special_event/trade.php","fault":"answer","answer":)") + test.answer + "}");
        auto* trade = SpecialEventTradeConnect::create();
        trade->setSpecialEventTradeId(12);
        EXPECT_EQ(run(trade), test.finishes);
        engine::Director::getInstance()->popToRootScene();
        ASSERT_TRUE(getNowSpecialEventRaidData());
        EXPECT_EQ(getNowSpecialEventRaidData()->getUserRaidData()->getPoint(), test.point);
    }
}

TEST_F(SpecialEventRaidServerTest, TheHelpRequestsKeepTheListAsTheirAnswersSay)
{
    as(kGuestOwn, 2002);
    const VariantMap stored { { "0", VariantMap { { "room_name", "raid-1" }, { "avatar_id", 2001 } } } };
    // The fault goes in before the request is made: adding it runs frames,
    // which would release a request nobody holds yet.
    const auto runStored = [&](const char* path, const char* answer, auto make) {
        UserSpecialEventRaidHelpRequestData::writeData(stored);
        addFault(std::string(R"({"path":")") + path + R"(","fault":"answer","answer":)" + answer + "}");
        return run(make());
    };
    const auto withRoom = [](auto* request) {
        request->setRoomName("raid-1");
        return request;
    };
    // Without "help_request_data" the two replacing requests leave an empty
    // list; one that is no list, and the joined-battles request, leave it as
    // it was.
    EXPECT_TRUE(runStored(SpecialEventHelpRequestConnect::kPath, R"({"code":1})",
        [] { return SpecialEventHelpRequestConnect::create(); }));
    EXPECT_EQ(storedRequests(), 0u);
    EXPECT_TRUE(runStored(SpecialEventHelpRequestSuccessConnect::kPath, R"({"code":1})",
        [&] { return withRoom(SpecialEventHelpRequestSuccessConnect::create()); }));
    EXPECT_EQ(storedRequests(), 0u);
    EXPECT_TRUE(runStored(SpecialEventHelpRequestFailureConnect::kPath, R"({"code":1,"help_request_data":"none"})",
        [&] { return withRoom(SpecialEventHelpRequestFailureConnect::create()); }));
    EXPECT_EQ(storedRequests(), 1u);
    EXPECT_TRUE(runStored(SpecialEventHelpRequestFailureConnect::kPath, R"({"code":1})",
        [&] { return withRoom(SpecialEventHelpRequestFailureConnect::create()); }));
    EXPECT_EQ(storedRequests(), 0u);
    EXPECT_TRUE(runStored(SpecialEventHelpRequestJoinBattleConnect::kPath, R"({"code":1})",
        [] { return SpecialEventHelpRequestJoinBattleConnect::create(); }));
    EXPECT_EQ(storedRequests(), 1u);
    EXPECT_EQ(sent(SpecialEventHelpRequestSuccessConnect::kPath).back().at("room_name"), Variant("raid-1"));
}

TEST_F(SpecialEventRaidServerTest, TheCheckSendsDecimalTextAndItsQuestEndPushesTheNotice)
{
    as(kGuestOwn, 2002);
    engine::Director* director = engine::Director::getInstance();
    const std::size_t before = director->getSceneStackDepth();
    auto* check = SpecialEventHelpRequestCheckConnect::create();
    check->setOrganizerAvatarId(2003);
    check->setHelpRequestKind(9);
    bool called = false;
    check->setOnFinishedUpdate([&] { called = true; });
    check->setOnErr([&] { called = true; });
    const engine::RefPtr<SpecialEventHelpRequestCheckConnect> keep(check);
    scene()->addChild(check);
    check->connect();
    ASSERT_TRUE(waitFor([&] { return director->getSceneStackDepth() > before; }, std::chrono::seconds(5)));
    EXPECT_FALSE(called);
    const VariantMap params = sent(SpecialEventHelpRequestCheckConnect::kPath).back();
    EXPECT_EQ(params.at("organizer_avatar_id"), Variant("2003"));
    EXPECT_EQ(params.at("help_request_kind"), Variant("9"));
    director->popToRootScene();
}

} // namespace
