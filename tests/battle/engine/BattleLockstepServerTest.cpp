// Lockstep against the stand-in server: two and four clients in one battle
// room, each with its own account, battleMain socket and world, play a
// scripted battle of three waves. Every round each player acts for its own
// avatar and the host for the enemies and the computer's avatars; once every
// client has applied the round, each lands the round's hits as its views
// would. Every client must build the same hit lists and come to the same
// battle state, round after round, and again after the host has left and the
// next player has taken the host role over.

#include "BattleRoomServerFixture.h"

#include "battle/engine/BattleEventName.h"

#include "core/ServerResponse.h"

#include "support/MainLoopPump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace battletest;

namespace {

namespace ev = BattleEventName;

class BattleLockstepServerTest : public BattleRoomServerFixture {
protected:
    // Avatars 10 (the host) and 20 in line 1, 30 and 40 in line 2; the
    // first count of them play, the others are the computer's. Waves 1 and 2
    // of two enemies, a boss wave 3 of one; no enemy decides by itself.
    void startRoom(std::size_t count)
    {
        const std::vector<std::uint32_t> all { 10, 20, 30, 40 };
        m_players.assign(all.begin(), all.begin() + static_cast<long>(count));
        std::vector<BattleTestAvatar> avatars;
        for (const std::uint32_t id : all)
            avatars.push_back(BattleTestAvatar { id, static_cast<std::uint8_t>(id <= 20 ? 1 : 2), id % 20 == 0,
                std::find(m_players.begin(), m_players.end(), id) == m_players.end(), 2000 });
        const VariantMap waves = battleTestWaves({ { 1001, 3000, 30, 1, 1000000 }, { 1002, 3000, 30, 1, 1000000 },
            { 2001, 3000, 30, 2, 1000000 }, { 2002, 3000, 30, 2, 1000000 }, { 3001, 5000, 45, 3, 1000000 } });
        for (const std::uint32_t id : m_players) {
            m_clients.push_back(std::make_unique<BattleTestClient>(id + 1000, id));
            BattleTestClient& client = *m_clients.back();
            engine::Node* parent = m_layer.get();
            client.build(VariantMap { { "room_name", m_roomName }, { "host_id", 10 } }, m_players,
                battleTestAvatars(avatars), waves, [id, parent](BattleRoom* room) -> BattleConnectBase* {
                    return DeviceConnect::create(room, id + 1000, id, parent);
                });
            // Weapons that never ready an action by themselves within the
            // test, so that every action is the script's.
            battleTestArm(client, 1000000);
            client.emit(ev::SceneQuestStart, {}, 128);
            ASSERT_TRUE(run([&] { return !client.delivered("4:ConnectConnect").empty(); })) << id << " connects";
            client.emit(ev::ConnectEnterRoom, {});
            ASSERT_TRUE(run([&] { return !client.delivered("4:ConnectEnterRoom").empty(); })) << id << " enters";
        }
    }
    bool run(const std::function<bool()>& done)
    {
        return support::pumpUntil([&] {
            for (const auto& client : m_clients)
                client->step(1.0f / 60);
            return done();
        }, std::chrono::seconds(30));
    }
    BattleTestClient& host()
    {
        for (const auto& client : m_clients)
            if (client->room()->getHostFlg())
                return *client;
        return *m_clients.front();
    }
    // One round: every player acts for its own avatar, the host for the
    // computer's avatars and every enemy of the wave; then every client lands
    // the round's hits and ends its actions.
    void playRound(int round)
    {
        BattleTestClient& decider = host();
        const std::vector<std::uint32_t> enemies = enemyIds();
        std::vector<std::pair<std::uint16_t, std::uint32_t>> actors;
        int n = 0;
        const auto seed = [&n, round]() { return std::to_string(100000 + round * 1000 + n++); };
        for (const std::uint32_t avatar : { 10u, 20u, 30u, 40u }) {
            BattleTestClient& sender = owner(avatar, decider);
            sender.emit(ev::ConnectActionAvatar,
                VariantMap { { "action_avatar_id", std::to_string(avatar) }, { "action", "1" },
                    { "target_ally", std::to_string(avatar) },
                    { "target_enemy", std::to_string(enemies[(avatar / 10 + static_cast<std::uint32_t>(round)) % enemies.size()]) },
                    { "sp", "0" }, { "en", "0" }, { "seed", seed() } });
            actors.emplace_back(32, avatar);
        }
        for (std::size_t i = 0; i < enemies.size(); ++i) {
            decider.emit(ev::ConnectActionEnemy,
                VariantMap { { "action_enemy_id", std::to_string(enemies[i]) }, { "action", "1" }, { "target_ally", "0" },
                    { "target_enemy", std::to_string(10 * ((i + static_cast<std::size_t>(round)) % 4 + 1)) },
                    { "seed", seed() } });
            actors.emplace_back(64, enemies[i]);
        }
        m_expected += actors.size();
        ASSERT_TRUE(run([&] {
            return std::all_of(m_clients.begin(), m_clients.end(),
                [this](const auto& client) { return client->applied().size() >= m_expected; });
        })) << "round " << round << " applied everywhere" << dump();
        for (const auto& client : m_clients) {
            EXPECT_EQ(client->applied().size(), m_expected) << "only the script acts";
            EXPECT_EQ(client->applied(), m_clients.front()->applied()) << "hit lists of " << client->getAvatarId();
            for (const auto& [filter, id] : actors) {
                client->emit(ev::SubjectActionDamage, VariantMap { { "subject_id", std::to_string(id) } }, filter, 0);
                client->emit(ev::SubjectActionEnd, {}, filter, id);
            }
        }
        expectSameState("after round " + std::to_string(round));
    }
    BattleTestClient& owner(std::uint32_t avatar, BattleTestClient& decider)
    {
        for (const auto& client : m_clients)
            if (client->getAvatarId() == avatar && !client->world()->isNpcAvatar(avatar))
                return *client;
        return decider;
    }
    std::vector<std::uint32_t> enemyIds() const
    {
        std::vector<std::uint32_t> ids;
        for (const auto& [id, enemy] : m_clients.front()->world()->getEnemyManager()->getBattleEnemy())
            ids.push_back(id);
        return ids;
    }
    // HP, fall and control of every fighter, the host and the wave.
    static std::string state(const BattleTestClient& client)
    {
        BattleCharacter* world = client.world();
        std::string out = "host " + std::to_string(client.room()->getHostId()) + " wave "
            + std::to_string(world->getEnemyWaveId()) + ":";
        for (const auto& [id, avatar] : world->getAvatarManager()->getAll())
            out += " " + std::to_string(id) + (avatar->getNpcFlg() ? "c" : "p") + "=" + std::to_string(avatar->getNowHp());
        for (const auto& [id, enemy] : world->getEnemyManager()->getBattleEnemy())
            out += " " + std::to_string(id) + "=" + std::to_string(enemy->getNowHp());
        return out;
    }
    void expectSameState(const std::string& when)
    {
        const std::string reference = state(*m_clients.front());
        for (const auto& client : m_clients)
            EXPECT_EQ(state(*client), reference) << when << " on " << client->getAvatarId();
        m_states.push_back(reference);
    }
    void nextWave()
    {
        for (const auto& client : m_clients)
            client->emit(ev::SceneWaveReady, {}, 128);
        expectSameState("at the next wave");
    }
    // The host's client goes; the others learn it from the presence room and
    // the next player claims the host role through the server.
    void hostLeaves()
    {
        const std::uint32_t leaving = host().getAvatarId();
        m_clients.erase(std::remove_if(m_clients.begin(), m_clients.end(),
                            [leaving](const auto& client) { return client->getAvatarId() == leaving; }),
            m_clients.end());
        for (const auto& client : m_clients) {
            const BattleTestClient::Scope scope(*client);
            client->world()->updatePlayerLeave(leaving);
        }
        ASSERT_TRUE(run([&] {
            return std::all_of(m_clients.begin(), m_clients.end(),
                [](const auto& client) { return client->room()->getHostId() == 20; });
        })) << "every client takes 20 for the host" << dump();
        EXPECT_TRUE(host().room()->getHostFlg());
        EXPECT_EQ(host().getAvatarId(), 20u);
        // What the clients have applied so far stays as the reference.
        m_expected = m_clients.front()->applied().size();
        expectSameState("after the host left");
    }
    // Three waves of two rounds, the host leaving before the last.
    void playBattle()
    {
        int round = 0;
        for (int wave = 1; wave <= 3; ++wave) {
            if (wave == 3)
                hostLeaves();
            for (int i = 0; i < 2; ++i)
                playRound(++round);
            if (wave < 3)
                nextWave();
        }
    }
    std::string dump() const
    {
        std::string out;
        for (const auto& client : m_clients) {
            out += "\nclient " + std::to_string(client->getAvatarId()) + " " + state(*client) + ":";
            for (const std::string& entry : client->applied())
                out += "\n  applied " + entry;
        }
        return out;
    }

