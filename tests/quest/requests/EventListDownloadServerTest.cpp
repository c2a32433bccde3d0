// The regular-event list request against the stand-in server: the list is
// stored for the current avatar, and hostile answers leave the stored list
// as it was.

#include "quest/requests/EventListServerEnv.h"

#include "quest/data/EventListData.h"
#include "quest/requests/EventListDownloadConnect.h"

#include "data/Define.h"

#include <string>
#include <vector>

using namespace battle_requests_test;

namespace {

class EventListDownloadServerTest : public quest_event_test::EventListServerEnv {
protected:

    // Runs the request; true when it finished (not with an error).
    bool run()
    {
        bool finished = false;
        auto* request = EventListDownloadConnect::create();
        request->setEndRemoveFlg(true);
        request->setOnFinishedUpdate([&] { finished = true; });
        const engine::RefPtr<EventListDownloadConnect> keep(request);
        scene()->addChild(request);
        request->connect();
        waitFor([&] { return finished || request->getParent() == nullptr; }, std::chrono::seconds(5));
        return finished;
    }
};

TEST_F(EventListDownloadServerTest, TheListIsStoredAndHostileAnswersLeaveIt)
{
    ASSERT_TRUE(run());
    EXPECT_EQ(EventListData::readEventListData(kHostAvatar).size(), 2u);
    EXPECT_EQ(EventListData::getInstance()->getPeriodEventList().size(), 1u);
    EXPECT_EQ(EventListData::getInstance()->getWeekEventList().size(), 1u);

    for (const char* answer : { R"({"code":1})", R"({"code":1,"regular_event_stage":"none"})",
             R"({"code":1,"regular_event_stage":[1,2],"resource_data":7})" }) {
        SCOPED_TRACE(answer);
        addFault(std::string(R"({"path":"event/get_event_list.php","fault":"answer","answer":)") + answer + "}");
        run();
        EXPECT_EQ(EventListData::readEventListData(kHostAvatar).size(), 2u);
        EXPECT_EQ(EventListData::getInstance()->getPeriodEventList().size(), 1u);
    }
}

} // namespace
