// The battle world's players: who appears on entering, when the quest may
// start, the next host when the host leaves (only the chosen client speaks),
// hand-overs to the computer, the running state a joining client takes over
// (from the host alone), the waves' enemies coming on, and wave changes.

#include "BattleTestClient.h"
#include "BattleTestSubject.h"

#include "battle/engine/BattleCharacter.h"
#include "battle/engine/BattleEventName.h"

#include "core/ServerResponse.h"

#include "engine/Director.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace ev = BattleEventName;
// Passed to emit for messages that arrive from the network, such as ConnectEnterRoom. The
// recorders listen elsewhere: on 32 with an avatar's id, 64 with an enemy's, and 2, 4 or 16 with
// id 0. Tests feed one side and watch the other, so an event is recorded only when the world
// itself has passed something on.
constexpr std::uint16_t kInbound = 128;

// Room members and the computer's avatars are two separate lists that nothing here ties together.
// An avatar missing from both, as 30 is in a room of { 10 } with { 20, 40 } as npc, is neither a
// member nor the computer's.
class BattleCharacterPlayersTest : public BattleClientsTest {
protected:
    // Line 1: 10 and 20, line 2: 30 and 40; npc the computer's.
    static VariantMap avatars(const std::vector<std::uint32_t>& npc)
    {
        const auto isNpc = [&npc](std::uint32_t id) { return std::find(npc.begin(), npc.end(), id) != npc.end(); };
        return battleTestAvatars({ { 10, 1, false, isNpc(10) }, { 20, 1, true, isNpc(20) }, { 30, 2, false, isNpc(30) },
            { 40, 2, true, isNpc(40) } });
    }
    // The fourth value places an enemy in its wave: 2001 in wave 2 and 3001 in wave 3, while 1001
    // leaves it out and belongs to wave 1. Tests tell by these ids which wave has been loaded.
    static VariantMap threeWaves()
    {
        return battleTestWaves({ { 1001 }, { 2001, 500, 40, 2 }, { 3001, 500, 40, 3 } });
    }
    // Each client gets its own copy of the room's facts, so a test with several clients must pass
    // the same members, host and npc to every join.
    BattleTestClient& join(std::uint32_t id, const std::vector<std::uint32_t>& members, std::uint32_t host,
        const std::vector<std::uint32_t>& npc, const VariantMap& waves = battleTestWaves({ { 1001 } }))
    {
        return add(id, members, host, avatars(npc), waves);
    }
};

