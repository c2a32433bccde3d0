// The monster's specials: their HP thresholds, the burst's wait and charge,
// the cool times, and the hit lists of the burst, the stamp and the pulse
// over the avatars' lines (burst values from battle_enemy_vectors.py).

#include "BattleEnemyFixture.h"

#include "battle/engine/BattleAffect.h"
#include "battle/engine/BattleAffectManager.h"
#include "battle/engine/BattleEnemyEnemy.h"
#include "battle/engine/MyRandomizer.h"

#include "core/ServerResponse.h"

#include <string>
#include <vector>

namespace {

using namespace enemytest;

class BattleEnemyEnemyTest : public BattleEnemyFixture {
protected:
    BattleEnemyEnemy* monster(std::uint32_t id, int specials, VariantMap extra = {})
    {
        extra["special_attack"] = specials;
        return dynamic_cast<BattleEnemyEnemy*>(enemy(id, std::move(extra)));
    }
    // Line 1: 10 in front, 20 behind; line 2: 30 (down) in front, 40 behind.
    void lines()
    {
        avatar(10, 1, false);
        avatar(20, 1, true);
        avatar(30, 2, false, 0);
        avatar(40, 2, true);
    }
    // (target id, parameter) of every hit.
    static std::vector<std::pair<std::uint32_t, std::uint32_t>> hits(BattleAffectManager* list)
    {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> out;
        for (const auto& [index, hit] : list->getNowAffect()) {
            EXPECT_EQ(hit->getCorrectionFlg(), 0x80);
            EXPECT_EQ(hit->getTargetKind(), SubjectTarget::Ally);
            out.emplace_back(hit->getTargetId(), hit->getParam());
        }
        return out;
    }
    // The draw that follows n draws of seed.
    static int drawAfter(std::int32_t seed, int n)
    {
        engine::RefPtr<MyRandomizer> preview = MyRandomizer::create();
        preview->start(seed);
        for (int i = 0; i < n; ++i)
            preview->get();
        const int next = preview->get();
        preview->end();
        return next;
    }
    static void emitTo(BattleEnemy* subject, const char* event)
    {
        BattleRootEmitter::getInstance()->emitListener(event, VariantMap {}, 64, subject->getTheId());
    }
};

using Pairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

TEST_F(BattleEnemyEnemyTest, EachSpecialNeedsItsAbilityItsHpThresholdAndAnIdleMonster)
{
    BattleSetting::getInstance()->setData(VariantMap { { "enemy",
        VariantMap { { "burst", VariantMap { { "0", 500 } } }, { "stamp", VariantMap { { "0", 500 } } },
            { "pulse", VariantMap { { "0", 500 } } } } } });
    const int all = 1 << kBurstAll | 1 << kStamp | 1 << kPulseOne;
    struct Case {
        int hp;
        bool passes;
    };
    // 999 × 500 / 1000 = 499.5: the pulse takes its integer part, the others the
    // real bound; for whole HP both let 499 pass and stop 500.
    for (const Case& c : { Case { 499, true }, Case { 500, false } }) {
        BattleEnemyEnemy* subject = monster(1001, all, VariantMap { { "hp_max", 999 }, { "hp", c.hp } });
        EXPECT_EQ(subject->canEnemyBurst(), c.passes) << c.hp;
        EXPECT_EQ(subject->canEnemyStamp(), c.passes) << c.hp;
        EXPECT_EQ(subject->canEnemyPulse(), c.passes) << c.hp;
    }
    BattleEnemyEnemy* none = monster(1002, 0, VariantMap { { "hp", 1 } });
    EXPECT_FALSE(none->canEnemyBurst() || none->canEnemyStamp() || none->canEnemyPulse());
    EXPECT_FALSE(none->isAvailableBurst() || none->isAvailableStamp() || none->isAvailablePulse());

    BattleEnemyEnemy* busy = monster(1003, all, VariantMap { { "hp", 1 } });
    busy->setNowState(SubjectState::UsualAction, false);
    EXPECT_FALSE(busy->canEnemyBurst() || busy->canEnemyStamp() || busy->canEnemyPulse());
    BattleEnemyEnemy* cooling = monster(1004, all, VariantMap { { "hp", 1 } });
    cooling->startBurstCoolUpdate();
    cooling->startStampCoolUpdate();
    cooling->startPulseCoolUpdate();
    EXPECT_FALSE(cooling->canEnemyBurst() || cooling->canEnemyStamp() || cooling->canEnemyPulse());
}

TEST_F(BattleEnemyEnemyTest, TheBurstWaitsChargesAndCoolsOnTheHost)
{
    BattleEventRecorder channel(1, 0, { "ConnectBurstTargetEnemy", "ConnectBurstEnemy" });
    BattleEnemyEnemy* subject = monster(1001, 1 << kBurstOne);
    // "EnemyBurstWaitStart": the wait (time_burst_charge, 1 s) instead of the clock.
    subject->startActionUpdate(true);
    emitTo(subject, "EnemyBurstWaitStart");
    EXPECT_FLOAT_EQ(subject->getBurstWaitTime(), 1.0f);
    EXPECT_EQ(subject->getUpdateFlags() & BattleSubject::kUpdateAction, 0);
    subject->updateMyself(0.6f);
    EXPECT_TRUE(channel.events().empty());
    subject->updateMyself(0.6f);
    ASSERT_EQ(channel.names(), (std::vector<std::string> { "ConnectBurstTargetEnemy" }));
    EXPECT_EQ(ServerResponse::getString(channel.events()[0].second, "subject_id", ""), "1001");
    EXPECT_FLOAT_EQ(subject->getBurstChargeTime(), 0.5f) << "time_burst_wait";
    // An action's start ends the wait and keeps the charge, which goes on
    // when the action's end sets the wait flag again.
    emitTo(subject, "SubjectActionStart");
    EXPECT_EQ(subject->getUpdateFlags() & BattleEnemyEnemy::kUpdateBurstWait, 0);
    emitTo(subject, "SubjectActionEnd");
    EXPECT_NE(subject->getUpdateFlags() & BattleEnemyEnemy::kUpdateBurstWait, 0);
    subject->updateMyself(0.3f);
    EXPECT_EQ(channel.events().size(), 1u);
    subject->updateMyself(0.3f);
    EXPECT_EQ(channel.names(), (std::vector<std::string> { "ConnectBurstTargetEnemy", "ConnectBurstEnemy" }));
    EXPECT_EQ(subject->getUpdateFlags() & BattleEnemyEnemy::kUpdateBurstWait, 0);

    // Each special's end: idle, its cool time, the clock again.
    using Passage = void (BattleEnemy::*)(BattleSubject::ActionStep, BattleSubject::ActionStep);
    struct Case {
        Passage passage;
        const char* end;
        std::uint16_t flag;
        float cool;
    };
    const Case cases[] = { { &BattleEnemy::passageEnemyBurst, "EnemyBurstEnd", BattleEnemyEnemy::kUpdateBurstCool, 2.0f },
        { &BattleEnemy::passageEnemyStamp, "EnemyStampEnd", BattleEnemyEnemy::kUpdateStampCool, 3.0f },
        { &BattleEnemy::passageEnemyPulse, "EnemyPulseEnd", BattleEnemyEnemy::kUpdatePulseCool, 4.0f } };
    for (const Case& c : cases) {
        BattleEnemyEnemy* special = monster(1002, 1 << kBurstOne | 1 << kStamp | 1 << kPulseOne);
        (special->*c.passage)([] { return true; }, {});
        ASSERT_EQ(special->getNowState(), SubjectState::EnemySpecial) << c.end;
        emitTo(special, c.end);
        EXPECT_EQ(special->getNowState(), SubjectState::None) << c.end;
        EXPECT_EQ(special->getCurrentAction(), SubjectAction::None) << "the next special of its kind may start";
        EXPECT_NE(special->getUpdateFlags() & c.flag, 0) << c.end;
        EXPECT_NE(special->getUpdateFlags() & BattleSubject::kUpdateAction, 0) << c.end;
        special->updateMyself(c.cool - 0.1f);
        EXPECT_NE(special->getUpdateFlags() & c.flag, 0) << c.end;
        special->updateMyself(0.2f);
        EXPECT_EQ(special->getUpdateFlags() & c.flag, 0) << c.end;
    }
}

TEST_F(BattleEnemyEnemyTest, TheBurstValueMatchesTheGoldenVectors)
{
    lines();
    BattleEnemyEnemy* subject = monster(1001, 1 << kBurstOne);
    struct Case {
        int seed;
        std::uint32_t value;
        int nextDraw;
    };
    for (const Case& c : { Case { 31337, 5293, 2011424367 }, Case { 424242, 5230, 427228453 } }) {
        subject->setTargetEnemy(10);
        subject->getRandomizer()->start(c.seed);
        BattleAffectManager* list = subject->getEnemyBurstAffect(m_allies.get(), m_avatars.get(), false, false);
        EXPECT_EQ(subject->getRandomizer()->get(), c.nextDraw) << "one draw per target, no mode draw";
        subject->getRandomizer()->end();
        EXPECT_EQ(list->getAffectAction(), SubjectAction::EnemyBurst);
        EXPECT_EQ(hits(list), (Pairs { { 10, c.value } })) << c.seed;
    }
}

TEST_F(BattleEnemyEnemyTest, TheBurstChoosesItsTargetsByLineAndNeverPastAList)
{
    lines();
    avatar(50, 3, false);
    // Only "all": no mode draw; one target per line of two, the single-member
    // line 3 skipped, line 2 taking its living member.
    BattleEnemyEnemy* all = monster(1001, 1 << kBurstAll);
    all->getRandomizer()->start(17);
    BattleAffectManager* list = all->getEnemyBurstAffect(m_allies.get(), m_avatars.get(), true, false);
    const int firstLine = MyRandomizer::scale(drawAfter(17, 0), 0, 1);
    EXPECT_EQ(all->getRandomizer()->get(), drawAfter(17, 4)) << "a candidate draw per line and a value draw per hit";
    all->getRandomizer()->end();
    const Pairs burst = hits(list);
    ASSERT_EQ(burst.size(), 2u);
    EXPECT_EQ(burst[0].first, firstLine == 0 ? 10u : 20u);
    EXPECT_EQ(burst[1].first, 40u);

    // Both abilities: the mode is drawn even when forced to all.
    BattleEnemyEnemy* both = monster(1002, 1 << kBurstOne | 1 << kBurstAll);
    both->getRandomizer()->start(17);
    const Pairs forced = hits(both->getEnemyBurstAffect(m_allies.get(), m_avatars.get(), true, true));
    EXPECT_EQ(both->getRandomizer()->get(), drawAfter(17, 5)) << "mode, two candidates, two values";
    both->getRandomizer()->end();
    EXPECT_EQ(forced.size(), 2u);

    // One line: a drawn member that is down passes to the other one; both
    // down, nobody is hit.
    m_avatars = BattleSubjectManager::create();
    avatar(10, 1, false, 0);
    avatar(20, 1, true);
    BattleEnemyEnemy* single = monster(1003, 1 << kBurstOne);
    for (int seed = 1; seed <= 6; ++seed) {
        single->getRandomizer()->start(seed);
        const Pairs aimed = hits(single->getEnemyBurstAffect(m_allies.get(), m_avatars.get(), true, false));
        single->getRandomizer()->end();
        ASSERT_EQ(aimed.size(), 1u) << seed;
        EXPECT_EQ(aimed[0].first, 20u) << seed;
    }
    m_avatars->getSubjectAll().at(20)->getStatus()->changeHp(0);
    single->getRandomizer()->start(1);
    EXPECT_EQ(single->getEnemyBurstAffect(m_allies.get(), m_avatars.get(), true, false)->getAffectNum(), 0);
    // A target id that names nobody any more hits nobody.
    single->setTargetEnemy(99);
    EXPECT_EQ(single->getEnemyBurstAffect(m_allies.get(), m_avatars.get(), false, false)->getAffectNum(), 0);
    single->getRandomizer()->end();
}

TEST_F(BattleEnemyEnemyTest, TheGeneratorsRareTopDrawStaysInsideTheList)
{
    lines();
    // The first draw after this seed is 2147483608, one of the 64 largest,
    // for which get (0, n - 1) answers n (my_randomizer_vectors.py's generator
    // gives the same): the first line's candidate index would be 2 of 2.
    constexpr std::int32_t kTopSeed = 14366815;
    BattleEnemyEnemy* all = monster(1001, 1 << kBurstAll);
    all->getRandomizer()->start(kTopSeed);
    const Pairs burst = hits(all->getEnemyBurstAffect(m_allies.get(), m_avatars.get(), true, false));
    all->getRandomizer()->end();
    ASSERT_EQ(burst.size(), 2u);
    EXPECT_EQ(burst[0].first, 20u) << "the last candidate";
    // Here the second draw is the top one (2147483646): line 1 by the first,
    // then the member index 2 of 2, whose fallback would be -1.
    BattleEnemyEnemy* single = monster(1002, 1 << kBurstOne);
    single->getRandomizer()->start(136387826);
    EXPECT_EQ(hits(single->getEnemyBurstAffect(m_allies.get(), m_avatars.get(), true, false)).at(0).first, 20u);
    single->getRandomizer()->end();
    // The random picker over four candidates takes the fourth.
    const BattleEnemy::Candidates four { { 10, m_avatars->getSubject(10) }, { 20, m_avatars->getSubject(20) },
        { 40, m_avatars->getSubject(40) }, { 50, avatar(50, 3, false) } };
    all->getRandomizer()->start(kTopSeed);
    EXPECT_EQ(BattleEnemy::getTargetRandom(all, four), four.at(50));
    all->getRandomizer()->end();
}

TEST_F(BattleEnemyEnemyTest, TheStampHitsEveryFrontMemberAndThePulseSparesTheGuards)
{
    lines();
    avatar(50, 3, false);
    BattleEnemyEnemy* subject = monster(1001, 1 << kStamp | 1 << kPulseOne);
    // Down or not, the front member of every line; no value.
    EXPECT_EQ(hits(subject->getEnemyStampAffect(m_allies.get(), m_avatars.get(), false)),
        (Pairs { { 10, 0 }, { 30, 0 }, { 50, 0 } }));

    // The target's line, taken while one of its members is up: both members,
    // the guard with 0.
    subject->setTargetEnemy(30);
    BattleAffectManager* pulse = subject->getEnemyPulseAffect(m_allies.get(), m_avatars.get(), false, false);
    EXPECT_EQ(pulse->getAffectAction(), SubjectAction::EnemyPulse);
    EXPECT_EQ(hits(pulse), (Pairs { { 30, 1 }, { 40, 0 } }));
    // Forced to all: every line, the line of one member as far as it goes.
    EXPECT_EQ(hits(subject->getEnemyPulseAffect(m_allies.get(), m_avatars.get(), false, true)),
        (Pairs { { 10, 1 }, { 20, 0 }, { 30, 1 }, { 40, 0 }, { 50, 1 } }));
    // Retargeted: the line at one draw, past the last the first.
    subject->getRandomizer()->start(23);
    const int line = MyRandomizer::scale(drawAfter(23, 0), 0, 2);
    const Pairs drawn = hits(subject->getEnemyPulseAffect(m_allies.get(), m_avatars.get(), true, false));
    subject->getRandomizer()->end();
    const Pairs expected[] = { { { 10, 1 }, { 20, 0 } }, { { 30, 1 }, { 40, 0 } }, { { 50, 1 } } };
    EXPECT_EQ(drawn, expected[line == 3 ? 0 : line]);
    // A target id that names nobody any more, or a line all down, gives nothing.
    subject->setTargetEnemy(99);
    EXPECT_EQ(subject->getEnemyPulseAffect(m_allies.get(), m_avatars.get(), false, false)->getAffectNum(), 0);
    m_avatars->getSubjectAll().at(40)->getStatus()->changeHp(0);
    subject->setTargetEnemy(40);
    EXPECT_EQ(subject->getEnemyPulseAffect(m_allies.get(), m_avatars.get(), false, false)->getAffectNum(), 0);
}

} // namespace
