// A wave's end on two clients of one room on the test hub, each client with
// its own bus, channel, world and connection, the test landing every hit on
// each client when it chooses, as each client's animations would. Both must
// end the wave in the host's state, and keep meeting the host's snapshots
// in the next wave.

#include "BattleTestClient.h"

#include "battle/engine/BattleAffect.h"
#include "battle/engine/BattleAffectManager.h"
#include "battle/engine/BattleAvatar.h"
#include "battle/engine/BattleAvatarManager.h"
#include "battle/engine/BattleEnemyManager.h"
#include "battle/engine/BattleEventName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

namespace ev = BattleEventName;

class BattleWaveEndClientsTest : public BattleClientsTest {
protected:
    // Host 10 in front of guest 20, 1000 HP each; enemy 1001 in wave 1 and
    // 2001 in wave 2, too strong to fall by itself. Nothing acts by itself.
    void SetUp() override
    {
        BattleClientsTest::SetUp();
        const VariantMap avatars = battleTestAvatars({ { 10, 1, false, false, 1000 }, { 20, 1, true, false, 1000 } });
        const VariantMap waves = battleTestWaves({ { 1001, 3000, 30, 1, 1000000 }, { 2001, 3000, 30, 2, 1000000 } });
        for (const std::uint32_t id : { 10u, 20u })
            battleTestArm(add(id, { 10, 20 }, 10, avatars, waves), 1000000);
    }

    BattleTestClient& host() { return client(10); }
    BattleTestClient& guest() { return client(20); }

    // The enemy's blow on a player, or a player's heal of the other.
    void enemyBlow(std::uint32_t enemy, std::uint32_t target, const char* seed)
    {
        host().emit(ev::ConnectActionEnemy,
            VariantMap { { "action_enemy_id", std::to_string(enemy) }, { "action", "1" }, { "target_ally", "0" },
                { "target_enemy", std::to_string(target) }, { "seed", seed } });
        ++m_actions;
    }
    void heal(std::uint32_t healer, std::uint32_t target, const char* seed)
    {
        client(healer).emit(ev::ConnectActionAvatar,
            VariantMap { { "action_avatar_id", std::to_string(healer) }, { "action", "2" },
                { "target_ally", std::to_string(target) }, { "target_enemy", "0" }, { "sp", "0" }, { "en", "0" },
                { "seed", seed } });
        ++m_actions;
    }
    void applyAll()
    {
        const auto applied = [this]() {
            return std::all_of(m_clients.begin(), m_clients.end(),
                [this](const auto& c) { return c->applied().size() >= m_actions; });
        };
        for (int frame = 0; frame < 600 && !applied(); ++frame)
            stepAll(1);
        ASSERT_TRUE(applied());
    }
    // The subject's animation reaches its damage moment on that client,
    // then its end.
    static void land(BattleTestClient& c, std::uint16_t filter, std::uint32_t subject)
    {
        c.emit(ev::SubjectActionDamage, VariantMap { { "subject_id", std::to_string(subject) } }, filter, 0);
        c.emit(ev::SubjectActionEnd, {}, filter, subject);
    }
    static void landAvatar(BattleTestClient& c, std::uint32_t avatar) { land(c, BattleRootEmitter::kFilterAvatar, avatar); }
    static void landEnemy(BattleTestClient& c, std::uint32_t enemy) { land(c, BattleRootEmitter::kFilterEnemy, enemy); }
    static void fall(BattleTestClient& c, std::uint32_t enemy)
    {
        c.emit(ev::SubjectKill, {}, BattleRootEmitter::kFilterEnemy, enemy);
    }
    static BattleAvatar* avatar(BattleTestClient& c, std::uint32_t id)
    {
        return c.world()->getAvatarManager()->getAvatar(id);
    }
    static std::uint32_t hp(BattleTestClient& c, std::uint32_t id) { return avatar(c, id)->getNowHp(); }
    // Every avatar's HP and count of HP changes alike on both clients.
    void expectOneState(const char* when)
    {
        SCOPED_TRACE(when);
        for (const std::uint32_t id : { 10u, 20u }) {
            EXPECT_EQ(hp(guest(), id), hp(host(), id)) << "a" << id;
            EXPECT_EQ(avatar(guest(), id)->getInternalSnapshotId(), avatar(host(), id)->getInternalSnapshotId())
                << "a" << id;
        }
    }
    // Whether every client has it within 600 frames.
    bool stepUntilDelivered(const std::string& event, std::size_t count)
    {
        const auto delivered = [&]() {
            return std::all_of(m_clients.begin(), m_clients.end(),
                [&](const auto& c) { return c->delivered(event).size() >= count; });
        };
        for (int frame = 0; frame < 600 && !delivered(); ++frame)
            stepAll(1);
        return delivered();
    }

