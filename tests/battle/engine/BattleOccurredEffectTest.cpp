/*
 * Drives a BattleOccurredEffectManager on its own, with null subjects and bases whose values and
 * conditions the test picks. A base describes an effect; setAble() turns it into an occurrence
 * taken from the shared BattleOccurredPool, update() runs the occurrence's clocks, and a release
 * hands it back to the pool. The fixture records what the manager reports through its two
 * callbacks, so a test checks both the active list and the order of the reports. Pool, settings
 * and ailment codes are singletons, which is why each test ends by deleting them.
 */
#include "battle/engine/BattleOccurredEffect.h"
#include "battle/engine/BattleOccurredEffectBase.h"
#include "battle/engine/BattleOccurredEffectManager.h"
#include "battle/engine/BattleOccurredPool.h"
#include "battle/engine/BattleSetting.h"

#include "data/DefineBattle.h"

#include "engine/AutoreleasePool.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Source = OccEffectSource;
using Kind = OccEffectKind;

// A base whose enhanced value and condition a test chooses.
class TestBase final : public BattleOccurredEffectBase {
public:
    // init() runs before the setters, so nothing it sets can overwrite the values chosen here.
    // Bases stack unless canOverlap is passed as false.
    TestBase(Source source, Kind kind, float value = 1.0f, bool canOverlap = true)
    {
        init();
        setOccEffectSource(source);
        setOccEffectKind(kind);
        setEffectParamFloat(value);
        setCanOverlap(canOverlap);
    }
    // Gives the base a time limit; a base on which this is not called gets no deadline from the
    // test. The interval spaces the ticks, so clock(2.5f, 1.0f) is an effect of 2.5 seconds that
    // ticks every second.
    TestBase& clock(float seconds, float interval = 0.0f)
    {
        setWithDeadline(true);
        setOccEffectTime(seconds);
        setOccEffectInterval(interval);
        return *this;
    }
    // While this is 0 the tests see corrections built from the plain value given to the
    // constructor; a nonzero value such as 2.0 is what the correction returns instead.
    float getEffectParamFloatEnhance() override { return enhanced; }
    bool isAbleConditional() override { return conditional; }
    bool isConditional() override { return conditional; }
    // Only x decides a match and the subjects are never touched, which is what lets the tests pass
    // nullptr for both of them. The activation check and the later check give the same answer for
    // the same x.
    bool isAbleMatch(BattleSubject*, BattleSubject*, std::uint8_t x, std::uint8_t) override { return x == matchX; }
    bool isMatch(BattleSubject*, BattleSubject*, std::uint8_t x, std::uint8_t) override { return x == matchX; }

    float enhanced { 0.0f };
    bool conditional { false };
    std::uint8_t matchX { 0 };
};

// The callbacks capture the fixture, so the manager must not report after the fixture's vectors
// are gone; TearDown() drops it while they still exist.
class BattleOccurredEffectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_manager = BattleOccurredEffectManager::create();
        m_manager->setEffectUpdateCallback([this](Source source, Kind kind) {
            m_updates.emplace_back(static_cast<int>(source), static_cast<int>(kind));
        });
        m_manager->setRegularEffectCallback([this](BattleOccurredEffect* occurrence) { m_ticks.push_back(occurrence); });
    }
    // The manager is let go before the pool its occurrences came from. Deleting the singletons
    // keeps one test's correction bounds, ailment codes and pooled objects from reaching the next
    // test.
    void TearDown() override
    {
        m_manager = nullptr;
        BattleOccurredPool::delInstance();
        engine::AutoreleasePool::getInstance()->clear();
        BattleSetting::delInstance();
        DefineBattleUtil::delInstance();
    }

    // Counts by the address of the base, not by kind, so two bases of the same kind are told apart
    // and stacked occurrences of one base add up.
    std::size_t activeOf(const BattleOccurredEffectBase& base) const
    {
        std::size_t count = 0;
        for (const auto& occurrence : m_manager->getActive())
            count += occurrence->getBase() == &base ? 1 : 0;
        return count;
    }

    engine::RefPtr<BattleOccurredEffectManager> m_manager;
    // Source and kind of each report as plain numbers, in the order they came. The expectations
    // below show skill as 1, ability as 2 and ailment as 4.
    std::vector<std::pair<int, int>> m_updates;
    // Only the number of entries is used. The pointers are not followed later, since the
    // occurrence may be back in the pool by then.
    std::vector<BattleOccurredEffect*> m_ticks;
};

