// A single-play battle against the stand-in server: a host alone in its
// room downloads its battle through the real requests, the download screen
// hands it to the battle scene, and the battle runs through both waves to
// the clear, whose tap opens the result download; a defeat's tap reports the
// break-off to the server and leaves the battle. The views that report the
// appearances and falls are not in this program: the test reports them as
// they would.

#include "battle/flow/BattleDownloadScene.h"
#include "battle/flow/BattleResultDownloadScene.h"
#include "battle/flow/BattleScene.h"

#include "battle/requests/BattleRequestsServerEnv.h"

#include "battle/engine/BattleAvatarManager.h"
#include "battle/engine/BattleCharacter.h"
#include "battle/engine/BattleConnect.h"
#include "battle/engine/BattleController.h"
#include "battle/engine/BattleEnemy.h"
#include "battle/engine/BattleEnemyManager.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleSetting.h"
#include "battle/engine/BattleShare.h"
#include "battle/engine/BattleSubjectStatus.h"
#include "battle/requests/BattleUtil.h"

#include "quest/data/QuestAvatarData.h"
#include "reward/data/UserItem.h"

#include "core/SoundManager.h"
#include "core/qiv/AudioEngine.h"
#include "ui/ModalLayer.h"
#include "ui/TouchNode.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

using namespace battle_requests_test;

namespace {

namespace ev = BattleEventName;
using Section = BattleController::Section;

constexpr std::chrono::seconds kLoaded { 30 };

class BattleSceneServerTest : public BattleRequestsServerEnv {
protected:
    void SetUp() override
    {
        BattleRequestsServerEnv::SetUp();
        useRealtimeHost();
    }
    void TearDown() override
    {
        // Back to the start-up's result opener, which later tests of the process meet.
        BattleResultDownloadScene::install();
        m_battle = nullptr;
        engine::Director::getInstance()->runWithScene(scene());
        releaseRealtimeHost();
        BattleConnect::delInstance();
        dropBattleState();
        BattleRequestsServerEnv::TearDown();
    }

    // The download of a room hosted alone, to the battle scene.
    void download()
    {
        const engine::RefPtr<BattleRoom> room = makeRoom();
        ASSERT_TRUE(room);
        BattleDownloadScene* screen = BattleDownloadScene::create(room.get(), {}, nullptr);
        ASSERT_NE(screen, nullptr);
        scene()->addChild(screen);
        ASSERT_TRUE(waitFor([&] { return (m_battle = runningBattle()) != nullptr; }, kLoaded))
            << "the download stopped in section " << static_cast<int>(screen->getEffectiveSection());
    }
    static BattleScene* runningBattle()
    {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (running == nullptr)
            return nullptr;
        for (engine::Node* child : running->getChildren())
            if (auto* battle = dynamic_cast<BattleScene*>(child))
                return battle;
        return nullptr;
    }
    BattleController* controller() const { return m_battle->getController(); }
    // Noting every section the controller passes.
    bool reach(Section section)
    {
        return waitFor([&] {
            const Section now = controller()->getNowSection();
            if (m_sections.empty() || m_sections.back() != now)
                m_sections.push_back(now);
            return now == section;
        }, kLoaded);
    }
    static void emit(const char* event, std::uint16_t filter, const VariantMap& payload = {})
    {
        BattleRootEmitter::getInstance()->emitListener(event, payload, filter, 0);
    }
    // The wave's enemies appear, as their layers report it.
    void appear()
    {
        for (const auto& [id, enemy] : m_battle->getBattleChara()->getEnemyManager()->getBattleEnemy())
            emit(ev::SubjectAppearEnd, 64, VariantMap { { "subject_id", std::to_string(enemy->getSubjectId()) } });
    }
    // Every enemy of the wave falls, as the hits and the rigs would have it.
    void defeatWave()
    {
        const BattleEnemyManager::EnemyMap enemies = m_battle->getBattleChara()->getEnemyManager()->getBattleEnemy();
        for (const auto& [id, enemy] : enemies) {
            enemy->getStatus()->changeHp(0);
            emit(ev::SubjectDownEnd, 64, VariantMap { { "subject_id", std::to_string(enemy->getSubjectId()) } });
        }
    }
    engine::RefPtr<BattleScene> m_battle;
    std::vector<Section> m_sections;
};

TEST_F(BattleSceneServerTest, AHostAlonePlaysItsBattleFromTheDownloadToTheClearAndItsResult)
{
    int opened = 0;
    BattleScene::setResultOpener([&](BattleScene*, std::uint8_t, BattleEvaluation*, bool) {
        ++opened;
        return static_cast<engine::Scene*>(nullptr);
    });
    download();
    ASSERT_TRUE(m_battle);
    EXPECT_EQ(sent("battle/get_entrant.php").size(), 1u);
    EXPECT_EQ(sent("battle/download_host.php").size(), 1u);

    ASSERT_TRUE(reach(Section::Connect));
    // Every avatar has appeared (as its layer reports it), then the bonus stagings end.
    for (const auto& [id, avatar] : m_battle->getBattleChara()->getAvatarManager()->getAll())
        avatar->emitListenerMyself(ev::SubjectAppearEnd);
    emit(ev::AvatarEffectBonusEndAll, 32);
    // The host starts the quest on its own report; nothing shows the wave's
    // title, which ends at once.
    ASSERT_TRUE(reach(Section::BattleStart));
    appear();
    ASSERT_TRUE(reach(Section::Battle)) << "in " << static_cast<int>(controller()->getNowSection());
    EXPECT_FALSE(m_battle->getModalLayer()->isVisible());
    defeatWave();
    ASSERT_TRUE(reach(Section::BossReady));
    // The world does not move its enemies to the next wave at a wave's ready
    // section yet; until it does, the test moves them as it would.
    if (m_battle->getBattleChara()->getEnemyWaveId() == 1)
        m_battle->getBattleChara()->getEnemyManager()->setNextEnemy();
    ASSERT_TRUE(reach(Section::BattleStart));
    appear();
    ASSERT_TRUE(reach(Section::Battle));
    // The boss drops a treasure: the wave ends once it reached the strip.
    defeatWave();
    ASSERT_TRUE(reach(Section::ClearEnd));
    for (const Section passed : { Section::QuestStart, Section::WaveStartWait, Section::WaveEndWait, Section::BossReady })
        EXPECT_NE(std::find(m_sections.begin(), m_sections.end(), passed), m_sections.end())
            << static_cast<int>(passed);
    // The tap area awaits the player's tap (the scene test taps it).
    ASSERT_NE(m_battle->getTouchNode(), nullptr);
    m_battle->callbackTouchClear();
    ASSERT_TRUE(waitFor([&] { return opened == 1; }, kLoaded));
    EXPECT_TRUE(sent("battle/download_break.php").empty());
}

TEST_F(BattleSceneServerTest, ADefeatsTapReportsTheBreakOffOnceAndLeavesTheBattle)
{
    download();
    ASSERT_TRUE(m_battle);
    ASSERT_TRUE(reach(Section::Connect));
    emit(ev::SceneGameOver, 2);
    ASSERT_NE(m_battle->getTouchNode(), nullptr);
    m_battle->callbackTouchGameOver();
    m_battle->callbackTouchGameOver();
    ASSERT_TRUE(waitFor([&] { return runningBattle() == nullptr; }, kLoaded));
    EXPECT_EQ(sent("battle/download_break.php").size(), 1u);
}

} // namespace