    std::size_t m_actions { 0 };
};

// The hits that land differently as a wave falls: the enemy's last blow,
// which lands on the guest before the enemy falls there and finds it fallen
// on the host; a heal that the guest lands before the host's wave-end state
// comes and the host after it sent that state; and a heal the host landed
// before sending it and the guest lands after taking it.
TEST_F(BattleWaveEndClientsTest, BothClientsEndTheWaveInTheHostsStateWhereverItsLastHitsLand)
{
    // Both players are hurt, alike on both clients.
    for (const std::uint32_t target : { 10u, 20u }) {
        enemyBlow(1001, target, target == 10 ? "300001" : "300002");
        ASSERT_NO_FATAL_FAILURE(applyAll());
        for (const auto& c : m_clients)
            landEnemy(*c, 1001);
    }
    expectOneState("hurt");
    ASSERT_LT(hp(host(), 10), 1000u);
    ASSERT_LT(hp(host(), 20), 1000u);

    enemyBlow(1001, 20, "300003");
    heal(10, 20, "300004");
    heal(20, 10, "300005");
    ASSERT_NO_FATAL_FAILURE(applyAll());
    const std::uint32_t guestHurt = hp(guest(), 20);
    landEnemy(guest(), 1001);
    ASSERT_LT(hp(guest(), 20), guestHurt) << "the blow lands on the guest";
    for (const auto& c : m_clients)
        fall(*c, 1001);
    landEnemy(host(), 1001);
    ASSERT_EQ(hp(host(), 20), guestHurt) << "the enemy fell first on the host";
    const std::uint32_t hostHurt = hp(host(), 10);
    landAvatar(host(), 20);
    ASSERT_GT(hp(host(), 10), hostHurt) << "the host lands the guest's heal";
    const std::uint32_t guestHealed = hp(guest(), 20);
    landAvatar(guest(), 10);
    ASSERT_GT(hp(guest(), 20), guestHealed) << "the guest lands the host's heal";

    // Every client stands in its wave-end section: the host ends the wave
    // and sends its state, then lands the heal it still had to.
    const std::string wave = std::to_string(host().world()->getEnemyWaveId());
    host().emit(ev::ConnectEndWave, VariantMap { { "_1", wave } });
    {
        const BattleTestClient::Scope scope(host());
        host().world()->emitSnapshotAll();
    }
    const std::uint32_t hostState = hp(host(), 20);
    landAvatar(host(), 10);
    EXPECT_EQ(hp(host(), 20), hostState) << "nothing lands after the host's state went";
    EXPECT_TRUE(stepUntilDelivered("128:ConnectSyncPeriodicAll", 1)) << "the host's state reaches every client";
    landAvatar(guest(), 20);
    expectOneState("wave end");
    EXPECT_EQ(hp(guest(), 20), hostState);

    // The next wave: a blow on both clients, and the host's snapshot of it
    // meets the guest's count.
    for (const auto& c : m_clients) {
        c->emit(ev::SceneWaveEnd, {}, 0xFFFE);
        c->emit(ev::SceneWaveReady, {}, 0xFFFE);
    }
    host().emit(ev::ConnectStartWave, VariantMap { { "_1", "2" } });
    ASSERT_TRUE(stepUntilDelivered("4:ConnectStartWave", 1));
    for (const auto& c : m_clients)
        c->emit(ev::SceneBattle, {}, 0xFFFE);
    const std::size_t periodic = guest().delivered("32:ConnectSyncPeriodicAvatar").size();
    enemyBlow(2001, 20, "300006");
    ASSERT_NO_FATAL_FAILURE(applyAll());
    for (const auto& c : m_clients)
        landEnemy(*c, 2001);
    for (int frame = 0; frame < 600 && guest().delivered("32:ConnectSyncPeriodicAvatar").size() <= periodic; ++frame)
        stepAll(1);
    ASSERT_GT(guest().delivered("32:ConnectSyncPeriodicAvatar").size(), periodic);
    expectOneState("next wave");
    EXPECT_LT(hp(host(), 20), hostState);
    EXPECT_EQ(avatar(guest(), 20)->getSnapshotId(), avatar(guest(), 20)->getInternalSnapshotId())
        << "the guest applied the host's snapshot";
}

