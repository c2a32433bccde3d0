// What lands once an action has its hits, on the world of each client: the
// hits on their targets (a fallen target skipped), the staging of each hit,
// the event points of the own avatar's deeds, an enemy's burst (marking,
// the pair's defence roll alike on every client, the reduced or marked
// damage), the stamp's seal, and a summon's target picked alike everywhere.

#include "BattleTestClient.h"
#include "BattleTestSubject.h"

#include "battle/engine/BattleAffect.h"
#include "battle/engine/BattleAffectManager.h"
#include "battle/engine/BattleCharacter.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattlePointAggregateData.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleSetting.h"
#include "battle/engine/MyRandomizer.h"

#include "core/ServerResponse.h"
#include "data/Define.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace ev = BattleEventName;
// Filter given with Connect events that stand for a message come from the room. The one exception
// is the summon ask of the agreeing line, which goes out with filter 1 as the device's own.
constexpr std::uint16_t kInbound = 128;
// Shifted into the last column of the wave table: 1 << 3 gives enemy 1002 its stamp, as 1 <<
// kBattleTestBurstAll gives 1001 its burst. 1003 has no such column and so serves as the plain
// attacker and target.
constexpr int kStampBit = 3;

// A copy of what a test compares about one drawn hit. It is held by value because a landing hit
// leaves the affect list or is rewritten in it, so what was read beforehand has to outlive that.
struct Hit {
    std::uint32_t param;
    std::uint8_t flags;
};

// Clients are fed the same messages by hand, and the drawn hits are then compared between them.
// Drawing (a Connect event) and landing (a damage event) are separate emits, which lets a test
// stop between the two or land a blow on one client alone.
class BattleCharacterLandingTest : public BattleClientsTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the settings below are the last written. A row's key is
        // its index plus one: row "1" (threshold 600, rate 500) is key 2, so a roll of 750 passes
        // 600 but not 900 and halves the burst.
        BattleClientsTest::SetUp();
        // Bursts and stamps at any HP; reductions by the roll, their rates
        // per mille: above 900 key 1 (a quarter), above 600 key 2 (half),
        // above 300 key 3 and by default key 3 (three quarters).
        BattleSetting::getInstance()->setData(VariantMap { { "avatar", VariantMap { { "energy_max", 100 } } }, { "enemy",
            VariantMap { { "burst", VariantMap { { "0", 1000 } } }, { "stamp", VariantMap { { "0", 1000 } } },
                { "dam_burst_reduce",
                    VariantMap { { "0", VariantMap { { "0", 900 }, { "1", 250 } } },
                        { "1", VariantMap { { "0", 600 }, { "1", 500 } } },
                        { "2", VariantMap { { "0", 300 }, { "1", 750 } } } } } } } });
    }
    // Players 10, 20 (line 1), 30 and the computer's 40 (line 2); a bursting
    // monster 1001, a stamping one 1002, and 1003.
    BattleTestClient& join(std::uint32_t id, const std::vector<std::uint32_t>& members = { 10, 20, 30 },
        BattleQuest* quest = nullptr)
    {
        // Clients differ in their own avatar while avatars, waves and the third argument stay the
        // same, so a difference between two worlds comes from the messages or the client's place.
        // Avatar 40 is on the field but not among the default members, being the computer's.
        return add(id, members, 10,
            battleTestAvatars({ { 10, 1, false }, { 20, 1, true }, { 30, 2, false }, { 40, 2, true, true } }),
            battleTestWaves({ { 1001, 500, 300, 1, 60, 1 << kBattleTestBurstAll }, { 1002, 500, 300, 1, 60, 1 << kStampBit },
                { 1003, 500, 300 } }),
            quest);
    }
    // The action kinds the tests pass are "1" for the usual attack, "10" for the burst and "12"
    // for the stamp. Seed and bc2 are fixed, so two clients given the same call have the same
    // numbers to draw from.
    static VariantMap enemyAction(const char* enemy, const char* kind, const char* target)
    {
        return VariantMap { { "action_enemy_id", enemy }, { "action", kind }, { "target_ally", "0" },
            { "target_enemy", target }, { "seed", "345678" }, { "bc2", "9" } };
    }
    // A usual attack on 1003 with the avatar as its own ally. The seed is left to the caller so
    // that two attacks in one test draw from different numbers.
    static VariantMap avatarAttack(const char* avatar, const char* seed)
    {
        return VariantMap { { "action_avatar_id", avatar }, { "action", "1" }, { "target_ally", avatar },
            { "target_enemy", "1003" }, { "sp", "0" }, { "en", "0" }, { "seed", seed }, { "bc2", "1" } };
    }
    // Enemy id left with hp on each client.
    static void leaveHp(std::initializer_list<BattleTestClient*> clients, std::uint32_t id, std::uint32_t hp)
    {
        // The HP to take off is the present HP less hp, so 500 down to 1 subtracts 499. hp must
        // not be above what the enemy has, as the unsigned difference would wrap. The change is
        // made directly on the world and therefore inside the client's Scope.
        for (BattleTestClient* client : clients) {
            const BattleTestClient::Scope scope(*client);
            BattleEnemy* enemy = client->world()->getEnemyManager()->getBattleEnemy(id);
            enemy->getStatus()->subHp(enemy->getNowHp() - hp);
        }
    }
    // Avatar 20's blow that fells enemy 1003 (left 1 HP) is drawn on both
    // clients and has landed on the first alone.
    static void fellOnOne(BattleTestClient& landed, BattleTestClient& waiting)
    {
        // With 1 HP left, a blow of 1 or more fells 1003, so the outcome doesn't rest on the exact
        // damage drawn from the seed.
        leaveHp({ &landed, &waiting }, 1003, 1);
        for (BattleTestClient* client : { &landed, &waiting })
            client->emit(ev::ConnectActionAvatar, avatarAttack("20", "123456"), kInbound);
        // A failed ASSERT leaves just this helper, not the test that called it. That is why
        // callers check HasFatalFailure() before going on.
        ASSERT_EQ(
            hits(landed.world()->getAvatarManager()->getAvatar(20)->getReadyActionAffect(SubjectAction::UsualAttack))
                .count(1003),
            1u);
        // The damage event is what makes a drawn blow land. It goes to the first client alone, so
        // the second keeps 1003 at 1 HP with the felling blow still to come.
        landed.emit(ev::SubjectActionDamage, VariantMap { { "subject_id", "20" } }, BattleRootEmitter::kFilterAvatar);
        ASSERT_EQ(landed.world()->getEnemyManager()->getBattleEnemy(1003)->getNowHp(), 0u);
        ASSERT_EQ(waiting.world()->getEnemyManager()->getBattleEnemy(1003)->getNowHp(), 1u);
    }
    static std::map<std::uint32_t, Hit> hits(BattleAffectManager* affects)
    {
        // Keyed by target, so count() is 0 or 1, and of two hits on one target the later in the
        // list would be kept. A null manager gives an empty map, which means a test that must tell
        // "no action" from "no hits" has to look at the pointer itself.
        std::map<std::uint32_t, Hit> out;
        if (affects != nullptr)
            for (const auto& [index, affect] : affects->getNowAffect())
                out[affect->getTargetId()] = Hit { affect->getParam(), affect->getCorrectionFlg() };
        return out;
    }
    // A seed whose burst-defence roll lies in lo..hi.
    static std::int32_t seedRolling(int lo, int hi)
    {
        // The search uses the game's own generator the way a defence does: start with the seed,
        // then take the first number of 1..1000. If the defence came to draw something else before
        // its roll, the seeds found here would no longer give the wanted key.
        engine::RefPtr<MyRandomizer> randomizer(MyRandomizer::create());
        for (std::int32_t seed = 100000; seed < 200000; ++seed) {
            randomizer->start(seed);
            const int roll = randomizer->get(1, 1000);
            // Closes the sequence before the next seed is started, so each roll is the first
            // number of its own seed.
            randomizer->end();
            if (roll >= lo && roll <= hi)
                return seed;
        }
        // 0 means that no seed of the range fits. It can't be mistaken for a find, since the
        // search starts at 100000.
        return 0;
    }
};

