// Multi-play battles against the stand-in server: a client whose battle
// socket is cut turns single play, becomes the host and plays its battle to
// the clear alone, and leaves the presence room, where the room's host looks
// for who is still there; a client kicked from the presence room does the
// same, and the host asks the presence room for its members.

#include "BattleServerFixture.h"
#include "BattleTestClient.h"

#include "battle/engine/BattleConnectBase.h"
#include "battle/engine/BattleController.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleCharacter.h"
#include "battle/engine/BattleConnect.h"
#include "battle/engine/BattleQuest.h"
#include "battle/engine/BattleRoom.h"

#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"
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

    // The own avatar and 2002 in the presence room, each on a socket of its
    // own, and a battle of theirs hosted by host, waiting for the quest start.
    void startInThePresenceRoom(std::uint32_t host, engine::RefPtr<BattleRoom>& room)
    {
        engine::RefPtr<BattleRoom> bare = BattleRoom::create(VariantMap { { "room_name", "room12" } });
        BattlePlayerCheckManager* mine = DeviceCheckManager::create(bare.get(), kOwnId, kOwnAvatar);
        m_managers = { mine, DeviceCheckManager::create(bare.get(), 1002, 2002) };
        for (const auto& manager : m_managers)
            manager->connect();
        ASSERT_TRUE(waitFor([] { return received("battlePlayerCheck").size() == 2; })) << "both alive checks";

        room = start(host, mine);
        BattleRootEmitter::getInstance()->emitListener(ev::SceneConnect, 4, 0);
        ASSERT_TRUE(waitFor([] { return count("enterRoom") == 1; }));
        for (const auto& [id, avatar] : m_world->getAvatarManager()->getAll())
            avatar->emitListenerMyself(ev::SubjectAppearEnd);
        BattleRootEmitter::getInstance()->emitListener(ev::AvatarEffectBonusEndAll, 32, 0);
        ASSERT_TRUE(reach(Section::QuestStartWait));
    }
    // A message of the room's host (2002), as its channel delivers it to every member.
    static void hostSends(const std::string& onMethod, VariantMap payload)
    {
        static int timeKey = 1000;
        payload["room_name"] = "room12";
        payload["bc2"] = std::to_string(timeKey += 1000);
        payload["bc3"] = onMethod.substr(1);
        payload["bc4"] = onMethod;
        payload["avatar_id"] = "2002";
        const VariantMap body { { "namespace", "battleMain" }, { "event", onMethod }, { "payload", payload } };
        ASSERT_TRUE(ServerResponse::getBool(control("POST", "emit", RapidJsonEx::createJson(body)), "ok", false));
    }
    // Whether the server holds a presence socket of the avatar in the battle's presence room.
    static bool inPresenceRoom(std::uint32_t avatarId)
    {
        const VariantMap sockets = ServerResponse::getMap(control("GET", "sockets"), "sockets");
        for (std::size_t i = 0; i < sockets.size(); ++i) {
            const VariantMap session = ServerResponse::getMap(sockets, std::to_string(i));
            if (ServerResponse::getString(session, "namespace", "") != "battlePlayerCheck"
                || ServerResponse::getIVal(ServerResponse::getMap(session, "account"), "avatar_id", -1)
                    != static_cast<int>(avatarId))
                continue;
            const VariantMap rooms = ServerResponse::getMap(session, "rooms");
            for (std::size_t r = 0; r < rooms.size(); ++r)
                if (ServerResponse::getString(rooms, std::to_string(r), "") == "room12_pc")
                    return true;
        }
        return false;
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

// The room's host moves on only once every member reports the same section
// or has left the presence room; a guest that plays on alone and stays there
// holds the whole party at the wave's end until its own battle ends.
TEST_F(BattleControllerServerTest, AGuestCutAtAWaveEndLeavesThePresenceRoomAndEndsItsWaveAlone)
{
    engine::RefPtr<BattleRoom> room;
    ASSERT_NO_FATAL_FAILURE(startInThePresenceRoom(2002, room));
    // The host starts the quest and the wave; the wave's enemies fall.
    hostSends("_1", {});
    ASSERT_TRUE(reach(Section::QuestStart));
    BattleRootEmitter::getInstance()->emitListener(ev::StagingDirectionWaveEnd, 4, 0);
    ASSERT_TRUE(reach(Section::BattleStart));
    BattleRootEmitter::getInstance()->emitListener(ev::SubjectAppearEndAll, 64, 0);
    ASSERT_TRUE(reach(Section::WaveStartWait));
    hostSends("_3", VariantMap { { "_1", "1" } });
    ASSERT_TRUE(reach(Section::Battle));
    BattleRootEmitter::getInstance()->emitListener(ev::SubjectDownEndAll, 64, 0);
    ASSERT_TRUE(reach(Section::WaveEndWait));
    ASSERT_TRUE(inPresenceRoom(kOwnAvatar));

    // Waiting for the host's wave end, the guest loses its battle socket.
    control("POST", "disconnect", R"({"namespace":"battleMain"})");
    ASSERT_TRUE(waitFor([&] { return room->getToSinglePlay(); }));
    EXPECT_TRUE(waitFor([] { return !inPresenceRoom(kOwnAvatar); })) << "the server still counts the guest in";
    EXPECT_TRUE(inPresenceRoom(2002));
    EXPECT_TRUE(reach(Section::ClearEnd)) << "alone, the guest ends its wave and the battle";
}

TEST_F(BattleControllerServerTest, AKickFromThePresenceRoomTurnsTheBattleSinglePlay)
{
    engine::RefPtr<BattleRoom> room;
    ASSERT_NO_FATAL_FAILURE(startInThePresenceRoom(kOwnAvatar, room));
    BattlePlayerCheckManager* theirs = m_managers.back().get();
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
