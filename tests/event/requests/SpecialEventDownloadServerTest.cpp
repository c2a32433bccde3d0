// The special event download against the stand-in server: the four kinds
// fill the registry with the running area-conquest event current, and
// hostile answers end in no event or the error path, never half a record.

#include "battle/requests/BattleRequestsServerEnv.h"

#include "event/data/SpecialEventData.h"
#include "event/data/SpecialEventKindData.h"
#include "event/data/UserSpecialEventChip.h"
#include "event/requests/SpecialEventDownloadConnect.h"

#include "data/Define.h"

#include <string>

using namespace battle_requests_test;

namespace {

class SpecialEventDownloadServerTest : public BattleRequestsServerEnv {
protected:
    void SetUp() override
    {
        BattleRequestsServerEnv::SetUp();
        // The fixture world's kinds (define/general.json).
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_QUEST_KIND_SPECIAL_EVENT_EXTRA", 7 },
            { "DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION", 8 }, { "DEF_QUEST_KIND_SPECIAL_EVENT_RAID", 9 },
            { "DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI", 10 } });
    }
    void TearDown() override
    {
        SpecialEventData::delInstance();
        UserSpecialEventChip::delInstance();
        DefineUtil::delInstance();
        BattleRequestsServerEnv::TearDown();
    }

    // Runs the request; true when it finished (not with an error).
    bool run()
    {
        bool finished = false;
        auto* request = SpecialEventDownloadConnect::create();
        request->setEndRemoveFlg(true);
        request->setOnFinishedUpdate([&] { finished = true; });
        const engine::RefPtr<SpecialEventDownloadConnect> keep(request);
        scene()->addChild(request);
        request->connect();
        waitFor([&] { return finished || request->getParent() == nullptr; }, std::chrono::seconds(5));
        return finished;
    }
};

TEST_F(SpecialEventDownloadServerTest, TheFourKindsFillTheRegistry)
{
    ASSERT_TRUE(run());
    SpecialEventData* registry = SpecialEventData::getInstance();
    EXPECT_EQ(registry->getEvents().size(), 4u);
    const auto* area = dynamic_cast<SpecialEventAreaAggressionData*>(registry->getNowEventKindData());
    ASSERT_TRUE(area);
    EXPECT_EQ(area->getSpecialEventId(), 5);
    EXPECT_EQ(area->getUserAreaAggressionData()->getTotalPoint(), 350);
    // 100 received: the next is 500, 150 points away.
    EXPECT_EQ(area->getNextRewardData()->getNextRewardPoint(), 150);
    EXPECT_EQ(area->getAreaDominationRewardAllData().front().area_id, 52);
}

TEST_F(SpecialEventDownloadServerTest, HostileAnswersLeaveNoEventOrFail)
{
    struct Case {
        const char* answer;
        bool finishes;
        bool event;
        int total; // the current event's total after it
    };
    const Case cases[] = {
        { R"({"code":1})", true, false, 0 },
        // A list that is no map is not taken: the events stay as they were.
        { R"({"code":1,"special_event_data":"none","resource_data":7})", true, true, 350 },
        // The encoder's empty array and null are no events: the ended one goes.
        { R"({"code":1,"special_event_data":[]})", true, false, 0 },
        { R"({"code":1,"special_event_data":null})", true, false, 0 },
        { R"({"code":1,"special_event_data":{"extra_data":{"event_data":{"special_event_id":"x"}}}})", true, false, 0 },
        { R"({"code":1,"special_event_data":{"raid_data":[1,2],"boss_data":{}}})", true, false, 0 },
        // An event without dates runs without limit; its unreadable total reads 0.
        { R"({"code":1,"special_event_data":{"extra_data":{"event_data":{"special_event_id":6,"quest_kind":7},"reward_data":{"0":{"point":-99999999999}},"user_special_event_data":{"total_point":"many"}}}})", true, true, 0 },
        { R"({"code":4242})", false, true, 350 },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.answer);
        ASSERT_TRUE(run());
        ASSERT_TRUE(SpecialEventData::getInstance()->getNowEventKindData());
        addFault(std::string(R"({"path":"special_event/download_start.php","fault":"answer","answer":)") + test.answer + "}");
        EXPECT_EQ(run(), test.finishes);
        const SpecialEventBase* now = SpecialEventData::getInstance()->getNowEventKindData();
        EXPECT_EQ(now != nullptr, test.event);
        if (now) {
            EXPECT_EQ(getSpecialEventTotalPoint(now), test.total);
        }
    }
}

} // namespace