// The enemy's last blow fells the guest's avatar on the guest, where it
// lands before the enemy falls, and nowhere on the host, where the enemy fell
// first. The host's wave-end state has the avatar standing, with the same
// revival count: on the guest it gets up again, and both clients keep
// meeting the host's snapshots.
TEST_F(BattleWaveEndClientsTest, AnAvatarFelledOnlyOnTheGuestStandsAgainInTheHostsWaveEndState)
{
    for (const auto& c : m_clients) {
        const BattleTestClient::Scope scope(*c);
        avatar(*c, 20)->getStatus()->changeHp(1);
    }
    enemyBlow(1001, 20, "300003");
    ASSERT_NO_FATAL_FAILURE(applyAll());
    landEnemy(guest(), 1001);
    ASSERT_EQ(hp(guest(), 20), 0u) << "the blow fells it on the guest";
    for (const auto& c : m_clients)
        fall(*c, 1001);
    landEnemy(host(), 1001);
    ASSERT_EQ(hp(host(), 20), 1u) << "the enemy fell first on the host";

    const std::string wave = std::to_string(host().world()->getEnemyWaveId());
    host().emit(ev::ConnectEndWave, VariantMap { { "_1", wave } });
    {
        const BattleTestClient::Scope scope(host());
        host().world()->emitSnapshotAll();
    }
    EXPECT_TRUE(stepUntilDelivered("128:ConnectSyncPeriodicAll", 1)) << "the host's state reaches every client";
    expectOneState("wave end");
    EXPECT_EQ(hp(guest(), 20), 1u);
    EXPECT_EQ(avatar(guest(), 20)->getRevivalCount(), avatar(host(), 20)->getRevivalCount());
    stepAll(120);
    EXPECT_EQ(hp(guest(), 20), 1u) << "it stays up";
}

// The enemy's blow leaves the guest's avatar 1 HP on the host, which landed
// it before sending its wave-end state; on the guest it is still on its way
// when the state comes, and from then it lands nowhere. It no longer counts
// against the avatar: a heal drawn after the state reaches it on both.
TEST_F(BattleWaveEndClientsTest, ABlowLeftOverAtTheWaveEndStateCountsAgainstNobody)
{
    enemyBlow(1001, 20, "300003");
    ASSERT_NO_FATAL_FAILURE(applyAll());
    BattleAffectManager* blow
        = host().world()->getEnemyManager()->getBattleEnemy(1001)->getReadyActionAffect(SubjectAction::UsualAttack);
    ASSERT_NE(blow, nullptr);
    ASSERT_EQ(blow->getNowAffect().size(), 1u);
    const std::uint32_t amount = blow->getNowAffect().begin()->second->getParam();
    for (const auto& c : m_clients) {
        const BattleTestClient::Scope scope(*c);
        avatar(*c, 20)->getStatus()->changeHp(amount + 1);
    }
    landEnemy(host(), 1001);
    ASSERT_EQ(hp(host(), 20), 1u);

    const std::string wave = std::to_string(host().world()->getEnemyWaveId());
    host().emit(ev::ConnectEndWave, VariantMap { { "_1", wave } });
    {
        const BattleTestClient::Scope scope(host());
        host().world()->emitSnapshotAll();
    }
    ASSERT_TRUE(stepUntilDelivered("128:ConnectSyncPeriodicAll", 1));
    ASSERT_EQ(hp(guest(), 20), 1u);

    heal(10, 20, "300004");
    ASSERT_NO_FATAL_FAILURE(applyAll());
    EXPECT_EQ(guest().applied().back(), host().applied().back());
    EXPECT_EQ(host().applied().back().rfind("1/10:2:", 0), 0u);
    EXPECT_NE(host().applied().back().find(":20,"), std::string::npos) << "the heal reaches 20";
}

} // namespace