TEST_F(BattleCharacterLandingTest, HitsLandOnTheirTargetsAndAFallenTargetIsSkipped)
{
    BattleTestClient& client = join(10);
    BattleCharacter* world = client.world();
    BattleAvatar* ten = world->getAvatarManager()->getAvatar(10);
    BattleAvatar* thirty = world->getAvatarManager()->getAvatar(30);
    // Both attacks are drawn before either lands. The hit on 30 is thus already in the list when
    // 30 falls further down, which is the case the landing has to cope with.
    client.emit(ev::ConnectActionEnemy, enemyAction("1002", "1", "10"), kInbound);
    client.emit(ev::ConnectActionEnemy, enemyAction("1003", "1", "30"), kInbound);
    BattleEnemy* first = world->getEnemyManager()->getBattleEnemy(1002);
    BattleEnemy* second = world->getEnemyManager()->getBattleEnemy(1003);
    // The managers are fetched once and kept, because the later checks look at the same lists
    // after landing. Landing empties a list without taking the manager away.
    BattleAffectManager* onTen = first->getReadyActionAffect(SubjectAction::UsualAttack);
    BattleAffectManager* onThirty = second->getReadyActionAffect(SubjectAction::UsualAttack);
    ASSERT_EQ(hits(onTen).count(10), 1u);
    ASSERT_EQ(hits(onThirty).count(30), 1u);
    // Read now, since the hit is gone from the list once it has landed.
    const std::uint32_t blow = hits(onTen).at(10).param;

    // The blow is shown: one staging job for the target, with what its view needs.
    auto shown = record(client, 32, 10, { ev::SubjectReceiveActionEffect });
    // Showing the blow queues the staging without running it: the job is counted right after the
    // emit, and the target's event comes with the next step. Filter 64 goes with enemy subjects
    // here, 32 with avatars.
    client.emit(ev::SubjectActionEffect, VariantMap { { "subject_id", "1002" }, { "effect_kind", "7" } }, 64);
    EXPECT_EQ(world->getStagingJobCount(), 1u);
    client.step(1.0f / 60);
    ASSERT_EQ(shown->events().size(), 1u);
    // A reference into the recorder's list, read to the end before the next emit can add to that
    // list.
    const VariantMap& staging = shown->events()[0].second;
    EXPECT_EQ(ServerResponse::getString(staging, "action", ""), "1");
    EXPECT_EQ(ServerResponse::getString(staging, "themselves", ""), "2");
    EXPECT_EQ(ServerResponse::getString(staging, "attacker", ""), "1002");
    EXPECT_EQ(ServerResponse::getString(staging, "effect_kind", ""), "7");
    EXPECT_EQ(ServerResponse::getString(staging, "affect_effect", ""), "2");

    // HP stops at 0 instead of wrapping: with 100 HP a blow of 30 leaves 70, and one of 120 leaves
    // 0.
    const std::uint32_t before = ten->getNowHp();
    client.emit(ev::SubjectActionDamage, VariantMap { { "subject_id", "1002" } }, 64);
    EXPECT_EQ(ten->getNowHp(), before > blow ? before - blow : 0u);
    EXPECT_TRUE(onTen->getNowAffect().empty()) << "the list moved on";

    {
        // 30 is felled directly and not by an action, so the waiting hit of 1003 is the one thing
        // left to land on it.
        const BattleTestClient::Scope scope(client);
        thirty->getStatus()->subHp(thirty->getNowHp());
    }
    // Landing on a fallen target has to do two things at once: leave its HP at 0 and still use up
    // the hit. Checking the HP alone would not show a list that got stuck on the skipped target.
    client.emit(ev::SubjectActionDamage, VariantMap { { "subject_id", "1003" } }, 64);
    EXPECT_EQ(thirty->getNowHp(), 0u);
    EXPECT_TRUE(onThirty->getNowAffect().empty()) << "the list moved on past the fallen target";
}