    std::vector<std::uint32_t> m_players;
    std::vector<std::string> m_states;
    std::size_t m_expected { 0 };
};

TEST_F(BattleLockstepServerTest, TwoClientsPlayThreeWavesAlikeAndTheGuestGoesOnAsHost)
{
    startRoom(2);
    ASSERT_NO_FATAL_FAILURE(playBattle());
    EXPECT_EQ(m_clients.size(), 1u);
    EXPECT_EQ(m_clients.front()->world()->getEnemyWaveId(), 3u);
    EXPECT_TRUE(m_clients.front()->world()->isNpcAvatar(10));
    // The fight left marks: HP moved between the rounds.
    EXPECT_NE(m_states.front(), m_states.back());
}

TEST_F(BattleLockstepServerTest, FourClientsPlayThreeWavesAlikeBeforeAndAfterTheHostLeaves)
{
    startRoom(4);
    ASSERT_NO_FATAL_FAILURE(playBattle());
    ASSERT_EQ(m_clients.size(), 3u);
    for (const auto& client : m_clients) {
        EXPECT_EQ(client->world()->getEnemyWaveId(), 3u);
        EXPECT_TRUE(client->world()->isNpcAvatar(10));
        // The computer's avatar 10 still acts in the last round, for the new host.
        const std::vector<std::string>& applied = client->applied();
        EXPECT_TRUE(std::any_of(applied.end() - 5, applied.end(),
            [](const std::string& entry) { return entry.rfind("1/10:", 0) == 0; }));
    }
    EXPECT_NE(m_states.front(), m_states.back());
}

} // namespace
