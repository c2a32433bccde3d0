/*
 * Checks the base behaviour of a battle subject: its defaults, update flags, state changes, idle
 * queue, targets and random decisions. Actions that cannot start yet are queued and begin when the
 * subject is set to the idle state None, so many tests drive the queue with setNowState(). Random
 * decisions come from the subject's own seeded generator and are compared with a second generator
 * given the same seed, which shows both the outcome and how many draws were used. Events are
 * caught by a recorder bound to this subject's id.
 */
#include "battle/engine/BattleSubject.h"

#include "BattleTestSubject.h"

#include "battle/engine/BattleAbility.h"
#include "battle/engine/BattleAilment.h"
#include "battle/engine/BattleOccurredPool.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleSetting.h"
#include "battle/engine/MyRandomizer.h"

#include "core/ServerResponse.h"
#include "data/DefineBattle.h"

#include "engine/AutoreleasePool.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

constexpr std::uint32_t kId = 11;

class BattleSubjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_subject = BattleTestSubject::create(1, kId);
        // Only the maximum is given, so the subject starts with its full 1000 HP.
        m_subject->getStatus()->setData(VariantMap { { "hp_max", 1000 } });
        m_events = std::make_unique<BattleEventRecorder>(32, kId,
            Names { "SubjectStateNone", "SubjectUpdateTargetAlly", "SubjectUpdateTargetEnemy" });
    }
    void TearDown() override
    {
        // The recorder is released before the emitter it listens to is deleted, and the subject
        // before the pool is cleared.
        m_events.reset();
        m_subject = nullptr;
        engine::AutoreleasePool::getInstance()->clear();
        BattleOccurredPool::delInstance();
        BattleRootEmitter::delInstance();
        BattleSetting::delInstance();
        DefineBattleUtil::delInstance();
    }

    // The next raw draw of the subject's generator next to the one a fresh
    // generator makes after start(seed) and skip draws: equal when the
    // subject drew exactly skip times since its own start(seed).
    bool drewExactly(std::int32_t seed, int skip)
    {
        engine::RefPtr<MyRandomizer> reference = MyRandomizer::create();
        reference->start(seed);
        for (int i = 0; i < skip; ++i)
            reference->get();
        reference->end();
        // The generators go on from where they stand after end(). This comparison itself takes one
        // draw from the subject, so a second check needs a fresh start(seed) first.
        return reference->get() == m_subject->getRandomizer()->get();
    }

    engine::RefPtr<BattleTestSubject> m_subject;
    std::unique_ptr<BattleEventRecorder> m_events;
};

TEST_F(BattleSubjectTest, ASubjectThatOverridesNothingCannotActAndTakesAmountsUnchanged)
{
    BattleSubject* subject = m_subject.get();
    EXPECT_FALSE(subject->canUsualAction());
    EXPECT_FALSE(subject->canSecondSkill());
    EXPECT_FALSE(subject->canChange());
    EXPECT_FALSE(subject->canSummon());
    EXPECT_FALSE(subject->canEnemyBurst());
    // The raw value 11 is included to show that canAction() answers false for it as well, instead
    // of failing.
    for (auto action : { SubjectAction::UsualAttack, SubjectAction::FirstSkill, SubjectAction::Change,
             SubjectAction::EnemyPulse, static_cast<SubjectAction>(11) })
        EXPECT_FALSE(subject->canAction(action));
    EXPECT_EQ(subject->getUsualAction(), SubjectAction::UsualAttack);
    EXPECT_TRUE(subject->isVanguard());
    EXPECT_TRUE(subject->isRearguard());
    EXPECT_TRUE(subject->canApproachFirstAction());
    EXPECT_FALSE(subject->canApproachSecondAction());
    EXPECT_EQ(subject->getTargetAlly(), 0u);
    EXPECT_EQ(subject->getTargetEnemyFirstSkill(nullptr), 0u);
    // The same variable is handed to each calculation below and must still hold 0x40 at the end:
    // the defaults set and clear no flag.
    std::uint8_t flags = 0x40;
    EXPECT_EQ(subject->calculateGivenDamage(subject, SubjectAction::UsualAttack, flags, -1, 0, false, true), 0u);
    EXPECT_EQ(subject->calculateGivenHeal(subject, SubjectAction::UsualHeal, flags, 2), 0u);
    EXPECT_EQ(subject->calculateReceiveDamageDefCut(77, subject, 1), 77u);
    EXPECT_EQ(subject->calculateReceiveDamage(77, subject, SubjectAction::FirstSkill, flags, 1), 77u);
    EXPECT_EQ(subject->calculateReceiveHeal(77, subject, SubjectAction::UsualHeal, flags, 1), 77u);
    EXPECT_EQ(flags, 0x40);
    // The float is cut, not rounded: 12.9 gives 12 and 0.5 gives 0.
    EXPECT_EQ(subject->calculateDifficultyGivenDamage(12.9f), 12u);
    EXPECT_EQ(subject->calculateDifficultyReceiveDamage(0.5f), 0u);
    EXPECT_EQ(subject->calculateDifficultyReceiveDamage(-3.0f), 0u); // no wrap-round to a huge amount
    EXPECT_EQ(subject->getFirstSkillName(), "");
    EXPECT_EQ(subject->getNowHp(), 1000u);
    EXPECT_EQ(subject->getOccurredEffect()->getParent(), subject);

    // No builder, but the run is made with the seed and ended: a second call
    // does not wait on the run lock, and the draws continue from the seed.
    EXPECT_EQ(subject->getAffect(SubjectAction::Change, 4242, nullptr, nullptr, false, false), nullptr);
    EXPECT_EQ(subject->getAffect(static_cast<SubjectAction>(11), 4242, nullptr, nullptr, false, false), nullptr);
    EXPECT_TRUE(drewExactly(4242, 0));
}