// Kinds 1 to 10 alternate between buff and debuff, but the pattern breaks after that: 13 is a
// debuff and 14 a buff. Some kinds are neither, among them 0 and the ailments 32 to 35, so the
// class of a kind cannot be worked out from its number being odd or even.
TEST_F(BattleOccurredEffectTest, BaseClassesAndDefaults)
{
    BattleOccurredEffectBase base;
    base.init();
    EXPECT_FLOAT_EQ(base.getEffectParamFloat(), 1.0f);
    const int buffs[] = { 1, 3, 5, 7, 9, 14, 18, 20, 23, 25, 30, 31 };
    const int debuffs[] = { 2, 4, 6, 8, 10, 13, 19, 21, 22, 24 };
    for (int kind = 0; kind <= 40; ++kind) {
        base.setOccEffectKind(static_cast<Kind>(kind));
        EXPECT_EQ(base.isBuffer(), std::find(std::begin(buffs), std::end(buffs), kind) != std::end(buffs)) << kind;
        EXPECT_EQ(base.isDebuffer(), std::find(std::begin(debuffs), std::end(debuffs), kind) != std::end(debuffs)) << kind;
        EXPECT_EQ(BattleOccurredEffectBase::isAilmentKind(static_cast<Kind>(kind)), kind >= 32 && kind <= 35) << kind;
    }
}

TEST_F(BattleOccurredEffectTest, StackingRules)
{
    // A base that cannot overlap stays as it is, its clock not restarted.
    TestBase once(Source::Ability, Kind::AtkUp, 1.1f, false);
    once.clock(10.0f);
    m_manager->setAble(&once, 0);
    m_manager->update(4.0f);
    m_manager->setAble(&once, 0);
    EXPECT_EQ(activeOf(once), 1u);
    // 10 seconds less the 4 already run leaves 6; a restarted clock would show 10.
    EXPECT_FLOAT_EQ(m_manager->getActive()[0]->getRemainingTime(), 6.0f);

    // Overlapping ability bases stack.
    TestBase stacking(Source::Ability, Kind::DefUp);
    m_manager->setAble(&stacking, 0);
    m_manager->setAble(&stacking, 0);
    EXPECT_EQ(activeOf(stacking), 2u);

    // One ailment at a time: a second poison replaces the first.
    TestBase poison(Source::Ailment, Kind::Poison);
    poison.clock(8.0f, 1.0f);
    TestBase darkness(Source::Ailment, Kind::Darkness);
    darkness.clock(5.0f);
    m_manager->setAble(&poison, 0);
    // Kept as a raw pointer on purpose: the pool still owns the object after its release, so its
    // use count can be read below. The new poison is another object, not the old one reset.
    BattleOccurredEffect* firstPoison = m_manager->getActiveAilment();
    m_manager->setAble(&poison, 0);
    EXPECT_EQ(activeOf(poison), 1u);
    EXPECT_NE(m_manager->getActiveAilment(), firstPoison);
    EXPECT_EQ(firstPoison->getUseCount(), 0); // back in the pool
    // The ailment slot is shared by all ailment kinds, so darkness pushes the poison out although
    // the kinds differ.
    m_manager->setAble(&darkness, 0);
    EXPECT_EQ(activeOf(poison), 0u);
    EXPECT_EQ(m_manager->getActiveAilment()->getBase(), &darkness);

    // Recasting a skill effect replaces its occurrence and restarts its clock.
    TestBase atkUp(Source::Skill, Kind::AtkUp, 1.5f);
    atkUp.clock(10.0f);
    m_manager->setAble(&atkUp, 0);
    // Brings the skill effect down to 7 seconds, so the 10 expected after the recast can only come
    // from a new clock. The other timed occurrences run too: the first ability has 3 seconds left
    // and darkness 2, so both are still active at the end.
    m_manager->update(3.0f);
    m_manager->setAble(&atkUp, 0);
    EXPECT_EQ(activeOf(atkUp), 1u);
    ASSERT_EQ(m_manager->getActiveSkill().size(), 1u);
    EXPECT_FLOAT_EQ(m_manager->getActiveSkill()[0]->getRemainingTime(), 10.0f);
    EXPECT_TRUE(m_manager->isActiveAbility());
    EXPECT_FALSE(m_manager->isActivePartnerBonus());
    EXPECT_TRUE(m_manager->getIsEffect());
}

