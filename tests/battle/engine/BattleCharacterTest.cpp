// The battle world of each client: actions applied from their messages
// alike on every client, the staging jobs one a frame, the host's decisions
// following the host flag, the own avatar's targets, and the messages that
// keep the clients in step (host change, sync, bursts, summons, joins).

#include "BattleTestClient.h"
#include "BattleTestSubject.h"

#include "battle/engine/BattleAffect.h"
#include "battle/engine/BattleAffectManager.h"
#include "battle/engine/BattleCharacter.h"
#include "battle/engine/BattleSetting.h"

#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "ui/KitTest.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "engine/View.h"


#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Given to emit for what comes in from the other clients. Answers are looked for in two places: in
// recorders on the avatars' (32) and enemies' (64) channels, and in the hub's counts, where the
// host's messages show as "emitAll" and a guest's as "emitIndividual", each followed by the
// message's number.
constexpr std::uint16_t kInbound = 128;

class BattleCharacterTest : public BattleClientsTest {
protected:
    // Line 1: 10 (front) and 20; line 2: 30 and the computer's 40. Enemies
    // 1001 to 1003 of wave 1, with a strong attack so that seeds show.
    BattleTestClient& add(std::uint32_t id, const std::vector<std::uint32_t>& members, std::uint32_t host = 10)
    {
        // Named explicitly because this add hides the one it calls; a plain call with five
        // arguments would not find it. Only 1001 carries a burst, the one that strikes every line.
        return BattleClientsTest::add(id, members, host,
            battleTestAvatars({ { 10, 1, false }, { 20, 1, true }, { 30, 2, false }, { 40, 2, true, true } }),
            battleTestWaves({ { 1001, 500, 1000, 1, 60, 1 << kBattleTestBurstAll }, { 1002, 500, 1000 },
                { 1003, 500, 1000 } }));
    }
    // The fixed "seed" is only half of the seed in use: "bc2" is added to it, so 345678 with
    // "120000" gives 465678. Tests vary bc2 alone to get another draw.
    static VariantMap enemyAction(const std::string& enemy, const std::string& kind, const std::string& bc2,
        const std::string& target = "10")
    {
        return VariantMap { { "action_enemy_id", enemy }, { "action", kind }, { "target_ally", "0" },
            { "target_enemy", target }, { "seed", "345678" }, { "bc2", bc2 } };
    }
};

// The two clients own different avatars and sit in rooms with different members, yet what they
// apply must depend on the message alone. Any use of local state in the draw would make the two
// records differ.
TEST_F(BattleCharacterTest, TheSameMessageDrawsTheSameHitsOnEveryWorld)
{
    BattleTestClient& one = add(10, { 10 });
    BattleTestClient& two = add(20, { 20 });
    for (BattleTestClient* client : { &one, &two }) {
        client->emit("ConnectActionEnemy", enemyAction("1001", "1", "120000"), kInbound);
        client->emit("ConnectActionAvatar",
            VariantMap { { "action_avatar_id", "30" }, { "action", "1" }, { "target_ally", "0" },
                { "target_enemy", "1002" }, { "sp", "5" }, { "en", "0" }, { "seed", "777777" }, { "bc2", "4" } },
            kInbound);
    }
    ASSERT_EQ(one.applied().size(), 2u);
    EXPECT_EQ(one.applied(), two.applied());
    // Only the start of the record is compared: enemy 1001, action 1, the summed seed 465678 and
    // target 10. The drawn values behind it are covered by comparing the two worlds.
    EXPECT_EQ(one.applied()[0].rfind("2/1001:1:465678:10,", 0), 0u) << one.applied()[0];
    // Another time key is another seed.
    two.emit("ConnectActionEnemy", enemyAction("1002", "1", "120001"), kInbound);
    one.emit("ConnectActionEnemy", enemyAction("1002", "1", "120009"), kInbound);
    // The sums are 465679 and 465687, so the same enemy with the same action must leave a
    // different record in each world.
    EXPECT_NE(one.applied().back(), two.applied().back());
}