TEST_F(BattleCharacterLandingTest, ABlowBeyondTheLastHpEarnsTheHpOverPoints)
{
    // The two factors are set apart, 1.0 for damage and 4.0 for going beyond the last HP, so the
    // points earned tell which formula was used. The guild battle's kind is set to the quest_kind
    // of the quest created next.
    DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_SPECIALTY_VANGUARD", kBattleTestVanguard },
        { "DEF_SPECIALTY_REARGUARD", kBattleTestRearguard }, { "DEF_EQUIPMENT_WEAPON", kBattleTestWeapon },
        { "DEF_QUEST_KIND_GUILD_BATTLE", 7 }, { "DEF_EVENT_PT_DAMAGE_BASE_FIXED_VALUE", "1.0" },
        { "DEF_EVENT_PT_DAMAGE_HP_OVER_BASE_FIXED_VALUE", "4.0" } });
    // A base_point of 0 makes the total after one deed equal to that deed's points. The RefPtr
    // holds the quest through the test, while the client is handed the bare pointer.
    engine::RefPtr<BattleQuest> quest = BattleQuest::create(VariantMap { { "quest_kind", 7 }, { "base_point", 0 } });
    ASSERT_TRUE(quest && quest->isPointAggregate());
    BattleTestClient& client = join(10, { 10, 20, 30 }, quest.get());
    BattleEnemy* enemy = client.world()->getEnemyManager()->getBattleEnemy(1003);
    {
        const BattleTestClient::Scope scope(client);
        // Leaves 1 HP, so any larger blow goes beyond it and the HP before the blow is a known
        // factor in the points.
        enemy->getStatus()->subHp(enemy->getNowHp() - 1);
    }
    // Both recorders listen for the same event name, and the filter alone tells them apart: 4
    // carries the single deed, 2 the running total.
    auto perDeed = record(client, 4, 0, { ev::StagingEventPoint });
    auto total = record(client, 2, 0, { ev::StagingEventPoint });
    client.emit(ev::ConnectActionAvatar,
        VariantMap { { "action_avatar_id", "10" }, { "action", "1" }, { "target_ally", "10" }, { "target_enemy", "1003" },
            { "sp", "0" }, { "en", "0" }, { "seed", "222222" }, { "bc2", "3" } },
        kInbound);
    BattleAvatar* own = client.world()->getMyAvatar();
    // Copied before the damage event, because the expected "param" below is taken from it after
    // the list has moved on.
    const std::map<std::uint32_t, Hit> blows = hits(own->getReadyActionAffect(SubjectAction::UsualAttack));
    ASSERT_EQ(blows.count(1003), 1u);
    ASSERT_GE(blows.at(1003).param, 1u) << "the blow takes the 1 HP left";
    client.emit(ev::SubjectActionDamage, VariantMap { { "subject_id", "10" } }, 32);
    EXPECT_EQ(enemy->getNowHp(), 0u);
    // 1 HP before the blow × 4.0: 4; the damage formula would give the blow × 1.0.
    ASSERT_EQ(perDeed->events().size(), 1u);
    // "param" reports the whole blow although just 1 HP was there to take: a blow of 30 gives
    // param "30" and point "4" (1 × 4.0). The maps are compared whole, so an added or missing key
    // fails as well.
    EXPECT_EQ(perDeed->events()[0].second,
        (VariantMap { { "subject_id", "10" }, { "param", std::to_string(blows.at(1003).param) }, { "point", "4" },
            { "flg", "1" } }));
    ASSERT_EQ(total->events().size(), 1u);
    EXPECT_EQ(ServerResponse::getString(total->events()[0].second, "point", ""), "4");
}

TEST_F(BattleCharacterLandingTest, TheDefenceRollChoosesTheSameReductionOnEveryClient)
{
    // A range of rolls and the reduction key that any roll in it must give. The range 301..600 is
    // not tried, as it leads to key 3 too, through its own row instead of the default.
    struct Case {
        int lo, hi;
        const char* key;
    };
    // Rolls above 900 take key 1, above 600 key 2, below every threshold the default 3.
    const Case cases[] = { { 901, 1000, "1" }, { 601, 900, "2" }, { 1, 300, "3" } };
    BattleTestClient& one = join(10);
    BattleTestClient& two = join(20);
    // On the first client a defence leaves two events, the run and then the success, while the
    // second client records the run alone. This is why the checks below read the last but one here
    // and the last there.
    auto heardOne = record(one, 32, 10, { ev::AvatarRunBurstDefense, ev::AvatarSuccessBurstDefense });
    auto heardTwo = record(two, 32, 10, { ev::AvatarRunBurstDefense });
    auto partner = record(two, 32, 20, { ev::AvatarSuccessBurstDefense });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The seed is chosen for the roll it gives, so the test names ranges of rolls and stays
        // independent of particular seeds.
        const std::int32_t seed = seedRolling(c.lo, c.hi);
        ASSERT_NE(seed, 0);
        // The time key is added to the seed: 0 here.
        const VariantMap defence { { "enemy_id", "1001" }, { "from_avatar_id", "10" }, { "to_avatar_id", "20" },
            { "seed", std::to_string(seed) }, { "bc2", "0" } };
        one.emit(ev::ConnectBurstDefence, defence, kInbound);
        two.emit(ev::ConnectBurstDefence, defence, kInbound);
        // After the second defence the list holds four events, and index 4 - 2 = 2 is that
        // defence's run, the one that carries "reduce". If nothing was heard, at() throws instead
        // of reading past the list.
        EXPECT_EQ(ServerResponse::getString(heardOne->events().at(heardOne->events().size() - 2).second, "reduce", ""),
            c.key);
        EXPECT_EQ(ServerResponse::getString(heardTwo->events().back().second, "reduce", ""), c.key);
    }
    EXPECT_EQ(partner->events().size(), 3u) << "the partner hears of each defence";
    // A defence naming an avatar that does not exist rolls nothing.
    one.emit(ev::ConnectBurstDefence, VariantMap { { "enemy_id", "1001" }, { "from_avatar_id", "10" },
                                          { "to_avatar_id", "99" }, { "seed", "123456" } },
        kInbound);
    // Three defences with two events each make 6, so the count is unchanged by the message naming
    // avatar 99.
    EXPECT_EQ(heardOne->events().size(), 6u);
}