TEST_F(BattleOccurredEffectTest, TheParameterKeepsItsWholeValue)
{
    // A gradual heal of 1500 ticks for 1500, and 512 is not taken for "no value".
    TestBase regeneration(Source::Skill, Kind::Regeneration, 0.1f);
    // Differs from the plain 0.1, so the correction of 2.0 at the end shows that the enhanced
    // value is the one used.
    regeneration.enhanced = 2.0f;
    // Each pass recasts the same skill base, which replaces its occurrence, so getActiveEffect()
    // finds the parameter of the latest call. 0 and the largest 32-bit value must come back
    // unchanged as well.
    for (std::uint32_t param : { 1500u, 512u, 255u, 0u, 0xFFFFFFFFu }) {
        m_manager->setAble(&regeneration, param);
        EXPECT_EQ(m_manager->getActiveEffect(Kind::Regeneration)->getEffectParam(), param);
    }
    m_manager->setAble(&regeneration, 512);
    EXPECT_FLOAT_EQ(m_manager->getSkillCorrection(Kind::Regeneration, Kind::None, nullptr, nullptr, 0, 0), 2.0f);
}

TEST_F(BattleOccurredEffectTest, ReleasesBySourceAndKind)
{
    // The number in a release base is an ailment code, not an effect kind, and these definitions
    // link the two: code 3 is poison, whose kind is 32, and code 5 is darkness, whose kind is 34.
    // They have to be set before the cure below is used.
    DefineBattleUtil::getInstance()->setDefineContents(VariantMap { { "DEF_BATTLE_AILMENT_POISON", 3 },
        { "DEF_BATTLE_AILMENT_PARAILYSIS", 4 }, { "DEF_BATTLE_AILMENT_DARKNESS", 5 }, { "DEF_BATTLE_AILMENT_SLOW", 6 } });
    TestBase skillDown(Source::Skill, Kind::AtkDown, 0.8f);
    TestBase abilityDown(Source::Ability, Kind::AtkDown, 0.9f);
    TestBase skillUp(Source::Skill, Kind::DefUp, 1.2f);
    TestBase poison(Source::Ailment, Kind::Poison);
    for (BattleOccurredEffectBase* base : std::vector<BattleOccurredEffectBase*> { &skillDown, &abilityDown, &skillUp, &poison })
        m_manager->setAble(base, 0);
    // Forgets whatever was reported while the four bases were activated, so the next comparisons
    // see releases only.
    m_updates.clear();

    m_manager->setDisableStatusUp(4); // a down kind: nothing
    m_manager->setDisableStatusDown(3); // an up kind: nothing
    EXPECT_EQ(m_manager->getActive().size(), 4u);
    EXPECT_TRUE(m_updates.empty());
    // Kind 4 is AtkDown, which a skill and an ability both hold here. Only the skill's occurrence
    // goes, and the report carries kind 0 instead of the released kind.
    m_manager->setDisableStatusDown(4);
    EXPECT_EQ(activeOf(skillDown), 0u);
    EXPECT_EQ(activeOf(abilityDown), 1u);
    EXPECT_EQ(m_updates, (std::vector<std::pair<int, int>> { { 1, 0 } }));

    // A release base works through the same paths.
    m_updates.clear();
    TestBase cure(Source::Skill, Kind::AilmentRelease);
    cure.setEffectParamInt(5); // darkness: none active
    m_manager->setAble(&cure, 0);
    EXPECT_FALSE(m_manager->getIsEffect());
    // 256 + 3 is 259, whose low 8 bits are 3; the bits above them must not hide the ailment code.
    cure.setEffectParamInt(256 + 3); // low 8 bits: poison
    m_manager->setAble(&cure, 0);
    EXPECT_TRUE(m_manager->getIsEffect());
    EXPECT_EQ(m_manager->getActiveAilment(), nullptr);
    // The first pair comes from the darkness cure that found nothing: the release is reported even
    // then, and only getIsEffect() tells whether it had an effect.
    EXPECT_EQ(m_updates, (std::vector<std::pair<int, int>> { { 4, 34 }, { 4, 32 } }));

    m_manager->setAble(&poison, 0);
    m_updates.clear();
    // Takes skill effects and ailments whatever their direction, so the DefUp skill goes along
    // with the poison. Each of the two sources is reported once with kind 0.
    m_manager->setDisableDown();
    EXPECT_EQ(m_manager->getActive().size(), 1u); // the ability stays
    EXPECT_EQ(m_updates, (std::vector<std::pair<int, int>> { { 1, 0 }, { 4, 0 } }));

    m_updates.clear();
    // Releasing one base reports its own source and kind, here ability and AtkDown, unlike the
    // group releases above. It also removes an ability, which those left alone.
    m_manager->setDisable(&abilityDown);
    EXPECT_TRUE(m_manager->getActive().empty());
    EXPECT_EQ(m_updates, (std::vector<std::pair<int, int>> { { 2, 4 } }));
}