TEST_F(BattleCharacterTest, TheMonstersBurstAndPulseDrawAlikeOnEveryWorld)
{
    // Both modes possible, so each action draws its mode, its lines and members.
    BattleSetting::getInstance()->setData(VariantMap { { "enemy",
        VariantMap { { "burst", VariantMap { { "0", 1000 } } }, { "pulse", VariantMap { { "0", 1000 } } } } } });
    const VariantMap avatars
        = battleTestAvatars({ { 10, 1, false }, { 20, 1, true }, { 30, 2, false }, { 40, 2, true, true } });
    // The last value is a set of bits, one for each mode the enemy has. Both enemies get two, so
    // the mode itself must be drawn and not just the targets.
    const VariantMap enemies = battleTestWaves({ { 1001, 500, 1000, 1, 60, 1 << kBattleTestBurstOne | 1 << kBattleTestBurstAll },
        { 1002, 500, 1000, 1, 60, 1 << 4 | 1 << 5 } });
    BattleTestClient& one = BattleClientsTest::add(10, { 10, 20 }, 10, avatars, enemies);
    BattleTestClient& two = BattleClientsTest::add(20, { 10, 20 }, 10, avatars, enemies);
    // Both clients take a message before the next time key is used, and three keys with two
    // actions each make the six records expected below.
    for (const char* bc2 : { "5", "6", "7" })
        for (BattleTestClient* client : { &one, &two }) {
            // Action "10" is the burst and "13" the pulse; each goes to the enemy whose bits allow
            // it, and each is closed by its own end event.
            client->emit("ConnectActionEnemy", enemyAction("1001", "10", bc2), kInbound);
            client->emit("ConnectActionEnemy", enemyAction("1002", "13", bc2), kInbound);
            // Back to idle for the next message, as the rigs' end events do.
            client->emit("EnemyBurstEnd", VariantMap {}, 64, 1001);
            client->emit("EnemyPulseEnd", VariantMap {}, 64, 1002);
        }
    ASSERT_EQ(one.applied().size(), 6u);
    EXPECT_EQ(one.applied(), two.applied());
    // Two records without a single hit would also be equal. A hit writes three commas, so more
    // than two of them proves that something was struck.
    for (const std::string& applied : one.applied())
        EXPECT_GT(std::count(applied.begin(), applied.end(), ','), 2) << applied;
}

TEST_F(BattleCharacterTest, ABurstKeepsTheEnemysTargetsAndUnknownEnemiesChangeNothing)
{
    BattleTestClient& client = add(10, { 10 });
    BattleEnemy* burst = client.world()->getEnemyManager()->getBattleEnemy(1001);
    BattleEnemy* usual = client.world()->getEnemyManager()->getBattleEnemy(1002);
    // A burst may start at any HP.
    BattleSetting::getInstance()->setData(
        VariantMap { { "enemy", VariantMap { { "burst", VariantMap { { "0", 1000 } } } } } });
    // Both messages name 20 as the target, and only the ordinary attack may store it: the burst
    // leaves the enemy's target at 0.
    client.emit("ConnectActionEnemy", enemyAction("1001", "10", "5", "20"), kInbound);
    client.emit("ConnectActionEnemy", enemyAction("1002", "1", "5", "20"), kInbound);
    EXPECT_EQ(burst->getTargetEnemy(), 0u);
    EXPECT_EQ(usual->getTargetEnemy(), 20u);
    // A burst on every line hit one avatar of each of the two.
    ASSERT_EQ(client.applied().size(), 2u);
    // Three commas for each hit, and one hit on each of the two lines, make six.
    EXPECT_EQ(std::count(client.applied()[0].begin(), client.applied()[0].end(), ','), 6);
    // Ids that belong to no enemy, are empty, are no number or are negative must all be dropped
    // before anything is applied.
    for (const char* enemy : { "999", "0", "", "abc", "-501" })
        client.emit("ConnectActionEnemy", enemyAction(enemy, "1", "5"), kInbound);
    // Here the enemy exists but the action does not, so the message is refused for its kind and
    // not for its id.
    client.emit("ConnectActionEnemy", enemyAction("1003", "99", "5"), kInbound);
    EXPECT_EQ(client.applied().size(), 2u);
}

