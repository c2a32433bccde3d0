// Multi-play battles against the stand-in server: a client whose battle
// socket is cut turns single play, becomes the host and plays its battle to
// the clear alone; a client kicked from the presence room does the same, and
// the host asks the presence room for its members.

#include "BattleServerFixture.h"
#include "BattleTestClient.h"

#include "battle/engine/BattleConnectBase.h"
#include "battle/engine/BattleController.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleCharacter.h"
#include "battle/engine/BattleConnect.h"
#include "battle/engine/BattleQuest.h"
#include "battle/engine/BattleRoom.h"

#include "data/Define.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace battletest;

namespace {

namespace ev = BattleEventName;
using Section = BattleController::Section;

// The battle scene's part: the controller's frame step every frame.
class SceneStep final : public engine::Node {
public:
    static SceneStep* create(BattleController* controller)
    {
        auto* step = new SceneStep();
        step->m_controller = controller;
        return engine::autoreleaseIfInitialised(step, step->init());
    }
    void update(float dt) override { m_controller->update(dt); }

private:
    SceneStep() = default;
    BattleController* m_controller { nullptr };
};

class BattleControllerServerTest : public BattleServerFixture {
protected:
    void SetUp() override
    {
        BattleServerFixture::SetUp();
        battleTestDefines();
    }
    void releaseClients() override
    {
        if (m_controller)
            m_controller->removeFromParent();
        m_controller = nullptr;
        if (m_step)
            m_step->removeFromParent();
        m_step = nullptr;
        m_world = nullptr;
        m_managers.clear();
        DefineUtil::delInstance();
    }

    bool reach(Section section)
    {
        return waitFor([&] { return m_controller->getNowSection() == section; }, std::chrono::seconds(10));
    }
    static BattleConnectBase* connection() { return BattleConnect::getInstance()->getConnect(); }
    static int count(const std::string& event)
    {
        const auto events = received("battleMain");
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.first == event; }));
    }

    // A battle of the own avatar and 2002 hosted by host, stepped by a scene.
    engine::RefPtr<BattleRoom> start(std::uint32_t host, BattlePlayerCheckManager* playerCheck)
    {
        engine::RefPtr<BattleRoom> room
            = BattleRoom::create(VariantMap { { "room_name", "room12" }, { "host_id", static_cast<int>(host) } });
        room->setEntrant({ kOwnAvatar, 2002 });
        m_world = BattleCharacter::create(nullptr, room.get(), battleTestLines({ kOwnAvatar, 2002 }),
            battleTestWaves({ { 1001, 500, 40, 1, 1000000 } }));
        m_world->getEnemyManager()->setBeginEnemy();
        engine::RefPtr<BattleQuest> quest = BattleQuest::create(VariantMap());
        m_controller = BattleController::create(room.get(), quest.get(), m_world.get(), playerCheck);
        EXPECT_TRUE(m_controller);
        m_layer->addChild(m_controller.get());
        m_step = SceneStep::create(m_controller.get());
        m_layer->addChild(m_step.get());
        m_step->scheduleUpdate();
        return room;
    }

    std::vector<engine::RefPtr<BattlePlayerCheckManager>> m_managers;
    engine::RefPtr<BattleCharacter> m_world;
    engine::RefPtr<BattleController> m_controller;
    engine::RefPtr<SceneStep> m_step;
};

TEST_F(BattleControllerServerTest, AGuestWhoseBattleSocketIsCutFinishesItsBattleAlone)
{
    engine::RefPtr<BattleRoom> room = start(2002, nullptr);
    ASSERT_EQ(connection()->getKind(), BattleConnectBase::Kind::Multi);

    BattleRootEmitter::getInstance()->emitListener(ev::SceneConnect, 4, 0);
    ASSERT_TRUE(waitFor([] { return count("enterRoom") == 1; })) << "the room entry went to the server";
    for (const auto& [id, avatar] : m_world->getAvatarManager()->getAll())
        avatar->emitListenerMyself(ev::SubjectAppearEnd);
    BattleRootEmitter::getInstance()->emitListener(ev::AvatarEffectBonusEndAll, 32, 0);
    ASSERT_TRUE(reach(Section::QuestStartWait));
    ASSERT_FALSE(waitFor([&] { return m_controller->getNowSection() != Section::QuestStartWait; },
        std::chrono::milliseconds(800)))
        << "the host never answers";

    control("POST", "disconnect", R"({"namespace":"battleMain"})");
    ASSERT_TRUE(reach(Section::QuestStart));
    EXPECT_TRUE(room->getHostFlg());
    EXPECT_EQ(connection()->getKind(), BattleConnectBase::Kind::Single);
    EXPECT_EQ(m_world->getPlayerKey(), (std::vector<std::string> { std::to_string(kOwnAvatar) }));

    const std::vector<std::pair<Section, std::pair<const char*, std::uint16_t>>> staging {
        { Section::QuestStart, { ev::StagingDirectionWaveEnd, 4 } },
        { Section::BattleStart, { ev::SubjectAppearEndAll, 64 } },
        { Section::Battle, { ev::SubjectDownEndAll, 64 } },
    };
    for (const auto& [section, event] : staging) {
        ASSERT_TRUE(reach(section)) << static_cast<int>(section);
        BattleRootEmitter::getInstance()->emitListener(event.first, event.second, 0);
    }
    ASSERT_TRUE(reach(Section::ClearEnd));
    EXPECT_EQ(count("enterRoom"), 1);
}

TEST_F(BattleControllerServerTest, AKickFromThePresenceRoomTurnsTheBattleSinglePlay)
{
    engine::RefPtr<BattleRoom> bare = BattleRoom::create(VariantMap { { "room_name", "room12" } });
    BattlePlayerCheckManager* mine = DeviceCheckManager::create(bare.get(), kOwnId, kOwnAvatar);
    BattlePlayerCheckManager* theirs = DeviceCheckManager::create(bare.get(), 1002, 2002);
    m_managers = { mine, theirs };
    mine->connect();
    theirs->connect();
    ASSERT_TRUE(waitFor([] { return received("battlePlayerCheck").size() == 2; })) << "both alive checks";

    engine::RefPtr<BattleRoom> room = start(kOwnAvatar, mine);
    BattleRootEmitter::getInstance()->emitListener(ev::SceneConnect, 4, 0);
    ASSERT_TRUE(waitFor([] { return count("enterRoom") == 1; }));
    for (const auto& [id, avatar] : m_world->getAvatarManager()->getAll())
        avatar->emitListenerMyself(ev::SubjectAppearEnd);
    BattleRootEmitter::getInstance()->emitListener(ev::AvatarEffectBonusEndAll, 32, 0);
    ASSERT_TRUE(reach(Section::QuestStartWait));
    // Waiting for the other player, the host asks who is still there.
    ASSERT_TRUE(waitFor([] {
        const auto events = received("battlePlayerCheck");
        return std::any_of(events.begin(), events.end(), [](const auto& e) { return e.first == "getRoomMember"; });
    }));
    EXPECT_FALSE(room->getToSinglePlay());

    theirs->emitKick(kOwnAvatar);
    ASSERT_TRUE(waitFor([&] { return room->getToSinglePlay(); }));
    EXPECT_EQ(connection()->getKind(), BattleConnectBase::Kind::Single);
    ASSERT_TRUE(reach(Section::QuestStart)) << "alone, its own report starts the quest";
}

} // namespace