TEST_F(BattleOccurredEffectTest, ClocksTickThenEnd)
{
    TestBase regeneration(Source::Skill, Kind::Regeneration);
    regeneration.clock(2.5f, 1.0f);
    m_manager->setAble(&regeneration, 100);
    EXPECT_TRUE(m_manager->getUpdate());
    BattleOccurredEffect* occurrence = m_manager->getActiveEffect(Kind::Regeneration);
    // The tick was due at 1.0, so the step is 0.2 too long. The next tick is counted from a full
    // second again; if the 0.2 were carried over, the 0.9 step below would already tick.
    m_manager->update(1.2f); // tick; the overshoot is dropped
    EXPECT_EQ(m_ticks.size(), 1u);
    EXPECT_FLOAT_EQ(occurrence->getTimeToNextTick(), 1.0f);
    m_manager->update(0.9f);
    EXPECT_EQ(m_ticks.size(), 1u);
    m_updates.clear();
    // Before this step 0.4 seconds of life and 0.1 seconds to the next tick are left, so 0.5
    // passes both. With the end handled first, the second tick would be lost.
    m_manager->update(0.5f); // the tick falls due as the time runs out: tick first, then the end
    EXPECT_EQ(m_ticks.size(), 2u);
    EXPECT_EQ(m_updates, (std::vector<std::pair<int, int>> { { 1, 31 } }));
    EXPECT_TRUE(m_manager->getActive().empty());
    // With nothing left to run, the manager clears its own update flag.
    EXPECT_FALSE(m_manager->getUpdate());
    m_manager->update(5.0f);
    EXPECT_EQ(m_ticks.size(), 2u);

    // A tick that takes the subject down releases the rest before their turn.
    TestBase poison(Source::Ailment, Kind::Poison);
    poison.clock(1.0f, 0.5f);
    TestBase slowDown(Source::Skill, Kind::SpdDown);
    slowDown.clock(0.5f, 0.5f);
    m_manager->setAble(&poison, 0);
    m_manager->setAble(&slowDown, 0);
    m_ticks.clear();
    // Stands in for a subject that falls from a tick: the callback releases occurrences while
    // update() is still going through them, so update() has to cope with its list being emptied
    // under it.
    m_manager->setRegularEffectCallback([this](BattleOccurredEffect* ticking) {
        m_ticks.push_back(ticking);
        m_manager->setDisableDown();
        m_manager->setUpdate(false);
    });
    // Both effects have a tick due at 0.5, and the slow down's time is over as well. The poison
    // ticks first and its callback releases both, so the second must neither tick nor be released
    // again.
    m_manager->update(0.6f);
    EXPECT_EQ(m_ticks.size(), 1u);
    EXPECT_TRUE(m_manager->getActive().empty());
    // An occurrence counts 1 while in use and 0 once handed back, so more than 1 would mean a use
    // counted twice.
    for (std::size_t i = 0; i < BattleOccurredPool::getInstance()->getPool()->getObjectCount(); ++i)
        EXPECT_LE(BattleOccurredPool::getInstance()->getPool()->getObjectAt(i)->getUseCount(), 1);
}