TEST_F(BattleCharacterLandingTest, ADefendedBurstIsReducedAndAnUndefendedOneIsMarked)
{
    BattleTestClient& client = join(10);
    BattleCharacter* world = client.world();
    auto warned = record(client, 32, 10, { ev::AvatarReceiveBurstWarning });
    // Draws the burst without marking or hurting anyone yet. Marking, defence and damage follow as
    // separate messages in this order, and each one builds on the state the previous one left.
    client.emit(ev::ConnectActionEnemy, enemyAction("1001", "10", "0"), kInbound);
    BattleEnemy* monster = world->getEnemyManager()->getBattleEnemy(1001);
    BattleAffectManager* burst = monster->getReadyOtherAffect(BattleSubject::OtherAffect::Burst);
    // Copied, because the damage event rewrites these same hits and the test compares the values
    // before and after.
    const std::map<std::uint32_t, Hit> before = hits(burst);
    // One avatar of each of the two lines.
    ASSERT_EQ(before.size(), 2u);
    // The map is sorted by id, so the first entry is the lower one. The two limits prove that the
    // lines differ: 10 and 30 pass, while 10 and 20 would fail on the second.
    const std::uint32_t front = before.begin()->first;
    const std::uint32_t back = std::next(before.begin())->first;
    ASSERT_LE(front, 20u);
    ASSERT_GE(back, 30u);

    // The marking sets two things on each target: the general announcement and a burst state kept
    // under the enemy's id, by which a defence finds the burst it answers.
    client.emit(ev::ConnectBurstTargetEnemy, VariantMap { { "subject_id", "1001" } }, kInbound);
    BattleAvatarManager* avatars = world->getAvatarManager();
    for (const std::uint32_t id : { front, back }) {
        EXPECT_TRUE(avatars->getAvatar(id)->isOverlapState(SubjectOverlapState::BurstAnnounced)) << id;
        EXPECT_TRUE(avatars->getAvatar(id)->isExistsBurstState(1001)) << id;
    }
    EXPECT_EQ(warned->events().size(), front == 20 ? 1u : 0u) << "the own avatar is warned of a burst on its partner";

    // The front target defends with key 2 (half).
    const std::uint32_t partner = front == 10 ? 20 : 10;
    client.emit(ev::ConnectBurstDefence,
        VariantMap { { "enemy_id", "1001" }, { "from_avatar_id", std::to_string(front) },
            { "to_avatar_id", std::to_string(partner) }, { "seed", std::to_string(seedRolling(601, 900)) },
            { "bc2", "0" } },
        kInbound);
    // The key is stored at the defence and waits there, under the enemy's id, until the damage
    // event uses it.
    EXPECT_EQ(avatars->getAvatar(front)->getBurstReduce(1001), 2);

    client.emit(ev::EnemyBurstDamage, VariantMap { { "subject_id", "1001" } }, 64);
    // A landed burst still holds its hits, unlike the usual attack whose list empties, so the
    // reduced values can be read from the same manager.
    const std::map<std::uint32_t, Hit> after = hits(burst);
    // Whole-number halving with a floor of 1: a hit of 41 becomes 20, and a hit of 1 becomes 1 and
    // not 0. A defended burst therefore still costs some HP, which the last check in the loop
    // relies on.
    const std::uint32_t halved = before.at(front).param / 2;
    EXPECT_EQ(after.at(front).param, halved > 0 ? halved : 1u);
    EXPECT_EQ(after.at(front).flags & 0x20, 0);
    EXPECT_EQ(after.at(back).param, before.at(back).param) << "no defence: the whole burst";
    EXPECT_EQ(after.at(back).flags & 0x20, 0x20);
    for (const std::uint32_t id : { front, back }) {
        BattleAvatar* avatar = avatars->getAvatar(id);
        // Landing has to clear the defender's hold as well as the announcement and the burst
        // state, for the one who defended and the one who did not. A state left over would carry
        // into the avatar's next action.
        EXPECT_FALSE(avatar->isOverlapState(SubjectOverlapState::BurstAnnounced | SubjectOverlapState::HeldStill));
        EXPECT_FALSE(avatar->isExistsBurstState(1001));
        EXPECT_LT(avatar->getNowHp(), 100u);
    }
}

TEST_F(BattleCharacterLandingTest, AStampSealsTheChangesOfItsTargetsAndTheirPartners)
{
    BattleTestClient& client = join(10);
    client.emit(ev::ConnectActionEnemy, enemyAction("1002", "12", "0"), kInbound);
    BattleAffectManager* stamp = client.world()->getEnemyManager()->getBattleEnemy(1002)->getReadyOtherAffect(
        BattleSubject::OtherAffect::Stamp);
    // Without a target the seal checked below could not have come from this stamp. Who is drawn
    // doesn't matter: if 20 and 30 are hit, 10 and 40 have to be sealed as their partners.
    ASSERT_FALSE(hits(stamp).empty());
    client.emit(ev::EnemyStampDamage, VariantMap { { "subject_id", "1002" } }, 64);
    for (const std::uint32_t id : { 10u, 20u, 30u, 40u })
        EXPECT_TRUE(client.world()->getAvatarManager()->getAvatar(id)->isOverlapState(SubjectOverlapState::ChangeSealed))
            << id;
}