TEST_F(BattleSubjectTest, UpdateFlags)
{
    BattleSubject* subject = m_subject.get();
    // True means that no update is running, which is also the case before the first start.
    EXPECT_TRUE(subject->updateEndCheck());
    subject->startActionUpdate(false);
    // Bit 1 is the update itself and bit 2 the action timer, so 3 means both run. Pausing takes
    // away bit 1 and leaves 2.
    EXPECT_EQ(subject->getUpdateFlags(), 3);
    EXPECT_FALSE(subject->updateEndCheck());
    subject->pauseUpdate();
    EXPECT_EQ(subject->getUpdateFlags(), 2);
    EXPECT_TRUE(subject->updateEndCheck());
    // The pause has stored the full set, so resuming brings back 3 even though the action update
    // was stopped in between.
    subject->stopActionUpdate();
    subject->resumeUpdate(); // the saved set comes back
    EXPECT_EQ(subject->getUpdateFlags(), 3);
    // Ending replaces the whole set with 0x8000. That bit then keeps both later starts from
    // setting bit 1; only the action bit 2 can still be added.
    subject->endUpdate();
    EXPECT_EQ(subject->getUpdateFlags(), 0x8000);
    subject->startUpdate();
    subject->startActionUpdate(true);
    EXPECT_EQ(subject->getUpdateFlags(), 0x8002); // ended for good: no update bit again
    EXPECT_TRUE(subject->updateEndCheck());
}

TEST_F(BattleSubjectTest, StateRulesAndTheIdleQueue)
{
    BattleSubject* subject = m_subject.get();
    std::vector<int> ran;
    for (int step = 1; step <= 2; ++step)
        subject->addWaitStateNone([&ran, step](std::function<void()> done) {
            ran.push_back(step);
            done();
        });

    subject->setNowState(SubjectState::UsualAction, false);
    // An acting subject takes no new action state, so the skill is ignored. The way out is None,
    // which is accepted next.
    subject->setNowState(SubjectState::Skill, false); // refused while acting
    EXPECT_EQ(subject->getNowState(), SubjectState::UsualAction);
    subject->setNowState(SubjectState::None, true); // quiet: no step starts
    EXPECT_EQ(subject->getNowState(), SubjectState::None);
    EXPECT_TRUE(ran.empty());
    // Quiet holds back the queue but not the event.
    EXPECT_EQ(m_events->names(), Names { "SubjectStateNone" });

    subject->setNowState(SubjectState::None, false); // also when already idle
    EXPECT_EQ(ran, (std::vector<int> { 2 })); // newest first, one per call
    subject->setNowState(SubjectState::None, false);
    // The queue is empty by now, so this call runs nothing. It still sends its event: one quiet
    // and three normal calls make the four counted below.
    subject->setNowState(SubjectState::None, false);
    EXPECT_EQ(ran, (std::vector<int> { 2, 1 }));
    EXPECT_EQ(m_events->names().size(), 4u);

    // At 0 HP only idle and the line change are taken.
    subject->getStatus()->changeHp(0);
    subject->setNowState(SubjectState::Skill, false);
    EXPECT_EQ(subject->getNowState(), SubjectState::None);
    // Unlike the skill, the line change is accepted with no HP left.
    subject->setNowState(SubjectState::Change, false);
    EXPECT_EQ(subject->getNowState(), SubjectState::Change);
}