TEST_F(BattleCharacterPlayersTest, WhenTheHostLeavesOnlyTheNextHumanPlayersClientClaimsTheRole)
{
    struct Case {
        const char* what;
        std::vector<std::uint32_t> members;
        std::vector<std::uint32_t> npc;
        std::uint32_t host;
        std::uint32_t expected;
    };
    const Case cases[] = {
        // A (host, leaving), B (computer), C, D: C.
        { "the next human after the host", { 10, 30, 40 }, { 20 }, 10, 30 },
        // A, B (host, leaving), C (computer): the walk wraps round to A.
        { "round to the start", { 10, 20 }, { 30, 40 }, 20, 10 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_clients.clear();
        // The hub keeps counting across the cases, so each case compares with the count it started
        // from.
        const std::size_t before = m_hub.count("candidacyHost:candidacyHost");
        // The host stays in the member list but gets no client: it is the one who has gone, and
        // the others must settle the role without it.
        for (const std::uint32_t id : c.members)
            if (id != c.host)
                join(id, c.members, c.host, c.npc);
        for (const auto& client : m_clients) {
            // Several clients live in this one process, so a direct call into a world is made
            // under the Scope of the client it belongs to.
            const BattleTestClient::Scope scope(*client);
            client->world()->updatePlayerLeave(c.host);
        }
        // The claim has to travel through the hub before the other clients can agree on the new
        // host, hence the steps before the host ids are compared.
        stepAll(3);
        EXPECT_EQ(m_hub.count("candidacyHost:candidacyHost"), before + 1) << "one client spoke";
        for (const auto& client : m_clients) {
            EXPECT_EQ(client->room()->getHostId(), c.expected) << client->getAvatarId();
            EXPECT_TRUE(client->world()->isNpcAvatar(c.host));
        }
    }
}

TEST_F(BattleCharacterPlayersTest, ALeaveTellsTheSceneAndTheOwnAvatarNeverLeaves)
{
    BattleTestClient& client = join(10, { 10, 30 }, 10, { 20, 40 });
    auto updates = record(client, 4, 0, { ev::PlayerUpdate });
    // One recorder takes both events because their order matters: the scene must hear of the
    // changed player before it is told to restart.
    auto restarts = record(client, 2, 0, { ev::SceneRestart, ev::PlayerUpdate });
    {
        const BattleTestClient::Scope scope(client);
        client.world()->updatePlayerLeave(10);
    }
    EXPECT_FALSE(client.world()->isNpcAvatar(10));
    EXPECT_EQ(client.room()->getHostId(), 10u);
    EXPECT_TRUE(updates->events().empty()) << "the own id changes nothing";
    {
        const BattleTestClient::Scope scope(client);
        client.world()->updatePlayerLeave(30);
    }
    EXPECT_TRUE(client.world()->isNpcAvatar(30));
    ASSERT_EQ(updates->events().size(), 1u);
    // The id travels as text, so the payload is compared with "30" and not with the number.
    EXPECT_EQ(ServerResponse::getString(updates->events()[0].second, "subject_id", ""), "30");
    EXPECT_EQ(restarts->names(), (std::vector<std::string> { ev::PlayerUpdate, ev::SceneRestart }));
    EXPECT_EQ(m_hub.count("candidacyHost:candidacyHost"), 0u) << "a guest's leave moves no host";
}

TEST_F(BattleCharacterPlayersTest, ALeavingSummonerCancelsTheSummonForItAndItsPartner)
{
    BattleTestClient& client = join(10, { 10, 20 }, 10, { 30, 40 });
    auto leaver = record(client, 32, 20, { ev::AvatarSummonCancel });
    auto partner = record(client, 32, 10, { ev::AvatarSummonCancel });
    client.emit(ev::ConnectSummonStart, VariantMap { { "summon_avatar_id", "20" } }, kInbound);
    // Without this check the last expectation would also pass if the summon had never begun.
    ASSERT_TRUE(client.world()->getSummonManager()->isSummon(client.world()->getAvatarManager()->getAvatar(20)));
    {
        const BattleTestClient::Scope scope(client);
        client.world()->updatePlayerLeave(20);
    }
    EXPECT_EQ(leaver->events().size(), 1u);
    EXPECT_EQ(partner->events().size(), 1u);
    EXPECT_FALSE(client.world()->getSummonManager()->isSummon(client.world()->getAvatarManager()->getAvatar(20)));
}

// In single play 30 stays away although it is named, since only the own avatar and the computer's
// appear. With several players 10 stays away because "join_user" leaves it out. The entries "77"
// and "x" must be skipped without stopping the rest.
TEST_F(BattleCharacterPlayersTest, EnteringMakesTheNamedPlayersAndTheComputersAvatarsAppear)
{
    struct Case {
        const char* what;
        std::vector<std::uint32_t> members;
        std::vector<std::uint32_t> appear;
    };
    // "join_user" names 30, an unknown avatar and a text; 20 and 40 are the computer's.
    const Case cases[] = {
        { "single play: the own avatar, whatever the room says", { 10 }, { 10, 20, 40 } },
        { "several players: those named", { 10, 30 }, { 20, 30, 40 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Recorders go before the clients they were made for, so that nothing heard in one case is
        // carried into the next.
        m_recorders.clear();
        m_clients.clear();
        BattleTestClient& client = join(10, c.members, 10, { 20, 40 });
        std::map<std::uint32_t, std::shared_ptr<BattleEventRecorder>> heard;
        for (const std::uint32_t id : { 10u, 20u, 30u, 40u })
            heard[id] = record(client, 32, id, { ev::SubjectAppear });
        client.emit(ev::ConnectEnterRoom,
            VariantMap { { "join_user", VariantMap { { "0", "30" }, { "1", "77" }, { "2", "x" } } } }, kInbound);
        std::vector<std::uint32_t> appeared;
        // The map is ordered by id, so the collected ids come out ascending, as the expected lists
        // are written.
        for (const auto& [id, recorder] : heard)
            if (!recorder->events().empty())
                appeared.push_back(id);
        EXPECT_EQ(appeared, c.appear);
    }
}

TEST_F(BattleCharacterPlayersTest, TheQuestStartsOnlyOnceEveryAvatarHasAppeared)
{
    BattleTestClient& client = join(10, { 10, 30 }, 10, { 20, 40 });
    auto controller = record(client, 4, 0, { ev::AvatarEffectBonusEndAll });
    auto computer = record(client, 32, 20, { ev::SubjectAppear });
    // Nobody has reported its appearance yet, so the request must not reach the controller's
    // channel. The world answers by prompting the computer's avatars again, as no player's client
    // would do it for them.
    client.emit(ev::AvatarEffectBonusEndAll, {}, 32);
    EXPECT_TRUE(controller->events().empty());
    EXPECT_EQ(computer->events().size(), 1u) << "the computer's avatars are asked again";
    // Each avatar reports on its own channel, so all four ids are needed, the computer's included;
    // only then does the same request go through.
    for (const std::uint32_t id : { 10u, 20u, 30u, 40u })
        client.emit(ev::SubjectAppearEnd, VariantMap { { "subject_id", std::to_string(id) } }, 32, id);
    client.emit(ev::AvatarEffectBonusEndAll, {}, 32);
    EXPECT_EQ(controller->events().size(), 1u);

    // A computer host is replaced first: after 40 none follows, so 10 claims it.
    m_recorders.clear();
    m_clients.clear();
    BattleTestClient& guest = join(10, { 10, 30 }, 40, { 20, 40 });
    auto quiet = record(guest, 4, 0, { ev::AvatarEffectBonusEndAll });
    for (const std::uint32_t id : { 10u, 20u, 30u, 40u })
        guest.emit(ev::SubjectAppearEnd, VariantMap { { "subject_id", std::to_string(id) } }, 32, id);
    guest.emit(ev::AvatarEffectBonusEndAll, {}, 32);
    // All four have appeared here too, so the computer's hold on the host role is the only thing
    // that keeps the start back.
    EXPECT_TRUE(quiet->events().empty());
    // The hub is shared with the first half, so a total of one also shows that a human host made
    // no claim there.
    EXPECT_EQ(m_hub.count("candidacyHost:candidacyHost"), 1u);
}

TEST_F(BattleCharacterPlayersTest, OnlyTheHostsRunningStateIsTakenOver)
{
    BattleTestClient& client = join(30, { 10, 30 }, 10, { 20, 40 }, threeWaves());
    auto view = record(client, 2, 0, { ev::UpdateView });
    const auto syncParam = [](const char* sender, const char* host) {
        return VariantMap { { "avatar_id", sender }, { "host_id", host },
            { "scene", VariantMap { { "wave_id", 2 }, { "time_limit", 95 } } } };
    };
    // A guest, or a peer naming a host it is not, changes nothing.
    client.emit(ev::ConnectSyncParam, syncParam("30", "30"), kInbound);
    client.emit(ev::ConnectSyncParam, syncParam("20", "30"), kInbound);
    client.emit(ev::ConnectSyncParam, syncParam("", "30"), kInbound);
    EXPECT_EQ(client.room()->getHostId(), 10u);
    EXPECT_EQ(client.world()->getEnemyWaveId(), 1u);
    EXPECT_TRUE(view->events().empty());

    const std::size_t sent = m_hub.sent().size();
    client.emit(ev::ConnectSyncParam, syncParam("10", "10"), kInbound);
    EXPECT_EQ(client.world()->getEnemyWaveId(), 2u);
    ASSERT_EQ(view->events().size(), 1u);
    // The numbers 2 and 95 of the message come out as text, and player_num counts the two members
    // 10 and 30, not the four avatars.
    EXPECT_EQ(view->events()[0].second,
        (VariantMap { { "wave_id", "2" }, { "player_num", "2" }, { "time_limit", "95" } }));
    // The last entry alone could be an older message; the grown count proves that this sync caused
    // it.
    ASSERT_GT(m_hub.sent().size(), sent);
    EXPECT_EQ(m_hub.sent().back(), "emitIndividual:23") << "the guest reports its sync to the host";

    // A joining client draws the wave's enemies instead.
    auto layers = record(client, 16, 0, { ev::SceneDrawEnemy });
    // The same message is sent again, and only this flag differs: the enemies are drawn once and
    // no report goes back to the host.
    client.world()->setConfluence(true);
    const std::size_t before = m_hub.sent().size();
    client.emit(ev::ConnectSyncParam, syncParam("10", "10"), kInbound);
    EXPECT_EQ(layers->events().size(), 1u);
    EXPECT_EQ(m_hub.sent().size(), before);
}

TEST_F(BattleCharacterPlayersTest, EveryWaveReadyMovesToTheNextWave)
{
    for (const char* ready : { ev::SceneWaveReady, ev::SceneRareReady, ev::SceneBossReady }) {
        SCOPED_TRACE(ready);
        // Each event needs a fresh client, because the wave number only shows the move when it
        // starts from 1.
        m_clients.clear();
        BattleTestClient& client = join(10, { 10 }, 10, { 20, 30, 40 }, threeWaves());
        EXPECT_EQ(client.world()->getEnemyWaveId(), 1u);
        client.emit(ready, {}, kInbound);
        EXPECT_EQ(client.world()->getEnemyWaveId(), 2u);
        // The wave number alone is not enough: the enemies of wave 2 must have been loaded as
        // well, here 2001.
        EXPECT_EQ(client.world()->getEnemyManager()->getBattleEnemy().count(2001), 1u);
    }
}

TEST_F(BattleCharacterPlayersTest, AWavesEnemiesComeOnAtGrowingIntervals)
{
    BattleTestClient& client = add(10, { 10 }, 10, avatars({ 20, 30, 40 }),
        battleTestWaves({ { 1001 }, { 1002 }, { 1003 }, { 1004 } }));
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    std::map<std::uint32_t, std::shared_ptr<BattleEventRecorder>> heard;
    for (const std::uint32_t id : { 1001u, 1002u, 1003u, 1004u })
        heard[id] = record(client, 64, id, { ev::SubjectAppear });
    std::map<std::uint32_t, int> frameOf;
    {
        // The Scope spans the frames too, since the later enemies are announced from within
        // mainLoop and not by the call below.
        const BattleTestClient::Scope scope(client);
        client.world()->appearNowEnemy();
        // Frames of 50 ms: the first at once, then 0.2, 0.6 and 1.2 s are the
        // ends of frames 4, 12 and 24.
        for (int frame = 1; frame <= 30; ++frame) {
            engine::Director::getInstance()->mainLoop(0.05f);
            for (const auto& [id, recorder] : heard)
                if (!recorder->events().empty() && frameOf.count(id) == 0)
                    frameOf[id] = frame;
        }
    }
    // The gaps grow by 0.2 s each time: 0.2, 0.4 and 0.6 s add up to 0.2, 0.6 and 1.2 s, which at
    // 0.05 s a frame gives 4, 12 and 24.
    EXPECT_EQ(frameOf, (std::map<std::uint32_t, int> { { 1001, 1 }, { 1002, 4 }, { 1003, 12 }, { 1004, 24 } }));
}

TEST_F(BattleCharacterPlayersTest, TheAvatarsAreAliveUntilTheLastFalls)
{
    BattleTestClient& client = join(10, { 10 }, 10, { 20, 30, 40 });
    const BattleTestClient::Scope scope(client);
    EXPECT_TRUE(client.world()->isAliveAvatar());
    // Taking off exactly the HP an avatar has left brings it to zero, whatever its starting value,
    // for players and the computer's avatars alike.
    for (const auto& [id, avatar] : client.world()->getAvatarManager()->getAll())
        avatar->getStatus()->subHp(avatar->getNowHp());
    EXPECT_FALSE(client.world()->isAliveAvatar());
}

} // namespace