TEST_F(BattleCharacterTest, StagingJobsRunOneAFrameInQueueOrder)
{
    BattleTestClient& client = add(10, { 10 });
    BattleCharacter* world = client.world();
    std::vector<int> ran;
    for (int i = 1; i <= 3; ++i)
        world->addStagingJob([&ran, i]() { ran.push_back(i); });
    // A job may queue another; it runs after those already waiting.
    world->addStagingJob([&ran, world]() {
        // The fourth job runs on frame 4 and queues the fifth, which must wait for frame 5. If it
        // ran at once, the count would be 5 on frame 4.
        ran.push_back(4);
        world->addStagingJob([&ran]() { ran.push_back(5); });
    });
    for (int frame = 1; frame <= 5; ++frame) {
        client.step(1.0f / 60);
        EXPECT_EQ(ran.size(), static_cast<std::size_t>(frame));
    }
    EXPECT_EQ(ran, (std::vector<int> { 1, 2, 3, 4, 5 }));
    client.step(1.0f / 60);
    // The queue has to be empty before the hits below are queued, or the first update would spend
    // its turn on a leftover job.
    EXPECT_EQ(world->getStagingJobCount(), 0u);

    // An effect's hits are announced to each target's own channel.
    const BattleTestClient::Scope scope(client);
    BattleEventRecorder enemy1002(64, 1002, { "SubjectReceiveActionEffect" });
    BattleEventRecorder enemy1003(64, 1003, { "SubjectReceiveActionEffect" });
    BattleAffectManager* hits = BattleAffectManager::create();
    for (std::uint32_t target : { 1002u, 1003u }) {
        BattleAffect* affect = BattleAffect::create();
        affect->setTargetKind(SubjectTarget::Enemy);
        affect->setTargetId(target);
        hits->setData(affect);
    }
    // The announcements are staging jobs as well, one for each target in the order the hits were
    // added, so 1002 hears on the first update and 1003 on the second.
    world->callbackGivenEffect(VariantMap { { "action", "1" } }, world->getMyAvatar(), hits);
    // No time passes in this update, yet a job still runs: the queue advances by calls, not by
    // seconds.
    world->updateAlways(0.0f);
    EXPECT_EQ(enemy1002.names().size(), 1u);
    EXPECT_EQ(enemy1003.names().size(), 0u);
    world->updateAlways(0.0f);
    EXPECT_EQ(enemy1003.names().size(), 1u);
}

// The role is tied to the flag and not to the client that started with it: the same guest that
// decides nothing at first must act for the enemies once it has claimed the role.
TEST_F(BattleCharacterTest, OnlyTheHostDecidesForTheEnemiesAndAHostChangeMovesThat)
{
    add(10, { 10, 20 });
    BattleTestClient& guest = add(20, { 10, 20 });
    // Client 10 is still stepped with the others but is cut off from the hub, so the guest is left
    // without its host's messages.
    m_hub.setLinked(10, false);
    stepAll(90);
    EXPECT_EQ(m_hub.count("emitIndividual:15"), 0u) << "a guest takes no enemy decision";
    // A peer naming another avatar, or the computer's, as host changes nothing.
    guest.emit("ConnectCandidacyHost", VariantMap { { "host_id", "30" }, { "avatar_id", "20" } }, 32);
    guest.emit("ConnectCandidacyHost", VariantMap { { "host_id", "40" }, { "avatar_id", "40" } }, 32);
    EXPECT_EQ(guest.room()->getHostId(), 10u);
    // This claim counts because sender and named host are the same avatar and a player owns it.
    // The two before it each fail one of these conditions.
    guest.emit("ConnectCandidacyHost", VariantMap { { "host_id", "20" }, { "avatar_id", "20" } }, 32);
    EXPECT_TRUE(guest.room()->getHostFlg());
    stepAll(90);
    // At least one, not an exact number: how often enemies act within the steps is not what is
    // tested here.
    EXPECT_GE(m_hub.count("emitAll:15"), 1u) << "the new host's enemies act";
}

