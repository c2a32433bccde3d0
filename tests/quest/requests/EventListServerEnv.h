#pragma once

// The stand-in server's event list with the kind constants of its fixture
// world (period 1, week 2), and an empty event store before and after.

#include "battle/requests/BattleRequestsServerEnv.h"

#include "quest/data/EventListData.h"

#include "data/Define.h"

namespace quest_event_test {

class EventListServerEnv : public battle_requests_test::BattleRequestsServerEnv {
protected:
    void SetUp() override
    {
        BattleRequestsServerEnv::SetUp();
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_EVENT_KIND_PERIOD", 1 }, { "DEF_EVENT_KIND_WEEK", 2 } });
        EventListData::delInstance();
    }
    void TearDown() override
    {
        EventListData::delInstance();
        DefineUtil::delInstance();
        BattleRequestsServerEnv::TearDown();
    }
};

} // namespace quest_event_test