TEST_F(BattleOccurredEffectTest, SkillAndAbilityCorrections)
{
    TestBase ups[] = { { Source::Skill, Kind::AtkUp, 1.2f }, { Source::Skill, Kind::AtkUp, 1.5f } };
    TestBase downs[] = { { Source::Skill, Kind::AtkDown, 0.9f }, { Source::Skill, Kind::AtkDown, 0.8f } };
    for (TestBase& base : ups)
        m_manager->setAble(&base, 0);
    // Two ups do not simply multiply: 1.2 * 1.5 would be 1.8, while 1.62 is expected.
    EXPECT_NEAR(m_manager->getSkillCorrection(Kind::AtkUp, Kind::AtkDown, nullptr, nullptr, 0, 0), 1.62f, 1e-6f);
    for (TestBase& base : downs)
        m_manager->setAble(&base, 0);
    // Downs are weakened in the same way, 0.792 where 0.9 * 0.8 would give 0.72. Ups and downs are
    // combined within their own group first, and the two results are then multiplied.
    EXPECT_NEAR(m_manager->getSkillCorrection(Kind::AtkUp, Kind::AtkDown, nullptr, nullptr, 0, 0), 1.62f * 0.792f, 1e-5f);
    EXPECT_NEAR(m_manager->getSkillCorrection(Kind::None, Kind::AtkDown, nullptr, nullptr, 0, 0), 0.792f, 1e-6f);
    // A conditional skill base counts only where it matches.
    TestBase conditional(Source::Skill, Kind::DefUp, 2.0f);
    // Matches for x = 7 only. For x = 1 the base is still active but left out, and the correction
    // is the neutral 1.0.
    conditional.conditional = true;
    conditional.matchX = 7;
    m_manager->setAble(&conditional, 0);
    EXPECT_FLOAT_EQ(m_manager->getSkillCorrection(Kind::DefUp, Kind::DefDown, nullptr, nullptr, 1, 0), 1.0f);
    EXPECT_FLOAT_EQ(m_manager->getSkillCorrection(Kind::DefUp, Kind::DefDown, nullptr, nullptr, 7, 0), 2.0f);

    // Abilities: every-wave products bounded by the settings, the rest plain.
    BattleSetting::getInstance()->setData(VariantMap { { "ability",
        VariantMap { { "every_wave_max", 1.3 }, { "every_wave_min", 1.0 }, { "ally_down_max", 2.0 },
            { "ally_down_min", 0.95 } } } });
    TestBase everyWave[] = { { Source::Ability, Kind::AtkUp, 1.2f }, { Source::Ability, Kind::AtkUp, 1.2f } };
    TestBase allyDown(Source::Ability, Kind::AtkDown, 0.5f);
    allyDown.setOccEffectTiming(OccEffectTiming::AllyDown);
    TestBase plain(Source::Ability, Kind::AtkUp, 1.1f);
    for (TestBase& base : everyWave) {
        base.setOccEffectTiming(OccEffectTiming::EveryWave);
        m_manager->setAble(&base, 0);
    }
    // 1.2 * 1.2 is 1.44, which every_wave_max cuts to 1.3. The bound applies to the product of the
    // group, as neither value alone exceeds it.
    EXPECT_FLOAT_EQ(m_manager->getAbilityCorrection(Kind::AtkUp, Kind::AtkDown, nullptr, nullptr, 0, 0), 1.3f);
    m_manager->setAble(&allyDown, 0);
    m_manager->setAble(&plain, 0);
    // The ally down value 0.5 is raised to ally_down_min, 0.95, while the plain 1.1 has no bound.
    // Each timing group is bounded before the groups are multiplied: 1.1 * 1.3 * 0.95 = 1.3585.
    EXPECT_NEAR(m_manager->getAbilityCorrection(Kind::AtkUp, Kind::AtkDown, nullptr, nullptr, 0, 0), 1.1f * 1.3f * 0.95f,
        1e-6f);
}