TEST_F(BattleCharacterTest, WhenTheHostLeavesTheNextPlayerClaimsTheRoleEverywhere)
{
    for (std::uint32_t id : { 10u, 20u, 30u })
        add(id, { 10, 20, 30 });
    for (std::uint32_t id : { 20u, 30u }) {
        const BattleTestClient::Scope scope(client(id));
        client(id).world()->updatePlayerLeave(10);
        EXPECT_TRUE(client(id).world()->isNpcAvatar(10));
    }
    // Counted before any step, so the claim must already be sent from within updatePlayerLeave.
    // Client 30 has seen the same leave and must keep silent, since 20 comes first after 10.
    EXPECT_EQ(m_hub.count("candidacyHost:candidacyHost"), 1u) << "only the candidate's own client";
    stepAll(3);
    for (std::uint32_t id : { 20u, 30u })
        EXPECT_EQ(client(id).room()->getHostId(), 20u) << id;
    EXPECT_TRUE(client(20).room()->getHostFlg());

    // Alone from now on: every other player is the computer's.
    const BattleTestClient::Scope scope(client(30));
    // Until now 20 was a player and the host. Afterwards the list of player keys holds only the
    // client's own id, as text.
    client(30).world()->updateToSinglePlay();
    EXPECT_EQ(client(30).world()->getPlayerKey(), (std::vector<std::string> { "30" }));
}

// The target is chosen by id, so 1001 comes first. In the taps "themselves" is "1" for enemies and
// "0" for allies, and each kind moves only its own target.
TEST_F(BattleCharacterTest, TheOwnAvatarTargetsTheLowestEnemyAndRetargetsWhenItFalls)
{
    BattleTestClient& client = add(10, { 10 });
    BattleAvatar* own = client.world()->getMyAvatar();
    BattleEnemyManager* enemies = client.world()->getEnemyManager();
    client.emit("SceneBattle", {}, kInbound);
    EXPECT_EQ(own->getTargetEnemy(), 1001u);
    EXPECT_EQ(own->getTargetAlly(), 20u) << "its living partner";
    // Taps: another living enemy; a dead one and the current ally change nothing.
    enemies->getBattleEnemy(1003)->getStatus()->changeHp(0);
    client.emit("SubjectTarget", VariantMap { { "subject_id", "1003" }, { "themselves", "1" } }, 32);
    EXPECT_EQ(own->getTargetEnemy(), 1001u);
    client.emit("SubjectTarget", VariantMap { { "subject_id", "1002" }, { "themselves", "1" } }, 32);
    EXPECT_EQ(own->getTargetEnemy(), 1002u);
    client.emit("SubjectTarget", VariantMap { { "subject_id", "30" }, { "themselves", "0" } }, 32);
    EXPECT_EQ(own->getTargetAlly(), 30u);

    enemies->getBattleEnemy(1002)->getStatus()->changeHp(0);
    // The loss of a target is noticed in the next step, not when the HP drops, so each fall needs
    // a step before the new target can be read.
    client.step(1.0f / 60);
    // 1003 was already brought to zero above, which leaves 1001 as the only choice. When that
    // falls as well, the target becomes 0, meaning none.
    EXPECT_EQ(own->getTargetEnemy(), 1001u) << "the one left alive";
    enemies->getBattleEnemy(1001)->getStatus()->changeHp(0);
    client.step(1.0f / 60);
    EXPECT_EQ(own->getTargetEnemy(), 0u);

    client.emit("SceneWaveEnd", {}, kInbound);
    // Avatar 20 was a valid ally at the start of the battle, so only the end of the wave can be
    // the reason why this tap is refused.
    client.emit("SubjectTarget", VariantMap { { "subject_id", "20" }, { "themselves", "0" } }, 32);
    EXPECT_EQ(own->getTargetAlly(), 30u) << "no taps outside the battle";
}

