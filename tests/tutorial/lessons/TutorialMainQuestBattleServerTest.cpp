// The main-quest lesson's battle against the stand-in server: the host
// alone downloads it through the lesson's endpoint with its one companion
// and without the entrants, and both a defeat's tap and the drop-out tap
// (the own avatar down) make the lesson's room again over the battle,
// without the ordinary break-off report, once.

#include "tutorial/lessons/mainquest/TutorialMainQuestBattle.h"
#include "tutorial/lessons/mainquest/TutorialQuestRoomScenes.h"

#include "battle/engine/BattleConnect.h"
#include "battle/engine/BattleController.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleSetting.h"
#include "battle/engine/BattleShare.h"
#include "battle/flow/BattleResultDownloadScene.h"
#include "battle/requests/BattleRequestsServerEnv.h"
#include "battle/requests/BattleUtil.h"
#include "quest/data/QuestAvatarData.h"
#include "core/SoundManager.h"
#include "core/qiv/AudioEngine.h"
#include "data/Define.h"
#include "data/DefineBattle.h"
#include "reward/data/UserItem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

using namespace battle_requests_test;

namespace {

using Section = BattleController::Section;
constexpr std::chrono::seconds kLoaded { 30 };

class TutorialMainQuestBattleServerTest : public BattleRequestsServerEnv {
protected:
    void SetUp() override
    {
        BattleRequestsServerEnv::SetUp();
        useRealtimeHost();
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_QUEST_KIND_MAIN", 1 },
            { "DEF_QUEST_DIFFICULTY_NORMAL", 2 } });
    }
    void TearDown() override
    {
        m_battle = nullptr;
        engine::Director::getInstance()->runWithScene(scene());
        releaseRealtimeHost();
        BattleConnect::delInstance();
        dropBattleState();
        BattleRequestsServerEnv::TearDown();
    }

    void download()
    {
        const engine::RefPtr<BattleRoom> room = makeRoom();
        ASSERT_TRUE(room);
        const TutorialMainQuestBattleDownloadScene::Companions companions {
            engine::RefPtr<QuestAvatarData>(QuestAvatarData::create(0, 0, 1, 1))
        };
        auto* screen = TutorialMainQuestBattleDownloadScene::create(room.get(), companions);
        ASSERT_NE(screen, nullptr);
        scene()->addChild(screen);
        ASSERT_TRUE(waitFor([&] { return (m_battle = runningBattle()) != nullptr; }, kLoaded))
            << "the download stopped in section " << static_cast<int>(screen->getEffectiveSection());
        ASSERT_TRUE(waitFor([&] { return m_battle->getController()->getNowSection() == Section::Connect; }, kLoaded));
    }
    static TutorialMainQuestBattleScene* runningBattle()
    {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (running == nullptr)
            return nullptr;
        for (engine::Node* child : running->getChildren())
            if (auto* battle = dynamic_cast<TutorialMainQuestBattleScene*>(child))
                return battle;
        return nullptr;
    }
    static bool roomMakingOnTop()
    {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (running == nullptr)
            return false;
        for (engine::Node* child : running->getChildren())
            if (dynamic_cast<TutorialQuestMatchingMakeRoomScene*>(child))
                return true;
        return false;
    }

    // Two taps push one room making over the battle, without the break-off
    // report and without the revival check behind it, and drop the battle
    // constants.
    void expectRetryAfter(const std::function<void(TutorialMainQuestBattleScene*)>& tap)
    {
        download();
        ASSERT_TRUE(m_battle);
        const std::size_t depth = engine::Director::getInstance()->getSceneStackDepth();
        tap(m_battle.get());
        tap(m_battle.get());
        EXPECT_TRUE(m_battle->isRetryPushed());
        // The battle constants go with the battle: the next room's download fetches them again.
        EXPECT_FALSE(DefineBattleUtil::hasInstance());
        ASSERT_TRUE(waitFor(roomMakingOnTop, kLoaded));
        EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), depth + 1);
        EXPECT_TRUE(sent("battle/download_break.php").empty());
        EXPECT_FALSE(m_battle->isScheduled("revive_check"));
    }

    engine::RefPtr<TutorialMainQuestBattleScene> m_battle;
};

TEST_F(TutorialMainQuestBattleServerTest, TheLessonsBattleComesFromItsOwnDownloadWithoutTheEntrants)
{
    download();
    ASSERT_TRUE(m_battle);
    EXPECT_TRUE(sent("battle/get_entrant.php").empty());
    EXPECT_TRUE(sent("battle/download_host.php").empty());
    ASSERT_EQ(sent(TutorialMainQuestBattleDownloadScene::kPath).size(), 1u);
    EXPECT_FALSE(m_battle->getMenuView()->isVisible());
}

TEST_F(TutorialMainQuestBattleServerTest, ADefeatMakesTheRoomAgainOnce)
{
    expectRetryAfter([](TutorialMainQuestBattleScene* battle) { battle->callbackTouchGameOver(); });
}

// Without this the drop-out tap would lead nowhere with the back key off.
TEST_F(TutorialMainQuestBattleServerTest, TheDropOutMakesTheRoomAgainOnce)
{
    expectRetryAfter([](TutorialMainQuestBattleScene* battle) { battle->callbackTouchDropOut(); });
}

} // namespace