TEST_F(BattleOccurredEffectTest, AGoneSubjectHandsItsOccurrencesBack)
{
    TestBase poison(Source::Ailment, Kind::Poison);
    poison.clock(30.0f, 1.0f);
    TestBase bonus(Source::PartnerBonus, Kind::PartnerBonus);
    m_manager->setAble(&poison, 0);
    m_manager->setAble(&bonus, 0);
    // This reference keeps the object readable after the manager is gone. It does not add to the
    // use count, which is 1 here and falls to 0 below while the reference is still held.
    engine::RefPtr<BattleOccurredEffect> ailment = m_manager->getActiveAilment();
    ASSERT_EQ(ailment->getUseCount(), 1);
    m_manager = nullptr; // the subject and its manager go
    // Drops references still waiting in the autorelease pool, which could otherwise keep the
    // manager and its occurrences alive past the line above.
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(ailment->getUseCount(), 0);
    EXPECT_EQ(ailment->getManager(), nullptr);
    // The next battle's manager gets the same objects again instead of new ones.
    const std::size_t objects = BattleOccurredPool::getInstance()->getPool()->getObjectCount();
    engine::RefPtr<BattleOccurredEffectManager> next = BattleOccurredEffectManager::create();
    // The bonus may overlap, so each call needs an occurrence of its own. Asking for as many as
    // the pool owns uses up every one; a single occurrence not handed back would force the pool to
    // grow.
    for (int i = 0; i < static_cast<int>(objects); ++i)
        next->setAble(&bonus, 0);
    EXPECT_EQ(BattleOccurredPool::getInstance()->getPool()->getObjectCount(), objects);
}

TEST_F(BattleOccurredEffectTest, HpTimingsFollowTheCondition)
{
    TestBase upper(Source::Ability, Kind::AtkUp, 1.3f, false);
    upper.setOccEffectTiming(OccEffectTiming::HpUpper);
    upper.conditional = true;
    upper.matchX = 1;
    TestBase lower(Source::Ability, Kind::DefUp, 1.3f, false);
    lower.setOccEffectTiming(OccEffectTiming::HpLower);
    lower.conditional = true;
    lower.matchX = 1;
    // Waiting bases are kept once each, and a base without a source or a null one is refused, so
    // five calls leave two entries.
    m_manager->addLatencyBase(&upper);
    m_manager->addLatencyBase(&upper);
    m_manager->addLatencyBase(&lower);
    TestBase noSource(Source::None, Kind::AtkUp);
    m_manager->addLatencyBase(&noSource);
    m_manager->addLatencyBase(static_cast<BattleOccurredEffectBase*>(nullptr));
    EXPECT_EQ(m_manager->getLatencyBases().size(), 2u);

    m_manager->setAbleTimingHpUpper(nullptr, nullptr, 0, 0);
    EXPECT_TRUE(m_manager->getActive().empty());
    m_manager->setAbleTimingHpUpper(nullptr, nullptr, 1, 0);
    // The condition holds on both calls, but the base cannot overlap, so repeating the check adds
    // nothing.
    m_manager->setAbleTimingHpUpper(nullptr, nullptr, 1, 0);
    EXPECT_EQ(activeOf(upper), 1u);
    EXPECT_EQ(activeOf(lower), 0u);
    // Releases only when the condition no longer holds: x = 1 still matches and keeps the
    // occurrence, x = 0 ends it.
    m_manager->setDisableTimingHpUpper(nullptr, nullptr, 1, 0); // still holds
    EXPECT_EQ(activeOf(upper), 1u);
    m_manager->setDisableTimingHpUpper(nullptr, nullptr, 0, 0);
    EXPECT_EQ(activeOf(upper), 0u);
    m_manager->removeLatencyBase(&upper);
    EXPECT_EQ(m_manager->getLatencyBases().size(), 1u);
}