TEST_F(BattleCharacterLandingTest, ASummonWhoseEnemyHasFallenPicksTheSameNewOneOnEveryClient)
{
    BattleTestClient& one = join(10);
    BattleTestClient& two = join(20);
    // 1001 is down on both clients before any message comes, so the target named in each summon is
    // no longer valid and a new one has to be picked.
    leaveHp({ &one, &two }, 1001, 0);
    std::set<std::uint32_t> picked;
    for (const char* seed : { "111111", "222222", "333333", "444444", "555555", "666666" }) {
        SCOPED_TRACE(seed);
        const VariantMap summon { { "action_avatar_id", "30" }, { "action", "9" }, { "target_ally", "30" },
            { "target_enemy", "1001" }, { "sp", "0" }, { "en", "0" }, { "seed", seed }, { "bc2", "5" } };
        one.emit(ev::ConnectActionAvatar, summon, kInbound);
        two.emit(ev::ConnectActionAvatar, summon, kInbound);
        const std::uint32_t target = one.world()->getAvatarManager()->getAvatar(30)->getTargetEnemy();
        // The new target isn't in the message. Each client picks it from the seed, and the two
        // agree as long as they choose among the same living enemies.
        EXPECT_EQ(two.world()->getAvatarManager()->getAvatar(30)->getTargetEnemy(), target);
        EXPECT_NE(one.world()->getCheckAliveEnemy(target), nullptr);
        picked.insert(target);
    }
    // Six fixed seeds have to reach both survivors. Agreement alone would also hold if the first
    // living enemy were always taken.
    EXPECT_EQ(picked, (std::set<std::uint32_t> { 1002, 1003 })) << "the pick depends on the seed";
}

// A blow that fells its target lands on each client's own clock: the next
// action's hits are drawn alike whether it has landed there or not.
TEST_F(BattleCharacterLandingTest, AnActionAfterAFellingBlowHitsAlikeWhetherTheBlowHasLandedOrNot)
{
    BattleTestClient& landed = join(10);
    BattleTestClient& waiting = join(30);
    // From here on 1003 has 0 HP on the first client and 1 HP on the second, while the messages
    // received are the same.
    fellOnOne(landed, waiting);
    if (HasFatalFailure())
        return;

    // Filled in the order of the loop: index 0 is the client where the blow has landed, index 1
    // the one where it is on its way.
    std::vector<std::map<std::uint32_t, Hit>> drawn;
    for (BattleTestClient* client : { &landed, &waiting }) {
        client->emit(ev::ConnectActionAvatar, avatarAttack("40", "234567"), kInbound);
        drawn.push_back(
            hits(client->world()->getAvatarManager()->getAvatar(40)->getReadyActionAffect(SubjectAction::UsualAttack)));
    }
    EXPECT_EQ(drawn[0].count(1003), 0u) << "the felled target takes no more hits";
    // 1003 still shows 1 HP on this client, so its HP alone would let it be hit. The draw has to
    // count damage already drawn but not yet landed.
    EXPECT_EQ(drawn[1].count(1003), 0u) << "nor where the blow is still on its way";
    EXPECT_EQ(drawn[0].size(), drawn[1].size());
    // Once the blow has landed there too, the target is down alike.
    waiting.emit(ev::SubjectActionDamage, VariantMap { { "subject_id", "20" } }, BattleRootEmitter::kFilterAvatar);
    EXPECT_EQ(waiting.world()->getEnemyManager()->getBattleEnemy(1003)->getNowHp(), 0u);
}

// A subject starts an action once it is free, and a busy one is freed on
// each client's own clock: 20 is still playing a skill on one client when
// its felling blow and 30's attack come. Each action's hits are those of its
// place among the messages, so 30 finds 1003 felled on both clients, and 20
// lands the same blow once it is free.
TEST_F(BattleCharacterLandingTest, AnActionWaitingForItsBusySubjectHitsAsWhereItStartedAtOnce)
{
    BattleTestClient& free = join(10);
    BattleTestClient& busy = join(30);
    leaveHp({ &free, &busy }, 1003, 1);
    BattleAvatar* waiting = busy.world()->getAvatarManager()->getAvatar(20);
    // Makes 20 busy on this client alone. The other one keeps it free and starts the same attack
    // at once.
    waiting->setNowState(SubjectState::Skill, true);
    for (BattleTestClient* client : { &free, &busy }) {
        client->emit(ev::ConnectActionAvatar, avatarAttack("20", "123456"), kInbound);
        client->emit(ev::ConnectActionAvatar, avatarAttack("30", "234567"), kInbound);
    }
    ASSERT_EQ(waiting->getReadyActionAffect(SubjectAction::UsualAttack), nullptr) << "20 waits on the busy client";
    // Just 30's attack has been applied here, although it came second. The free client has applied
    // both, 20's at index 0 and 30's at index 1, hence the crossed indexes in the two comparisons.
    ASSERT_EQ(busy.applied().size(), 1u);
    EXPECT_EQ(busy.applied()[0], free.applied()[1]) << "30 finds 1003 felled by 20's blow still to come";

    {
        const BattleTestClient::Scope scope(busy);
        // Freeing the subject is enough to start the waiting action: no further message is sent
        // before the second applied entry is expected.
        waiting->setNowState(SubjectState::None, false);
    }
    ASSERT_EQ(busy.applied().size(), 2u);
    // The order of applying differs between the clients, but the entries have to be equal. If the
    // hits were drawn when 20 is freed instead of when its message came, this blow could differ
    // from the one on the free client.
    EXPECT_EQ(busy.applied()[1], free.applied()[0]) << "20's blow, drawn where its message came";
    EXPECT_EQ(hits(waiting->getReadyActionAffect(SubjectAction::UsualAttack)).count(1003), 1u);
}

// An enemy's action that comes after a blow felling it was drawn is played
// nowhere: not where the blow has landed, nor where it is on its way.
TEST_F(BattleCharacterLandingTest, AnEnemyFelledByADrawnBlowActsNowhereWhetherTheBlowHasLandedOrNot)
{
    BattleTestClient& landed = join(10);
    BattleTestClient& waiting = join(30);
    fellOnOne(landed, waiting);
    if (HasFatalFailure())
        return;

    for (BattleTestClient* client : { &landed, &waiting }) {
        client->emit(ev::ConnectActionEnemy, enemyAction("1003", "1", "30"), kInbound);
        BattleEnemy* felled = client->world()->getEnemyManager()->getBattleEnemy(1003);
        // hits() gives an empty map for a missing manager too, so this holds whether the action is
        // dropped before anything is set up or left with an empty list.
        EXPECT_TRUE(hits(felled->getReadyActionAffect(SubjectAction::UsualAttack)).empty());
    }
    // An enemy the drawn blows leave standing acts as before.
    for (BattleTestClient* client : { &landed, &waiting }) {
        // The counterpart: 1002 took no blow, so its action must still find its target. Otherwise
        // a client that dropped all enemy actions would pass the check above.
        client->emit(ev::ConnectActionEnemy, enemyAction("1002", "1", "30"), kInbound);
        BattleEnemy* standing = client->world()->getEnemyManager()->getBattleEnemy(1002);
        EXPECT_EQ(hits(standing->getReadyActionAffect(SubjectAction::UsualAttack)).count(30), 1u);
    }
}