// The host must remember who has answered and not merely how many did. With 20 and 30 to wait for,
// a plain count would be full at the second "20"; the computer's 40 is never waited for.
TEST_F(BattleCharacterTest, TheHostResumesOnceEveryOtherPlayerHasCaughtUp)
{
    BattleTestClient& host = add(10, { 10, 20, 30 });
    BattleTestClient& guest = add(20, { 10, 20, 30 });
    add(30, { 10, 20, 30 });
    guest.emit("ConnectSyncRequest", VariantMap { { "time_limit", "90" } }, kInbound);
    guest.emit("ConnectSyncComplete", VariantMap { { "avatar_id", "30" } }, kInbound);
    EXPECT_EQ(m_hub.count("emitIndividual:22") + m_hub.count("emitIndividual:28"), 0u) << "guests ignore both";

    host.emit("ConnectSyncRequest", VariantMap { { "time_limit", "90" } }, kInbound);
    ASSERT_EQ(m_hub.count("emitAll:22"), 1u);
    // A repeated answer and one from an unknown avatar leave 30 still missing, so nothing may
    // resume yet.
    for (const char* avatar : { "20", "20", "99" })
        host.emit("ConnectSyncComplete", VariantMap { { "avatar_id", avatar } }, kInbound);
    EXPECT_EQ(m_hub.count("emitAll:28"), 0u);
    host.emit("ConnectSyncComplete", VariantMap { { "avatar_id", "30" } }, kInbound);
    // An answer that comes after everyone has caught up must not send the resume message a second
    // time.
    host.emit("ConnectSyncComplete", VariantMap { { "avatar_id", "30" } }, kInbound);
    EXPECT_EQ(m_hub.count("emitAll:28"), 1u);
    // The guest receives the host's state only once the hub's messages have been delivered, which
    // takes some steps.
    stepAll(8);
    const std::vector<VariantMap> params = guest.payloads("ConnectSyncParam");
    ASSERT_EQ(params.size(), 1u);
    const VariantMap scene = ServerResponse::getMap(params[0], "scene");
    EXPECT_EQ(ServerResponse::getString(scene, "wave_id", ""), "1");
    EXPECT_EQ(ServerResponse::getString(scene, "time_limit", ""), "90");
    EXPECT_EQ(ServerResponse::getString(params[0], "host_id", ""), "10");
}

TEST_F(BattleCharacterTest, BurstWarningsReachOnlyTheOwnLine)
{
    BattleTestClient& client = add(10, { 10 });
    const BattleTestClient::Scope scope(client);
    BattleEventRecorder own(32, 10, { "AvatarReceiveBurstDefense" });
    client.emit("ConnectBurstWarning",
        VariantMap { { "enemy_id", "1001" }, { "from_avatar_id", "30" }, { "to_avatar_id", "40" } }, kInbound);
    client.emit("ConnectBurstWarning",
        VariantMap { { "enemy_id", "1001" }, { "from_avatar_id", "30" }, { "to_avatar_id", "10" } }, kInbound);
    EXPECT_TRUE(own.names().empty());
    client.emit("ConnectBurstWarning",
        VariantMap { { "enemy_id", "1001" }, { "from_avatar_id", "20" }, { "to_avatar_id", "10" } }, kInbound);
    ASSERT_EQ(own.names().size(), 1u);
    EXPECT_EQ(ServerResponse::getString(own.events()[0].second, "enemy_id", ""), "1001");
}

// The start of 10 invites its partner 20. When 20 then starts, 10 is already summoning and no
// further invitation reaches 20, while 77 is no avatar and changes nothing. Both partners still
// count as summoning at the end.
TEST_F(BattleCharacterTest, ASummonStartInvitesThePartnerOnlyOnce)
{
    BattleTestClient& client = add(10, { 10 });
    const BattleTestClient::Scope scope(client);
    BattleEventRecorder partner(32, 20, { "AvatarSummonChance" });
    BattleGuardianSummonManager* summons = client.world()->getSummonManager();
    client.emit("ConnectSummonStart", VariantMap { { "summon_avatar_id", "10" } }, kInbound);
    client.emit("ConnectSummonStart", VariantMap { { "summon_avatar_id", "20" } }, kInbound);
    client.emit("ConnectSummonStart", VariantMap { { "summon_avatar_id", "77" } }, kInbound);
    EXPECT_EQ(partner.names().size(), 1u) << "10 already asked when 20 did";
    BattleAvatarManager* avatars = client.world()->getAvatarManager();
    EXPECT_TRUE(summons->isSummon(avatars->getAvatar(10)));
    EXPECT_TRUE(summons->isSummon(avatars->getAvatar(20)));
}

