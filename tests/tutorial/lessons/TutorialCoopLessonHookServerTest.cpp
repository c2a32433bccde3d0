// The co-op lesson's hook: the free join's battle data, fetched from the
// stand-in server, becomes the battle's tutorial map that the lesson
// battle's download reads.

#include "data/DataFlowServerFixture.h"

#include "tutorial/lessons/TutorialCoopLessonScreens.h"

#include "battle/requests/BattleUtil.h"
#include "core/ServerResponse.h"
#include "data/UserData.h"
#include "quest/requests/QuestMatchingTutorialDownload.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

namespace {

// Runs the request on its own, without any lesson screen. The hook under test is whatever
// install() registers, and the battle map is the one place where its effect is read.
class TutorialCoopLessonHookServerTest : public datatest::DataFlowServerFixture {
protected:
    void SetUp() override
    {
        DataFlowServerFixture::SetUp();
        loadCodes();
        UserData::getInstance()->setOwnId(1001);
        UserData::getInstance()->setAvatarId(2001);
        // An empty map before the request means that a quest id found later can come only from
        // this request's answer.
        BattleUtil::getInstance()->setTutorialMap({});
        TutorialCoopLessonScreens::install();
    }
    void TearDown() override
    {
        // The handler is static, so it would outlive this test and go on filling the battle's map
        // in later tests of the process. It is cleared before the map, which then stays empty.
        QuestMatchingTutorialDownload::setTutorialDataHandler(nullptr);
        BattleUtil::getInstance()->setTutorialMap({});
        DataFlowServerFixture::TearDown();
    }
};

TEST_F(TutorialCoopLessonHookServerTest, TheFreeJoinsBattleDataBecomesTheBattlesTutorialMap)
{
    engine::RefPtr<QuestMatchingTutorialDownload> request(QuestMatchingTutorialDownload::create());
    bool done = false;
    request->setOnSuccessCallback([&done] { done = true; });
    screen()->addChild(request.get());
    request->connect();
    ASSERT_TRUE(waitFor([&done] { return done; }));
    const VariantMap map = BattleUtil::getInstance()->getTutorialMap();
    // The default 0 differs from 101, so a missing section or a missing id fails here as well as a
    // wrong one.
    EXPECT_EQ(ServerResponse::getIVal(ServerResponse::getMap(map, "quest_data"), "quest_id", 0), 101);
}

} // namespace