TEST_F(BattleSubjectTest, OccupancyWaitsForTheRunningStep)
{
    BattleSubject* subject = m_subject.get();
    std::vector<std::string> ran;
    // Holds the first step's callback, which keeps that step running until the test calls it.
    std::function<void()> finishFirst;
    subject->addWaitStateNone([&](std::function<void()> done) {
        ran.push_back("first");
        finishFirst = done;
    });
    subject->setNowState(SubjectState::None, false);
    // The first step has not finished, so the occupancy is only remembered. Calling finishFirst()
    // runs it at once, with no further setNowState().
    subject->setOccupancyWaitStateNone([&] { ran.push_back("occupancy"); });
    EXPECT_EQ(ran, (std::vector<std::string> { "first" }));
    finishFirst();
    EXPECT_EQ(ran, (std::vector<std::string> { "first", "occupancy" }));

    // With nothing running the queue becomes that step alone.
    subject->addWaitStateNone([&](std::function<void()> done) {
        ran.push_back("dropped");
        done();
    });
    // No step is running here, so "dropped" is thrown out of the queue and never runs.
    subject->setOccupancyWaitStateNone([&] { ran.push_back("alone"); });
    // This call runs "alone", and its completion triggers the occupancy stored earlier. The second
    // call finds nothing left to run.
    subject->setNowState(SubjectState::None, false);
    subject->setNowState(SubjectState::None, false);
    // The occupancy stays set and follows every step that completes.
    EXPECT_EQ(ran, (std::vector<std::string> { "first", "occupancy", "alone", "occupancy" }));
}

TEST_F(BattleSubjectTest, APassageWaitsForItsCondition)
{
    BattleSubject* subject = m_subject.get();
    int starts = 0;
    bool keepRunning = true;
    // Returning true means the action has begun and goes on; false means it could not start.
    const auto start = [&] {
        ++starts;
        return keepRunning;
    };
    // canAct is still false, so the start function is not called and the state does not change.
    subject->passageFirstSkill(start, nullptr); // cannot act: queued
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(subject->getNowState(), SubjectState::None);

    m_subject->canAct = true;
    // Going idle takes the queued passage, which now finds its condition met. It starts the skill,
    // and the action timer bit is cleared while the skill lasts.
    subject->setNowState(SubjectState::None, false);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(subject->getNowState(), SubjectState::Skill);
    EXPECT_EQ(subject->getCurrentAction(), SubjectAction::FirstSkill);
    EXPECT_EQ(subject->getUpdateFlags() & BattleSubject::kUpdateAction, 0);

    // Ends the skill quietly, so that the next passage starts from idle with no queue step in
    // between.
    subject->setNowState(SubjectState::None, true);
    keepRunning = false; // the start gives up: back to idle, the timer restarts
    // The subject is idle and able to act, so the start function runs at once instead of being
    // queued.
    subject->passageUsualAction(SubjectAction::UsualHeal, start, nullptr);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(subject->getNowState(), SubjectState::None);
    EXPECT_EQ(subject->getCurrentAction(), SubjectAction::None);
    EXPECT_NE(subject->getUpdateFlags() & BattleSubject::kUpdateAction, 0);

    subject->getStatus()->changeHp(0);
    // With 0 HP the start function is not called, so the count stays at 2.
    subject->passageUsualAction(SubjectAction::UsualAttack, start, nullptr);
    EXPECT_EQ(starts, 2);
}