TEST_F(BattleCharacterTest, ThePeriodicStateOverwritesTheEnemiesAndHostileStateIsIgnored)
{
    BattleTestClient& client = add(20, { 20 });
    BattleEnemy* enemy = client.world()->getEnemyManager()->getBattleEnemy(1001);
    // Each entry breaks the state at another depth: the whole enemy part is text, an id is no
    // number, an enemy's record is text, and last an avatar's record is a number beside an unknown
    // enemy.
    const std::vector<VariantMap> hostile = {
        { { "_2", "x" } },
        { { "_2", VariantMap { { "abc", VariantMap { { "hp", "1" } } } } } },
        { { "_2", VariantMap { { "1001", "x" } } } },
        { { "_1", VariantMap { { "10", 5 } } }, { "_2", VariantMap { { "999", VariantMap { { "hp", "1" } } } } } },
    };
    for (const VariantMap& message : hostile)
        client.emit("ConnectSyncPeriodicAll", message, kInbound);
    EXPECT_EQ(enemy->getNowHp(), 500u);
    // The well-formed message differs only in shape from the refused ones, and its value replaces
    // the HP outright: 500 becomes 7.
    client.emit("ConnectSyncPeriodicAll", VariantMap { { "_2", VariantMap { { "1001", VariantMap { { "hp", "7" } } } } } },
        kInbound);
    EXPECT_EQ(enemy->getNowHp(), 7u);
    // A join without a record, or with a hostile one, adds nobody.
    const std::size_t avatars = client.world()->getAvatarManager()->getAvatarNum();
    for (const VariantMap& notice : std::vector<VariantMap> { {}, { { "battle_avatar", "x" } },
             { { "battle_avatar", VariantMap { { "avatar_id", "abc" } } } } })
        client.emit("ConnectConfluenceNotice", notice, kInbound);
    EXPECT_EQ(client.world()->getAvatarManager()->getAvatarNum(), avatars);
}

} // namespace

// The fight must not stop to load what the avatars show: their speech
// balloons are in the cache by the time the preload reports its end.
TEST_F(BattleCharacterTest, ThePreloadHasTheAvatarsPicturesLoadedWhenItEnds)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The search paths belong to a shared instance, so they are kept here and put back at the end
    // for the tests that follow.
    const std::vector<std::string> savedPaths = files->getSearchPaths();
    files->setSearchPaths(kittest::packagePaths());
    engine::Director* director = engine::Director::getInstance();
    director->setView(engine::View::create("test"));
    director->runWithScene(engine::Scene::create());
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    const std::vector<std::string> balloons { "Telescopic/Battle/FieldCommentWhite.png",
        "Telescopic/Battle/FieldCommentOrange.png" };
    // An earlier test may have left the pictures in the cache, and then the check would pass
    // without the preload having loaded them.
    for (const std::string& file : balloons)
        cache->removeTextureForKey(file);

    BattleTestClient& client = add(10, { 10 });
    int ended = 0;
    std::vector<std::string> missing;
    // The cache is looked at inside the callback, at the very moment the end is reported. A look
    // after the loop would also accept pictures that arrived too late.
    client.world()->preload([&] {
        ++ended;
        for (const std::string& file : balloons)
            if (cache->getTextureForKey(file) == nullptr)
                missing.push_back(file);
    });
    // Waiting for the background loads before each frame keeps the result independent of how fast
    // files are read. The limit of 600 frames turns a preload that never ends into a failed check,
    // not a hanging test.
    for (int frame = 0; frame < 600 && ended == 0; ++frame) {
        cache->waitForAsyncLoads();
        director->mainLoop(1.0f / 60);
    }
    // One more frame gives a second report of the end the chance to show up in the count.
    director->mainLoop(1.0f / 60);
    // These checks do not leave the test when they fail, so the clean-up below is reached either
    // way.
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(missing, std::vector<std::string> {});

    engine::Director::delInstance();
    files->setSearchPaths(savedPaths);
}