// An action whose hits have not all landed when it ends, or when a burst
// guard cuts it, leaves nothing counted as on its way: kept, its felling
// blow would have every later draw find the enemy down (empty hit lists,
// the enemy's own actions skipped) and the wave could never end.
TEST_F(BattleCharacterLandingTest, AnActionEndedOrCutBeforeItsHitsLandLeavesNoDamageOnItsWay)
{
    // The two ways in which an action stops before its damage event. Each case joins under another
    // id and gets a world of its own, so nothing the first leaves behind can help or spoil the
    // second.
    struct Case {
        const char* name;
        bool guard;
        std::uint32_t client;
    };
    for (const Case c : { Case { "ended", false, 10 }, Case { "cut by a burst guard", true, 30 } }) {
        SCOPED_TRACE(c.name);
        BattleTestClient& client = join(c.client);
        // 1 HP makes the drawn blow a felling one. With full HP, damage wrongly kept as on its way
        // would not bring 1003 down, and the test would see nothing.
        leaveHp({ &client }, 1003, 1);
        client.emit(ev::ConnectActionAvatar, avatarAttack("20", "123456"), kInbound);
        BattleAvatar* striker = client.world()->getAvatarManager()->getAvatar(20);
        ASSERT_EQ(hits(striker->getReadyActionAffect(SubjectAction::UsualAttack)).count(1003), 1u);
        {
            const BattleTestClient::Scope scope(client);
            if (c.guard) {
                // The two states are those that a burst's marking leaves on its target, set by
                // hand here. Running the defence then holds the avatar still, which is what cuts
                // its attack.
                striker->setBurstState(1001);
                striker->setOverlapState(SubjectOverlapState::BurstAnnounced);
                striker->emitListenerMyself(
                    ev::AvatarRunBurstDefense, VariantMap { { "enemy_id", "1001" }, { "reduce", "1" } });
                ASSERT_TRUE(striker->isOverlapState(SubjectOverlapState::HeldStill));
            } else {
                // The end comes with no damage event before it, so the hit is still undelivered
                // when the action is given up.
                striker->emitListenerMyself(ev::SubjectActionEnd);
            }
        }
        // The action's hits are gone along with it. A manager that stayed could still land the
        // blow later.
        EXPECT_EQ(striker->getReadyActionAffect(SubjectAction::UsualAttack), nullptr);
        EXPECT_EQ(client.world()->getEnemyManager()->getBattleEnemy(1003)->getNowHp(), 1u) << "the blow never landed";

        // First proof that the count on its way was cleared: were the lost blow still counted,
        // 1003 would be taken for felled and its attack skipped.
        client.emit(ev::ConnectActionEnemy, enemyAction("1003", "1", "30"), kInbound);
        EXPECT_EQ(hits(client.world()->getEnemyManager()->getBattleEnemy(1003)->getReadyActionAffect(
                           SubjectAction::UsualAttack))
                      .count(30),
            1u)
            << "1003 still stands: it acts";
        // Second proof, from the other side: a draw leaves felled enemies out, so finding 1003
        // among 40's hits shows that it counts as standing.
        client.emit(ev::ConnectActionAvatar, avatarAttack("40", "234567"), kInbound);
        EXPECT_EQ(
            hits(client.world()->getAvatarManager()->getAvatar(40)->getReadyActionAffect(SubjectAction::UsualAttack))
                .count(1003),
            1u)
            << "and is hit by the next blow";
    }
}

TEST_F(BattleCharacterLandingTest, TheEchoOfTheOwnActionKeepsTheOwnSpAndEnergy)
{
    BattleTestClient& client = join(10);
    BattleAvatar* own = client.world()->getAvatarManager()->getAvatar(10);
    BattleAvatar* other = client.world()->getAvatarManager()->getAvatar(20);
    // The comparison tells something only while this value is not 77, the SP carried by both
    // messages.
    const std::uint32_t ownSp = own->getNowSp();
    for (const char* id : { "10", "20" })
        client.emit(ev::ConnectActionAvatar,
            VariantMap { { "action_avatar_id", id }, { "action", "1" }, { "target_ally", id }, { "target_enemy", "1003" },
                { "sp", "77" }, { "en", "9" }, { "seed", "123456" }, { "bc2", "1" } },
            kInbound);
    EXPECT_EQ(own->getNowSp(), ownSp);
    // For another player's avatar the message is the source, so its SP and energy are taken over.
    // For the own avatar the device's own count is ahead of an echo, which would set it back to
    // the value at sending.
    EXPECT_EQ(other->getNowSp(), 77u);
    EXPECT_EQ(other->getNowEnergy(), 9u);
}

TEST_F(BattleCharacterLandingTest, SeedsStayWithinSixDigits)
{
    // The seed is drawn at random, so the limits are tried many times. Both ends belong to the
    // range: 100000 and 999999 are valid.
    for (int draw = 0; draw < 20000; ++draw) {
        const std::int32_t seed = BattleCharacter::getSeed();
        ASSERT_GE(seed, 100000);
        ASSERT_LE(seed, 999999);
    }
}