TEST_F(BattleSubjectTest, TargetChoiceIsOneSeededRun)
{
    BattleSubject* subject = m_subject.get();
    for (std::int32_t seed : { 100000, 345678, 999999 }) {
        engine::RefPtr<MyRandomizer> reference = MyRandomizer::create();
        reference->start(seed);
        // The expected target is the first draw between 1 and 3 after the seed. Both attack kinds
        // must give it, since each call starts its own run with that seed and does not continue
        // the one before.
        const auto expected = static_cast<std::uint32_t>(reference->get(1, 3));
        reference->end();
        EXPECT_EQ(subject->getAffectTargetEnemy(SubjectAction::UsualAttackSecond, seed, nullptr), expected) << seed;
        EXPECT_EQ(subject->getAffectTargetEnemy(SubjectAction::UsualAttack, seed, nullptr), expected) << seed;
    }
    // An attack has no ally target and a summon no enemy target, so both answer 0. The check after
    // them shows that the summon run was started with seed 6 and drew nothing.
    EXPECT_EQ(subject->getAffectTargetAlly(SubjectAction::UsualAttack, 5, nullptr), 0u);
    EXPECT_EQ(subject->getAffectTargetEnemy(SubjectAction::Summon, 6, nullptr), 0u);
    EXPECT_TRUE(drewExactly(6, 0));

    EXPECT_TRUE(subject->canReceive());
    subject->getStatus()->changeHp(0);
    EXPECT_FALSE(subject->canReceive());
    // A subject at 0 HP normally receives nothing, but the Hold state lets it receive again.
    subject->setOverlapState(SubjectOverlapState::Hold);
    EXPECT_TRUE(subject->canReceive());
}

TEST_F(BattleSubjectTest, TargetsKeepThePreviousOne)
{
    BattleSubject* subject = m_subject.get();
    subject->setTargetAlly(3);
    // Setting the same target again sends no event, so the four calls below and above give three.
    subject->setTargetAlly(3);
    subject->setTargetEnemy(1001);
    subject->setTargetAlly(4);
    EXPECT_EQ(subject->getTargetAlly(), 4u);
    // The ally changed from 3 to 4, which leaves 3 as the previous one. The enemy was set just
    // once, so its previous target is still 0.
    EXPECT_EQ(subject->getPrevTargetAlly(), 3u);
    EXPECT_EQ(subject->getTargetEnemy(), 1001u);
    EXPECT_EQ(subject->getPrevTargetEnemy(), 0u);
    EXPECT_EQ(m_events->names(),
        (Names { "SubjectUpdateTargetAlly", "SubjectUpdateTargetEnemy", "SubjectUpdateTargetAlly" }));
    EXPECT_EQ(ServerResponse::getString(m_events->events()[0].second, "subject_id", ""), "11");
}

TEST_F(BattleSubjectTest, MissAndCriticalDrawOnlyWhenTheyMust)
{
    // Ties kind 3 to darkness, so the ailment created further down is recognised as the one that
    // causes misses.
    DefineBattleUtil::getInstance()->setDefineContents(VariantMap { { "DEF_BATTLE_AILMENT_DARKNESS", 3 } });
    BattleSubject* subject = m_subject.get();
    MyRandomizer* randomizer = subject->getRandomizer();

    // Neither draws without darkness, at rate 0 or while criticals are off.
    randomizer->start(99);
    randomizer->end();
    EXPECT_FALSE(subject->checkMiss());
    EXPECT_FALSE(subject->checkCritical());
    // At this rate nearly every draw would be a critical, so the false below comes from NoCritical
    // and not from luck.
    m_subject->criticalRate = 1000;
    subject->setOverlapState(SubjectOverlapState::NoCritical | SubjectOverlapState::Hold);
    EXPECT_FALSE(subject->checkCritical());
    EXPECT_TRUE(drewExactly(99, 0));

    // One draw each; the outcome is the reference draw against the rate.
    engine::RefPtr<BattleAilment> darkness = BattleAilment::create(VariantMap {
        { "ailment_id", 1 }, { "kind", 3 }, { "param", 500 }, { "eff_frame", 600 } });
    // The param of 500 stands for a miss rate of 0.5, the bound the reference draw is compared
    // with.
    subject->getOccurredEffect()->setAble(darkness.get(), 0);
    // The two states were set together as flags; removing one must leave Hold in place.
    subject->delOverlapState(SubjectOverlapState::NoCritical);
    EXPECT_TRUE(subject->isOverlapState(SubjectOverlapState::Hold));
    m_subject->criticalRate = 300;
    for (std::int32_t seed : { 1, 2, 3, 4, 5, 6, 7, 8 }) {
        engine::RefPtr<MyRandomizer> reference = MyRandomizer::create();
        reference->start(seed);
        // The reference has to draw in the same order as the subject, the miss first and the
        // critical second, because both use one generator. The critical test is strict: at rate
        // 300 the draws 1 to 299 succeed and 300 does not.
        const bool miss = reference->get_0_1() <= 0.5f;
        const bool critical = reference->get(1, 1000) < 300;
        reference->end();
        randomizer->start(seed);
        EXPECT_EQ(subject->checkMiss(), miss) << seed;
        EXPECT_EQ(subject->checkCritical(), critical) << seed;
        randomizer->end();
        // Equal next draws prove that the two checks together used exactly two.
        EXPECT_EQ(reference->get(), randomizer->get()) << seed;
    }
}

