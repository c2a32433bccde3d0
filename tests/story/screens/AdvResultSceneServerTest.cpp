// The story result screen against the stand-in server: the story reported
// read, then only the return callback when one is given, else the lobby
// when no quest entry screen is remembered.

#include "story/screens/AdvResultScene.h"

#include "battle/requests/BattleRequestsServerEnv.h"
#include "quest/requests/QuestAdventureConnect.h"

#include "core/ServerResponse.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"

namespace {

class AdvResultSceneServerTest : public battle_requests_test::BattleRequestsServerEnv {
protected:
    // The builder is static and holds a raw pointer to a scene that the test's RefPtr has released
    // by now, so it must not stay installed for the next test.
    void TearDown() override
    {
        SceneTable::setBuilder(SceneTable::Screen::Lobby, nullptr);
        BattleRequestsServerEnv::TearDown();
    }
    // Returns void so that ASSERT_NE can be used. In the request that follows, the 3 appears as
    // adv_id and the 106 as quest_id.
    void open(AdvResultScene::ReturnCallback onReturn)
    {
        AdvResultScene* screen = AdvResultScene::create(1, 3, 106, 1, std::move(onReturn));
        ASSERT_NE(screen, nullptr);
        scene()->addChild(screen);
    }
};

TEST_F(AdvResultSceneServerTest, theStoryIsReportedReadAndTheReturnCallbackAloneRuns)
{
    int returned = 0;
    const engine::RefPtr<engine::Scene> lobby(engine::Scene::create());
    engine::Scene* shown = lobby.get();
    // Installed although it should not be called: if the screen went to the lobby as well as
    // running the callback, the last check would see this scene.
    SceneTable::setBuilder(SceneTable::Screen::Lobby, [shown] { return shown; });
    open([&] { ++returned; });
    ASSERT_TRUE(waitFor([&] { return returned > 0; }));
    const std::vector<VariantMap> reads = sent(QuestAdventureConnect::kPath);
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(ServerResponse::getString(reads[0], "quest_id", ""), "106");
    EXPECT_EQ(ServerResponse::getString(reads[0], "adv_id", ""), "3");
    EXPECT_EQ(ServerResponse::getString(reads[0], "adv_kind", ""), "1");
    EXPECT_EQ(ServerResponse::getString(reads[0], "quest_kind", ""), "1");
    // Sixty frames of 1/60 make one more second, time for a second callback or a late change of
    // scene to show itself.
    for (int i = 0; i < 60; ++i)
        engine::Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_EQ(returned, 1);
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), shown);
}

TEST_F(AdvResultSceneServerTest, withoutACallbackOrARememberedEntryItReturnsToTheLobby)
{
    const engine::RefPtr<engine::Scene> lobby(engine::Scene::create());
    engine::Scene* shown = lobby.get();
    SceneTable::setBuilder(SceneTable::Screen::Lobby, [shown] { return shown; });
    // A null callback leaves the screen to choose where to go, and with no quest entry remembered
    // that is the lobby builder's scene.
    open(nullptr);
    EXPECT_TRUE(waitFor([&] { return engine::Director::getInstance()->getRunningScene() == shown; }));
}

} // namespace