TEST_F(BattleCharacterLandingTest, HostilePeerMessagesChangeNothing)
{
    BattleTestClient& client = join(20);
    BattleCharacter* world = client.world();
    // The host and every avatar's HP and flags.
    const auto sides = [&client, world] {
        std::string out = std::to_string(client.room()->getHostId());
        for (const auto& [id, avatar] : world->getAvatarManager()->getAll())
            out += " " + std::to_string(id) + "=" + std::to_string(avatar->getNowHp()) + "/"
                + std::to_string(avatar->isOverlapState(0xFFFF));
        return out;
    };
    const std::string before = sides();
    // The payloads are empty, not a number, negative, a map where text is due, too large for 32
    // bits, or a number with a letter after it. The later ones use the keys of a defence, a sync
    // and a room entry, so they get past a mere check for missing keys.
    const VariantMap junk[] = { VariantMap {}, VariantMap { { "subject_id", "abc" } },
        VariantMap { { "subject_id", "-1001" } }, VariantMap { { "subject_id", VariantMap {} } },
        VariantMap { { "subject_id", "99999999999999" } },
        VariantMap { { "enemy_id", "1001" }, { "from_avatar_id", "10" }, { "to_avatar_id", "10x" }, { "seed", "1" } },
        VariantMap { { "enemy_id", "x" }, { "from_avatar_id", VariantMap {} }, { "to_avatar_id", "20" } },
        VariantMap { { "host_id", "20" }, { "scene", "text" }, { "avatar_id", "30" } },
        VariantMap { { "host_id", "0" }, { "scene", VariantMap { { "wave_id", "-5" } } }, { "avatar_id", "30" } },
        VariantMap { { "join_user", "10" } }, VariantMap { { "join_user", VariantMap { { "a", VariantMap {} } } } } };
    for (const VariantMap& payload : junk)
        for (const char* event : { ev::ConnectBurstTargetEnemy, ev::ConnectBurstEnemy, ev::ConnectBurstDefence,
                 ev::ConnectSyncParam, ev::ConnectEnterRoom, ev::ConnectActionAvatar })
            client.emit(event, payload, kInbound);
    for (const VariantMap& payload : junk)
        for (const char* event : { ev::EnemyBurstDamage, ev::EnemyStampDamage, ev::SubjectActionDamage,
                 ev::SubjectSkillEffect })
            client.emit(event, payload, 64);
    for (const VariantMap& payload : junk)
        for (const char* event : { ev::AvatarSummonDamage, ev::AvatarSummonEnd, ev::AvatarResponseBurstDefense,
                 ev::SubjectActionDamage })
            client.emit(event, payload, 32);
    EXPECT_EQ(sides(), before);
    // One of the payloads carries a scene with wave_id "-5", so the wave is checked apart from the
    // avatars' string.
    EXPECT_EQ(world->getEnemyWaveId(), 1u);
    EXPECT_TRUE(client.applied().empty());
}

TEST_F(BattleCharacterLandingTest, AFloatingGuardiansSummonLandsAtOnceAndEndsATenthOfASecondLater)
{
    // Tribe 4 is defined as the floating one, and the guardian given to 30 below has tribe_id 4.
    // The two must match for the summon to take the path under test.
    DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_SPECIALTY_VANGUARD", kBattleTestVanguard },
        { "DEF_SPECIALTY_REARGUARD", kBattleTestRearguard }, { "DEF_EQUIPMENT_WEAPON", kBattleTestWeapon },
        { "DEF_GUARDIAN_TRIBE_HUMAN", 1 }, { "DEF_GUARDIAN_TRIBE_DOG", 2 }, { "DEF_GUARDIAN_TRIBE_BIRD", 3 },
        { "DEF_GUARDIAN_TRIBE_FLOAT", 4 } });
    VariantMap avatars
        = battleTestAvatars({ { 10, 1, false }, { 20, 1, true }, { 30, 2, false }, { 40, 2, true, true } });
    // A copy, so the guardian added to it counts only once the map is written back into avatars.
    VariantMap summoner = avatars["30"].getMap();
    summoner["guardian"] = VariantMap { { "guardian_id", 9 }, { "tribe_id", 4 }, { "lv", 10 }, { "lv_max", 50 },
        { "hp", 400 }, { "atk", 300 }, { "sp", 50 } };
    avatars["30"] = summoner;
    BattleTestClient& client = add(30, { 10, 20, 30 }, 10, avatars, battleTestWaves({ { 1001, 5000 } }));
    // The delay before the summon's end runs on the Director's loop, which is driven by hand
    // further down and needs a scene to run.
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    BattleAvatar* avatar = client.world()->getAvatarManager()->getAvatar(30);
    ASSERT_NE(avatar->getGuardian(), nullptr);
    client.emit(ev::ConnectActionAvatar,
        VariantMap { { "action_avatar_id", "30" }, { "action", "9" }, { "target_ally", "30" }, { "target_enemy", "1001" },
            { "sp", "0" }, { "en", "0" }, { "seed", "424242" }, { "bc2", "2" } },
        kInbound);
    ASSERT_NE(avatar->getReadyOtherAffect(BattleSubject::OtherAffect::Summon), nullptr);
    auto ended = record(client, 4, 0, { ev::AvatarSummonEnd });
    auto itself = record(client, 32, 30, { ev::AvatarSummonEnd });
    // A floating guardian heals its side's SP.
    BattleAffectManager* summon = avatar->getReadyOtherAffect(BattleSubject::OtherAffect::Summon);
    // Counted before landing, since the list is empty afterwards. The staging jobs are then
    // compared with this number and are still waiting, as no step has been taken.
    const std::size_t landing = hits(summon).size();
    ASSERT_GT(landing, 0u);
    client.emit(ev::AvatarSummonEnd, VariantMap { { "subject_id", "30" } }, 32);
    EXPECT_TRUE(summon->getNowAffect().empty()) << "the summon landed at once";
    EXPECT_EQ(client.world()->getStagingJobCount(), landing) << "with the staging of each hit";
    EXPECT_TRUE(ended->events().empty());
    {
        const BattleTestClient::Scope scope(client);
        // 0.05 s is short of the tenth of a second, and the next 0.06 s brings the sum to 0.11 s.
        // The two steps fence in the delay without resting on an exact 0.10.
        engine::Director::getInstance()->mainLoop(0.05f);
        EXPECT_TRUE(ended->events().empty());
        engine::Director::getInstance()->mainLoop(0.06f);
    }
    ASSERT_EQ(ended->events().size(), 1u);
    EXPECT_EQ(ServerResponse::getString(ended->events()[0].second, "subject_id", ""), "30");
    // This recorder was set before the test's own emit, so the one event allowed covers that emit
    // and the delayed end together.
    EXPECT_EQ(itself->events().size(), 1u);
}