TEST_F(BattleSubjectTest, TimingHooksFollowTheMomentAndTheCondition)
{
    // The timing numbers in the ability data get their meaning from this table: timing 5 waits for
    // a boss wave, 4 for a position and 8 for an enemy going down.
    DefineBattleUtil::getInstance()->setDefineContents(VariantMap { { "DEF_BATTLE_ABILITY_ATK", 2 },
        { "DEF_BATTLE_ABILITY_TIMING_POSITION", 4 }, { "DEF_BATTLE_ABILITY_TIMING_BOSS", 5 },
        { "DEF_BATTLE_ABILITY_TIMING_EVERY_WAVE", 6 }, { "DEF_BATTLE_ABILITY_TIMING_ENEMY_DOWN", 8 } });
    engine::RefPtr<BattleAbility> ability = BattleAbility::create(VariantMap { { "ability_id", 9 },
        { "effect_1", 2 }, { "param_1", 1200 }, { "timing_1", 5 }, // at boss waves
        { "effect_2", 2 }, { "param_2", 1100 }, { "timing_2", 4 }, { "timing_param_2", 1 } }); // in the rear
    engine::RefPtr<BattleAbility> stacking = BattleAbility::create(VariantMap { { "ability_id", 10 },
        { "effect_1", 2 }, { "param_1", 1050 }, { "timing_1", 8 } }); // per enemy finished
    BattleSubject* subject = m_subject.get();
    BattleOccurredEffectManager* effects = subject->getOccurredEffect();
    effects->addLatencyBase(ability.get());
    effects->addLatencyBase(stacking.get());
    // Reads the combined attack factor. A param is in thousandths, so 1200 counts as 1.2, and 1.0
    // means that no attack effect is active.
    const auto atk = [effects] {
        return effects->getAbilityCorrection(OccEffectKind::AtkUp, OccEffectKind::AtkDown, nullptr, nullptr, 0, 0);
    };

    // Neither an ordinary wave start nor a rare boss wave switches on the effect meant for boss
    // waves.
    subject->timingWaveStart();
    subject->timingRareBossWaveStart();
    EXPECT_FLOAT_EQ(atk(), 1.0f);
    subject->timingBossWaveStart();
    EXPECT_FLOAT_EQ(atk(), 1.2f);
    // A normal wave takes the boss effect away again, so it does not last beyond its wave.
    subject->timingNormalWaveStart();
    EXPECT_FLOAT_EQ(atk(), 1.0f);

    // Guarding puts the subject in the rear, which fulfils the second effect's position condition.
    // The factor is 1.1 for just as long as the guard is up.
    subject->setGuard(true);
    EXPECT_FLOAT_EQ(atk(), 1.1f);
    subject->setGuard(false);
    EXPECT_FLOAT_EQ(atk(), 1.0f);

    // The kill is counted even without a finished enemy being passed in.
    subject->timingEnemyKill(nullptr);
    subject->timingEnemyKill(nullptr);
    EXPECT_EQ(subject->getKillCount(), 2);
    EXPECT_EQ(effects->getActive().size(), 2u); // the per-kill effect overlaps
}

TEST_F(BattleSubjectTest, TheCoolTimeSpreadIsSignedWithinTheSetting)
{
    BattleSubject* subject = m_subject.get();
    // Without the setting there is no spread at all.
    EXPECT_EQ(subject->getCooltimeRand(), 0);
    BattleSetting::getInstance()->setData(VariantMap { { "character", VariantMap { { "cooltime_rand", 30 } } } });
    bool below = false;
    bool above = false;
    // One draw says little about the range, so 400 are taken. The limits -30 and 30 are both
    // allowed, and a spread that only lengthened or only shortened the time would fail the two
    // checks after the loop.
    for (int i = 0; i < 400; ++i) {
        const std::int32_t spread = subject->getCooltimeRand();
        EXPECT_GE(spread, -30);
        EXPECT_LE(spread, 30);
        below = below || spread < 0;
        above = above || spread > 0;
    }
    EXPECT_TRUE(below);
    EXPECT_TRUE(above);
}

} // namespace
