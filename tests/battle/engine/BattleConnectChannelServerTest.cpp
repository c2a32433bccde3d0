// Two and three battle clients in one room against the stand-in server:
// each client with its own socket on the battleMain namespace and its own
// account, every game message through the room's host. Every client applies
// the same messages in the same order.

#include "BattleRoomServerFixture.h"

#include "core/CryptoEx.h"
#include "core/ServerResponse.h"
#include "core/Socket.h"
#include "core/SocketConnectTimeView.h"
#include "core/SocketListener.h"
#include "core/SocketManager.h"
#include "data/Define.h"
#include "data/UserData.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "net/SocketIO.h"
#include "settings/Settings.h"
#include "support/ConnectServerFixture.h"
#include "support/MainLoopPump.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace battletest;

namespace {

class BattleConnectChannelServerTest : public BattleRoomServerFixture {
protected:
    // Avatars 10 (host) and 20 in line 1, 30 and 40 in line 2; the members
    // are the first count of 10, 20, 30, the rest computer-controlled.
    void startRoom(std::size_t count)
    {
        const std::vector<std::uint32_t> all { 10, 20, 30 };
        const std::vector<std::uint32_t> members(all.begin(), all.begin() + static_cast<long>(count));
        const VariantMap avatars = battleTestAvatars({ { 10, 1, false }, { 20, 1, true, count < 2 },
            { 30, 2, false, count < 3 }, { 40, 2, true, true } });
        // Enemies that decide nothing by themselves: the host's decision is sent below.
        const VariantMap enemies = battleTestWaves({ { 1001, 500, 300, 1, 1000000 }, { 1002, 500, 300, 1, 1000000 } });
        for (const std::uint32_t id : members) {
            m_clients.push_back(std::make_unique<BattleTestClient>(id + 1000, id));
            BattleTestClient& client = *m_clients.back();
            engine::Node* parent = m_layer.get();
            client.build(VariantMap { { "room_name", m_roomName }, { "host_id", 10 } }, members, avatars, enemies,
                [id, parent](BattleRoom* room) -> BattleConnectBase* {
                    return DeviceConnect::create(room, id + 1000, id, parent);
                });
            client.emit("SceneQuestStart", {}, 128);
            ASSERT_TRUE(run([&] { return !client.delivered("4:ConnectConnect").empty(); })) << id << " connects";
            // Into the room one after another, as the waiting room sends them.
            client.emit("ConnectEnterRoom", {});
            ASSERT_TRUE(run([&] { return !client.delivered("4:ConnectEnterRoom").empty(); })) << id << " enters";
        }
    }
    // Every client's frame with every frame of the main loop.
    bool run(const std::function<bool()>& done)
    {
        return support::pumpUntil([&] {
            for (const auto& client : m_clients)
                client->step(1.0f / 60);
            return done();
        }, std::chrono::seconds(20));
    }
    static std::vector<std::string> actionsOf(const BattleTestClient& client)
    {
        std::vector<std::string> out = client.delivered("128:ConnectActionAvatar");
        for (const std::string& enemy : client.delivered("128:ConnectActionEnemy"))
            out.push_back(enemy);
        return out;
    }
    static VariantMap action(std::uint32_t avatar, const char* seed)
    {
        return VariantMap { { "action_avatar_id", std::to_string(avatar) }, { "action", "1" },
            { "target_ally", std::to_string(avatar) }, { "target_enemy", "1001" }, { "sp", "0" }, { "en", "0" },
            { "seed", seed } };
    }
    // Every member acts once, all in the same frame, and the host's enemy too.
    void everyoneActs()
    {
        const char* seeds[] = { "111111", "222222", "333333" };
        for (std::size_t i = 0; i < m_clients.size(); ++i)
            m_clients[i]->emit("ConnectActionAvatar", action(m_clients[i]->getAvatarId(), seeds[i]));
        m_clients.front()->emit("ConnectActionEnemy", VariantMap { { "action_enemy_id", "1002" }, { "action", "1" },
                                                          { "target_ally", "0" }, { "target_enemy", "20" },
                                                          { "seed", "444444" } });
    }
    std::string dump() const
    {
        std::string out;
        for (const auto& client : m_clients) {
            out += "\nclient " + std::to_string(client->getAvatarId()) + ":";
            for (const std::string& entry : client->delivered())
                out += "\n  " + entry;
            for (const std::string& entry : client->applied())
                out += "\n  applied " + entry;
        }
        return out;
    }
    void expectAlike(std::size_t messages)
    {
        ASSERT_TRUE(run([&] {
            for (const auto& client : m_clients)
                if (client->applied().size() < messages)
                    return false;
            return true;
        })) << "every client applies every message" << dump();
        // A few more frames: nothing arrives twice.
        for (int i = 0; i < 30; ++i)
            run([] { return true; });
        const BattleTestClient& host = *m_clients.front();
        EXPECT_EQ(host.applied().size(), messages);
        for (const auto& client : m_clients) {
            EXPECT_EQ(client->applied(), host.applied()) << client->getAvatarId();
            EXPECT_EQ(client->delivered("128:ConnectActionAvatar"), host.delivered("128:ConnectActionAvatar"));
            EXPECT_EQ(actionsOf(*client), actionsOf(host)) << client->getAvatarId();
        }
    }

};

TEST_F(BattleConnectChannelServerTest, TwoClientsApplyTheSameMessagesInTheSameOrder)
{
    startRoom(2);
    EXPECT_TRUE(run([&] { return m_clients[0]->delivered("4:ConnectEnterRoomOther").size() == 1; }))
        << "the host sees the guest enter";
    everyoneActs();
    expectAlike(3);
    // The guest's action left it for the host alone and came back stamped.
    const std::vector<VariantMap> received = m_clients[1]->payloads("128:ConnectActionAvatar");
    ASSERT_EQ(received.size(), 2u);
    for (const VariantMap& message : received)
        EXPECT_FALSE(ServerResponse::getString(message, "bc9", "").empty());
}

TEST_F(BattleConnectChannelServerTest, ThreeClientsApplyTheSameMessagesInTheSameOrder)
{
    startRoom(3);
    everyoneActs();
    expectAlike(4);
    // Each client's view ends the actions it played.
    for (const auto& client : m_clients)
        for (std::uint32_t id : { 10u, 20u, 30u })
            client->emit("SubjectActionEnd", {}, 32, id);
    everyoneActs();
    expectAlike(7);
}

} // namespace