// Both players of a line ask to summon, each on its own device: once each
// client knows both asks, it sends its own avatar's summon (kind 9), and
// every client applies both and runs the line's summon with both runners.
TEST_F(BattleCharacterLandingTest, ALineThatAgreesOnASummonSendsEachOwnSummonAndRunsItEverywhere)
{
    DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_SPECIALTY_VANGUARD", kBattleTestVanguard },
        { "DEF_SPECIALTY_REARGUARD", kBattleTestRearguard }, { "DEF_EQUIPMENT_WEAPON", kBattleTestWeapon },
        { "DEF_GUARDIAN_TRIBE_HUMAN", 1 }, { "DEF_GUARDIAN_TRIBE_DOG", 2 }, { "DEF_GUARDIAN_TRIBE_BIRD", 3 },
        { "DEF_GUARDIAN_TRIBE_FLOAT", 4 } });
    VariantMap avatars = battleTestAvatars({ { 10, 1, false }, { 20, 1, true } });
    // Both avatars of the line get a guardian, as each of them has to run a summon of its own. The
    // copy is changed and written back, and inside this loop the name record means that map.
    for (const char* id : { "10", "20" }) {
        VariantMap record = avatars[id].getMap();
        record["guardian"] = VariantMap { { "guardian_id", 9 }, { "tribe_id", 4 }, { "lv", 10 }, { "lv_max", 50 },
            { "hp", 400 }, { "atk", 300 }, { "sp", 50 } };
        avatars[id] = record;
    }
    // The monster waits through the test.
    const VariantMap waves = battleTestWaves({ { 1001, 5000, 40, 1, 6000 } });
    BattleTestClient& front = add(10, { 10, 20 }, 10, avatars, waves);
    BattleTestClient& rear = add(20, { 10, 20 }, 10, avatars, waves);
    std::vector<std::shared_ptr<BattleEventRecorder>> runs;
    for (BattleTestClient* client : { &front, &rear }) {
        const BattleTestClient::Scope scope(*client);
        // 100 is the energy_max of the fixture's settings. Each device fills its own avatar only,
        // so what a client knows of the other's energy has to come by message.
        client->world()->getMyAvatar()->changeEnergy(100);
        runs.push_back(record(*client, 4, 0, { ev::AvatarSummonRun }));
    }
    // The energy panel's ask, on each device.
    for (BattleTestClient* client : { &front, &rear })
        client->emit(ev::ConnectSummonStart,
            VariantMap { { "summon_avatar_id", std::to_string(client->getAvatarId()) } }, 1);
    // Through the host's relay of the guest's messages.
    stepAll(120);

    for (BattleTestClient* client : { &front, &rear }) {
        SCOPED_TRACE(client->getAvatarId());
        // Each own summon once, from its own client, applied on both.
        std::vector<std::string> summons;
        for (const std::string& applied : client->applied())
            if (applied.find(":9:") != std::string::npos)
                summons.push_back(applied.substr(0, applied.find(":9:")));
        // The two summons may arrive in a different order on each client. Duplicates stay in the
        // list, so a summon applied twice fails the comparison.
        std::sort(summons.begin(), summons.end());
        EXPECT_EQ(summons, (std::vector<std::string> { "1/10", "1/20" }));
        for (const std::uint32_t id : { 10u, 20u }) {
            BattleAvatar* avatar = client->world()->getAvatarManager()->getAvatar(id);
            // Spent on both clients, for the own avatar as well as for the one known through
            // messages.
            EXPECT_EQ(avatar->getNowEnergy(), 0u) << id;
            EXPECT_NE(avatar->getReadyOtherAffect(BattleSubject::OtherAffect::Summon), nullptr) << id;
        }
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        // Exactly one run for the line, although two summons were applied: the second must join
        // the first and not start a run of its own.
        ASSERT_EQ(runs[i]->events().size(), 1u) << i;
        const VariantMap& run = runs[i]->events()[0].second;
        EXPECT_EQ(ServerResponse::getString(run, "line", ""), "1");
        // A set, because the test leaves open which of the two runners comes first. The same
        // runner named twice would shrink it to one id and fail.
        std::set<std::string> ids { ServerResponse::getString(run, "summon_id_1", ""),
            ServerResponse::getString(run, "summon_id_2", "") };
        EXPECT_EQ(ids, (std::set<std::string> { "10", "20" }));
    }
}

TEST_F(BattleCharacterLandingTest, ABusyAvatarOrASkillWithNoEnemyLeftOnlyResumes)
{
    BattleTestClient& client = join(10);
    const auto act = [&client](const char* kind) {
        client.emit(ev::ConnectActionAvatar,
            VariantMap { { "action_avatar_id", "20" }, { "action", kind }, { "target_ally", "20" },
                { "target_enemy", "1003" }, { "sp", "0" }, { "en", "0" }, { "seed", "333333" }, { "bc2", "1" } },
            kInbound);
    };
    BattleAvatar* avatar = client.world()->getAvatarManager()->getAvatar(20);
    // A usual action under way makes a further usual attack lapse. That differs from the wait
    // shown earlier, where 20 is set to the Skill state and its attack starts later.
    avatar->setNowState(SubjectState::UsualAction, false);
    act("1");
    EXPECT_TRUE(client.applied().empty()) << "a usual action while one runs only resumes the avatar";
    // Back to free, so that the next two refusals come from the missing enemies and the unknown
    // kind and not from a busy avatar.
    avatar->setNowState(SubjectState::None, false);
    for (const auto& [id, enemy] : client.world()->getEnemyManager()->getBattleEnemy()) {
        const BattleTestClient::Scope scope(client);
        enemy->getStatus()->subHp(enemy->getNowHp());
    }
    act("7");
    act("5");
    EXPECT_TRUE(client.applied().empty()) << "a second skill with every enemy down, or an unknown kind, acts not";
    // A refused action must not leave the avatar in an acting state: no end event would follow to
    // free it.
    EXPECT_EQ(avatar->getNowState(), SubjectState::None);
}

} // namespace