TEST_F(BattleOccurredEffectTest, AggregateQueriesBySourceKindAndMatch)
{
    TestBase hpUp(Source::Skill, Kind::MaxHpUp, 1.5f);
    hpUp.setEffectParamInt(100);
    TestBase hpDown(Source::Ability, Kind::MaxHpDown, 0.5f);
    hpDown.setEffectParamInt(250);
    TestBase spAdd(Source::GuildEquipment, Kind::MaxSpAdd, 1.25f);
    spAdd.setEffectParamInt(30);
    TestBase spSub(Source::Skill, Kind::MaxSpSub, 0.5f); // counted by the sum only
    spSub.setEffectParamInt(10);
    TestBase guardianAtk(Source::GuardianSupport, Kind::AtkUp, 1.2f);
    TestBase guardianAtkDown(Source::GuardianSupport, Kind::AtkDown, 0.5f);
    TestBase skillAtk(Source::Skill, Kind::AtkUp, 3.0f); // another source
    TestBase eventDef(Source::SpecialEventBonus, Kind::DefUp, 1.1f);
    TestBase energy(Source::PartnerBonus, Kind::EnergyGainUp, 1.3f);
    TestBase matched(Source::GuildSupport, Kind::AttrDamageUp, 1.4f);
    matched.conditional = true;
    matched.matchX = 2;
    for (TestBase* base : { &hpUp, &hpDown, &spAdd, &spSub, &guardianAtk, &guardianAtkDown, &skillAtk, &eventDef,
             &energy, &matched })
        m_manager->setAble(base, 0);

    // 100 from the skill less 250 from the ability; the result is signed and not held at 0. The
    // correction below multiplies the same two bases, 1.5 * 0.5 = 0.75.
    EXPECT_EQ(m_manager->getHpAdd(nullptr, nullptr, 0, 0), -150); // may be negative
    EXPECT_FLOAT_EQ(m_manager->getHpCorrection(nullptr, nullptr, 0, 0), 0.75f);
    EXPECT_EQ(m_manager->getMaxSpAdd(nullptr, nullptr, 0, 0), 20);
    // The sum above takes both bases, 30 - 10 = 20, but the factor leaves out the 0.5 of MaxSpSub;
    // with it the result would be 0.625.
    EXPECT_FLOAT_EQ(m_manager->getMaxSpCorrection(nullptr, nullptr, 0, 0), 1.25f);
    // 1.2 * 0.5 from the guardian bases alone. The skill's AtkUp of 3.0 has the same kind but
    // another source, so it must not count here.
    EXPECT_FLOAT_EQ(m_manager->getGuardianAtk(nullptr, nullptr, 0, 0), 0.6f);
    // With no base of the source and kind asked for, a factor is 1.0 and so changes nothing when
    // multiplied in.
    EXPECT_FLOAT_EQ(m_manager->getGuildEquipmentAtk(nullptr, nullptr, 0, 0), 1.0f);
    EXPECT_FLOAT_EQ(m_manager->getSpecialEventBonusAtk(nullptr, nullptr, 0, 0), 1.0f);
    EXPECT_FLOAT_EQ(m_manager->getSpecialEventBonusDef(nullptr, nullptr, 0, 0), 1.1f);
    EXPECT_FLOAT_EQ(m_manager->getGuardianDef(nullptr, nullptr, 0, 0), 1.0f);
    EXPECT_FLOAT_EQ(m_manager->getEnergyCorrection(nullptr, nullptr, 0, 0), 1.3f);
    EXPECT_FLOAT_EQ(m_manager->getInitSpCorrection(nullptr, nullptr, 0, 0), 1.0f);
    EXPECT_FLOAT_EQ(m_manager->getUseSpCorrection(nullptr, nullptr, 0, 0), 1.0f);
    EXPECT_FLOAT_EQ(m_manager->getGuildSupportAttrGivenDamage(nullptr, nullptr, 1, 0), 1.0f);
    EXPECT_FLOAT_EQ(m_manager->getGuildSupportAttrGivenDamage(nullptr, nullptr, 2, 0), 1.4f);
}

TEST_F(BattleOccurredEffectTest, TheBattleStartActivatesItsBases)
{
    // Made not to overlap because the start is run twice below; a second run must not stack it.
    TestBase bonus(Source::PartnerBonus, Kind::EnergyGainUp, 1.0f, false); // no condition at all
    bonus.setOccEffectTiming(OccEffectTiming::BattleStart);
    TestBase conditional(Source::Ability, Kind::AtkUp);
    conditional.setOccEffectTiming(OccEffectTiming::BattleStart);
    conditional.conditional = true;
    conditional.matchX = 4;
    TestBase later(Source::Ability, Kind::DefUp);
    later.setOccEffectTiming(OccEffectTiming::BossWave);
    for (TestBase* base : { &bonus, &conditional, &later })
        m_manager->addLatencyBase(base);
    m_manager->setAbleTimingInit(nullptr, nullptr, 0, 0);
    EXPECT_EQ(activeOf(bonus), 1u);
    EXPECT_EQ(activeOf(conditional), 0u);
    EXPECT_EQ(activeOf(later), 0u);
    // The second run picks up the conditional base, now that x = 4 matches, so a base that failed
    // its condition once stays waiting.
    m_manager->setAbleTimingInit(nullptr, nullptr, 4, 0);
    EXPECT_EQ(activeOf(conditional), 1u);
    EXPECT_EQ(activeOf(bonus), 1u); // not overlapping: still one
}

} // namespace
