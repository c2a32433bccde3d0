/*
 * Checks how an ability record from the server turns into effects, and how those effects then
 * behave. The code under test finds its kind and timing rows by constant values, so a fixed set of
 * constants is installed before each case, and the records refer to them by number. Most cases
 * build one effect from a small record and read it back; others hand effects to a test subject or
 * an effect manager to see when they wait, become active or change a factor. The singletons
 * involved are deleted after each case, so one that swaps in other constants leaves nothing behind
 * for the next.
 */
#include "battle/engine/BattleAbility.h"

#include "BattleTestSubject.h"

#include "battle/engine/BattleOccurredEffectManager.h"
#include "battle/engine/BattleOccurredPool.h"
#include "battle/engine/BattleRootEmitter.h"

#include "data/DefineBattle.h"

#include "engine/AutoreleasePool.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = OccEffectKind;
using Timing = OccEffectTiming;

// Distinct values, as the server sends them; the rows of the kind and timing
// tables are found by these.
const VariantMap kConstants {
    { "DEF_BATTLE_ABILITY_HP", 1 },
    { "DEF_BATTLE_ABILITY_ATK", 2 },
    { "DEF_BATTLE_ABILITY_DEF", 3 },
    { "DEF_BATTLE_ABILITY_SP_USE", 4 },
    { "DEF_BATTLE_ABILITY_CRITICAL", 5 },
    { "DEF_BATTLE_ABILITY_CRITICAL_DAMAGE", 6 },
    { "DEF_BATTLE_ABILITY_DAMAGE", 7 },
    { "DEF_BATTLE_ABILITY_ATTR_DAMAGE", 8 },
    { "DEF_BATTLE_ABILITY_MONEY", 9 },
    { "DEF_BATTLE_ABILITY_TIMING_START", 1 },
    { "DEF_BATTLE_ABILITY_TIMING_HP_UPPER", 2 },
    { "DEF_BATTLE_ABILITY_TIMING_HP_LOWER", 3 },
    { "DEF_BATTLE_ABILITY_TIMING_POSITION", 4 },
    { "DEF_BATTLE_ABILITY_TIMING_BOSS", 5 },
    { "DEF_BATTLE_ABILITY_TIMING_EVERY_WAVE", 6 },
    { "DEF_BATTLE_ABILITY_TIMING_PARTY_DOWN", 7 },
    { "DEF_BATTLE_ABILITY_TIMING_ENEMY_DOWN", 8 },
    { "DEF_BATTLE_ABILITY_MATCH_FIELD", 1 },
    { "DEF_BATTLE_ABILITY_MATCH_WEAPON_ATTR", 2 },
    { "DEF_BATTLE_ABILITY_MATCH_CLOTHES_ATTR", 3 },
    { "DEF_BATTLE_ABILITY_MATCH_ACC_ATTR", 4 },
};

class BattleAbilityTest : public ::testing::Test {
protected:
    void SetUp() override { DefineBattleUtil::getInstance()->setDefineContents(kConstants); }
    void TearDown() override
    {
        // The autorelease pool is emptied first, so that objects waiting in it are released while
        // the singletons below still exist.
        engine::AutoreleasePool::getInstance()->clear();
        BattleOccurredPool::delInstance();
        BattleRootEmitter::delInstance();
        DefineBattleUtil::delInstance();
    }

    // The index 1 makes create() read the fields that end in _1, so records passed here must use
    // that suffix.
    static engine::RefPtr<BattleAbilityEffect> effect(VariantMap record)
    {
        return BattleAbilityEffect::create(record, 1);
    }
};

TEST_F(BattleAbilityTest, KindsByEffectAndFactor)
{
    struct Case {
        int effect;
        int param;
        Kind kind;
    };
    // The parameter is a factor in thousandths, and the direction depends on which side of 1000 it
    // falls: 1500 is 1.5 and up, 999 is 0.999 and down. An effect number without a battle kind
    // still yields an object, with kind None, so callers can't take a non-null result as proof of
    // a usable effect.
    const Case cases[] = {
        { 1, 1000, Kind::MaxHpUp }, // exactly 1.0 counts as up
        { 1, 999, Kind::MaxHpDown },
        { 2, 1500, Kind::AtkUp },
        { 2, 0, Kind::AtkDown },
        { 3, 800, Kind::DefDown },
        { 4, 1200, Kind::SpUseUp },
        { 4, 700, Kind::SpUseDown },
        { 5, 1001, Kind::CriticalRateUp },
        { 6, 500, Kind::CriticalDamageDown },
        { 7, 1100, Kind::ReceiveDamageUp },
        { 8, 900, Kind::ReceiveAttrDamageDown },
        { 9, 1200, Kind::None }, // not a battle effect: made, but nothing counts it
        { 200, 1200, Kind::None },
    };
    for (const Case& c : cases) {
        engine::RefPtr<BattleAbilityEffect> made = effect({ { "effect_1", c.effect }, { "param_1", c.param } });
        ASSERT_NE(made, nullptr) << c.effect;
        EXPECT_EQ(made->getOccEffectKind(), c.kind) << c.effect << " " << c.param;
        EXPECT_EQ(made->getOccEffectSource(), OccEffectSource::Ability);
        EXPECT_FLOAT_EQ(made->getEffectParamFloat(), static_cast<float>(c.param) / 1000.0f);
        // Effects from abilities carry no time limit, whatever their kind.
        EXPECT_FALSE(made->getWithDeadline());
    }
    // Without an effect number nothing is made, even when a parameter is there.
    EXPECT_EQ(effect({ { "param_1", 1200 } }), nullptr);
    // Index 2 looks for effect_2, so the effect_1 in this record goes unseen and the result is
    // null.
    EXPECT_EQ(BattleAbilityEffect::create({ { "effect_1", 2 } }, 2), nullptr);

    // Two constants of one value: the row higher in the table wins.
    DefineBattleUtil::getInstance()->setDefineContents(VariantMap { { "DEF_BATTLE_ABILITY_ATK", 3 },
        { "DEF_BATTLE_ABILITY_DEF", 3 } });
    EXPECT_EQ(effect({ { "effect_1", 3 }, { "param_1", 1100 } })->getOccEffectKind(), Kind::AtkUp);
}

TEST_F(BattleAbilityTest, TimingsAndOverlap)
{
    struct Case {
        int timing;
        Timing expected;
        // True for exactly the three timings here that can recur within a battle: every wave, ally
        // down and enemy kill.
        bool canOverlap;
    };
    // Timing 0 and timing 99 end differently: 0 finds the rare-boss row, while 99 and -1 find no
    // row and give None.
    const Case cases[] = {
        { 1, Timing::BattleStart, false },
        { 2, Timing::HpUpper, false },
        { 3, Timing::HpLower, false },
        { 4, Timing::Position, false },
        { 5, Timing::BossWave, false },
        { 6, Timing::EveryWave, true },
        { 7, Timing::AllyDown, true },
        { 8, Timing::EnemyKill, true },
        { 0, Timing::RareBossWave, false }, // the rare-boss wave has no constant of its own
        { 99, Timing::None, false },
        { -1, Timing::None, false },
    };
    for (const Case& c : cases) {
        engine::RefPtr<BattleAbilityEffect> made = effect({ { "effect_1", 2 }, { "param_1", 1100 }, { "timing_1", c.timing } });
        EXPECT_EQ(made->getOccEffectTiming(), c.expected) << c.timing;
        EXPECT_EQ(made->getCanOverlap(), c.canOverlap) << c.timing;
    }
}

// A record sent without a timing is a rare-boss-wave effect: it waits for
// that wave and no other.
TEST_F(BattleAbilityTest, AnEffectWithoutATimingWaitsForTheRareBossWave)
{
    // No timing_1 is given, so it reads as 0, which none of the constants in kConstants uses.
    engine::RefPtr<BattleAbility> ability
        = BattleAbility::create({ { "ability_id", 3 }, { "effect_1", 2 }, { "param_1", 1500 } });
    ASSERT_EQ(ability->getEffect().size(), 1u);
    EXPECT_EQ(ability->getEffect()[0]->getOccEffectTiming(), Timing::RareBossWave);
    // The effect has no match, so it is the timing alone that makes its activation conditional.
    EXPECT_TRUE(ability->getEffect()[0]->isAbleConditional());

    engine::RefPtr<BattleTestSubject> subject = BattleTestSubject::create(1, 1);
    subject->getStatus()->setData(VariantMap { { "hp_max", 100 } });
    // The ability's effects are only put in waiting here; the timing calls below decide when they
    // become active.
    subject->getOccurredEffect()->addLatencyBase(ability.get());
    subject->getOccurredEffect()->setAbleTimingInit(subject.get(), subject.get(), 0, 0);
    // With the initial pass above, a boss wave and an ordinary wave, three chances go by without
    // the effect becoming active. The count of 1 at the end can therefore only come from the
    // rare-boss wave.
    subject->timingBossWaveStart();
    subject->timingWaveStart();
    EXPECT_TRUE(subject->getOccurredEffect()->getActive().empty());
    subject->timingRareBossWaveStart();
    EXPECT_EQ(subject->getOccurredEffect()->getActive().size(), 1u);
}

// A timing constant the server left at 0 sits higher in the table than the
// rare-boss row, so a record without a timing takes that constant's timing.
TEST_F(BattleAbilityTest, AConstantLeftAtZeroWinsOverTheRareBossWave)
{
    struct Case {
        const char* constantAtZero;
        Timing expected;
    };
    // The table is searched from the top for the value 0. With START or BOSS at 0 that row is met
    // before the rare-boss row and wins; PARTY_DOWN at 0 is met after it and changes nothing.
    // Reordering the table would change these results.
    const Case cases[] = {
        { "DEF_BATTLE_ABILITY_TIMING_START", Timing::BattleStart },
        { "DEF_BATTLE_ABILITY_TIMING_BOSS", Timing::BossWave },
        { "DEF_BATTLE_ABILITY_TIMING_PARTY_DOWN", Timing::RareBossWave }, // lower in the table
    };
    for (const Case& c : cases) {
        // Each round starts from a fresh copy, so just one constant is 0 at a time.
        VariantMap constants = kConstants;
        constants[c.constantAtZero] = 0;
        DefineBattleUtil::getInstance()->setDefineContents(constants);
        EXPECT_EQ(effect({ { "effect_1", 2 }, { "param_1", 1100 } })->getOccEffectTiming(), c.expected)
            << c.constantAtZero;
    }
}

TEST_F(BattleAbilityTest, OnlyAttributeDamageTestsItsMatchAtEveryHit)
{
    // For an attack effect the match is a condition of becoming active: it is stored as the able
    // match, and the per-hit match stays 0. Once active, it counts without another test.
    engine::RefPtr<BattleAbilityEffect> attack
        = effect({ { "effect_1", 2 }, { "param_1", 1200 }, { "match_1", 2 }, { "match_param_1", 4 } });
    EXPECT_EQ(attack->getAbleMatch(), 2);
    EXPECT_EQ(attack->getMatch(), 0);
    EXPECT_TRUE(attack->isAbleConditional());
    EXPECT_FALSE(attack->isConditional());

    // The same match on an attribute-damage effect goes the other way: the able match stays 0 and
    // the per-hit match holds 2, with the wanted attribute 4 as its parameter.
    engine::RefPtr<BattleAbilityEffect> attribute
        = effect({ { "effect_1", 8 }, { "param_1", 800 }, { "timing_1", 1 }, { "match_1", 2 },
            { "match_param_1", 4 } });
    EXPECT_EQ(attribute->getAbleMatch(), 0);
    EXPECT_EQ(attribute->getMatch(), 2);
    EXPECT_TRUE(attribute->isConditional());
    EXPECT_EQ(attribute->getMatchParam(), 4u);

    engine::RefPtr<BattleTestSubject> subject = BattleTestSubject::create(1, 1);
    // Its match is not tested when it becomes active.
    EXPECT_TRUE(attribute->isAbleMatch(subject.get(), nullptr, 0, 0));
    subject->weaponAttr = 4;
    // At a hit the hit's attribute decides; without one the weapon's.
    EXPECT_TRUE(attribute->isMatch(subject.get(), nullptr, 0, 4));
    // The hit's attribute 3 overrides the weapon's 4, so a fitting weapon does not rescue a hit of
    // another attribute.
    EXPECT_FALSE(attribute->isMatch(subject.get(), nullptr, 0, 3));
    EXPECT_TRUE(attribute->isMatch(subject.get(), nullptr, 0, 0));
    // With neither a hit attribute nor a weapon attribute there is nothing to compare with 4, so
    // the match fails.
    subject->weaponAttr = 0;
    EXPECT_FALSE(attribute->isMatch(subject.get(), nullptr, 0, 0));
    // A missing subject is answered with false, so isMatch has to check for null before it reads
    // the weapon.
    EXPECT_FALSE(attribute->isMatch(nullptr, nullptr, 0, 0));

    // Counted by the corrections only where it matches.
    engine::RefPtr<BattleOccurredEffectManager> effects = BattleOccurredEffectManager::create();
    effects->setAble(attribute.get(), 0);
    // The weapon attribute is 0 from here on, so only the hit's attribute passed in can satisfy
    // the match.
    const auto received = [&](std::uint8_t hitAttr) {
        return effects->getAbilityCorrection(Kind::ReceiveAttrDamageUp, Kind::ReceiveAttrDamageDown, subject.get(),
            nullptr, 0, hitAttr);
    };
    // The parameter 800 gives the factor 0.8 for a hit of attribute 4. A hit of attribute 5 leaves
    // the neutral factor 1.0, not 0.
    EXPECT_FLOAT_EQ(received(4), 0.8f);
    EXPECT_FLOAT_EQ(received(5), 1.0f);
}

TEST_F(BattleAbilityTest, ActivationConditions)
{
    engine::RefPtr<BattleTestSubject> subject = BattleTestSubject::create(1, 1);
    // The subject stands at 500 of 1000 HP, a share of 500 in thousandths, exactly on the limits
    // tested below.
    subject->getStatus()->setData(VariantMap { { "hp_max", 1000 }, { "hp", 500 } });
    subject->clothesAttr = 3;
    struct Case {
        const char* name;
        VariantMap extra; // beside an attack effect
        // The match kind and parameter the caller passes to isAbleMatch, as opposed to those in
        // the record.
        std::uint8_t matchKind;
        std::uint8_t matchParam;
        bool expected;
    };
    // Both HP limits include equality: 500 passes as upper and as lower share, 501 and 499 fail. A
    // match on the field is met only by what the caller passes. A match on clothes is read from
    // the subject, unless the caller passes that kind itself: in the last row the given 7
    // satisfies the record although the subject wears 3. A caller that asks for a kind the record
    // lacks is refused, as the second row shows.
    const Case cases[] = {
        { "plain", {}, 0, 0, true },
        { "another match kind asked", {}, 1, 0, false },
        { "HP at the upper share", { { "timing_1", 2 }, { "timing_param_1", 500 } }, 0, 0, true },
        { "HP below the upper share", { { "timing_1", 2 }, { "timing_param_1", 501 } }, 0, 0, false },
        { "HP at the lower share", { { "timing_1", 3 }, { "timing_param_1", 500 } }, 0, 0, true },
        { "HP above the lower share", { { "timing_1", 3 }, { "timing_param_1", 499 } }, 0, 0, false },
        { "front line wanted", { { "timing_1", 4 }, { "timing_param_1", 0 } }, 0, 0, true },
        { "rear line wanted", { { "timing_1", 4 }, { "timing_param_1", 1 } }, 0, 0, false },
        { "field given", { { "match_1", 1 }, { "match_param_1", 12 } }, 1, 12, true },
        { "another field", { { "match_1", 1 }, { "match_param_1", 12 } }, 1, 13, false },
        { "no field given", { { "match_1", 1 }, { "match_param_1", 12 } }, 0, 0, false },
        { "clothes attribute", { { "match_1", 3 }, { "match_param_1", 3 } }, 0, 0, true },
        { "other clothes attribute", { { "match_1", 3 }, { "match_param_1", 2 } }, 0, 0, false },
        { "weapon attribute 0", { { "match_1", 2 }, { "match_param_1", 0 } }, 0, 0, false },
        { "unknown match kind", { { "match_1", 9 }, { "match_param_1", 3 } }, 0, 0, false },
        { "parameter given", { { "match_1", 3 }, { "match_param_1", 7 } }, 3, 7, true },
    };
    for (const Case& c : cases) {
        // The plain record ends up without a timing and so belongs to the rare-boss wave, yet true
        // is expected for it: isAbleMatch does not ask whether that wave is running.
        VariantMap record = c.extra;
        record["effect_1"] = 2;
        record["param_1"] = 1200;
        EXPECT_EQ(effect(record)->isAbleMatch(subject.get(), nullptr, c.matchKind, c.matchParam), c.expected) << c.name;
    }
}

TEST_F(BattleAbilityTest, AnAbilityHoldsUpToTwoEffects)
{
    // An ability needs its id; a valid effect alone is not enough.
    EXPECT_EQ(BattleAbility::create({ { "effect_1", 2 }, { "param_1", 1200 } }), nullptr);
    // Slot 1 holds 0 and makes nothing, slot 2 makes the defence effect, and slot 3 is not read
    // although it is valid. One effect remains, and it moves up to the front of the list.
    engine::RefPtr<BattleAbility> ability = BattleAbility::create({ { "ability_id", 5 }, { "name", std::string("剛力") },
        { "effect_1", 0 }, { "effect_2", 3 }, { "param_2", 1300 }, { "effect_3", 2 }, { "param_3", 1100 } });
    ASSERT_NE(ability, nullptr);
    EXPECT_EQ(ability->getAbilityId(), 5u);
    EXPECT_EQ(ability->getAbilityName(), "剛力");
    const std::vector<engine::RefPtr<BattleAbilityEffect>> effects = ability->getEffect();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->getOccEffectKind(), Kind::DefUp);
    // The baseline already includes the reference held by the local list above.
    const unsigned held = effects[0]->getReferenceCount();
    {
        // A copied list owns its effects: each entry adds one reference, given back when the copy
        // goes out of scope. Callers may keep such a list without managing references.
        const auto copy = ability->getEffect();
        EXPECT_EQ(effects[0]->getReferenceCount(), held + 1);
    }
    EXPECT_EQ(effects[0]->getReferenceCount(), held);
}

TEST_F(BattleAbilityTest, HostileRecordsMakeNoEffectOrAHarmlessOne)
{
    struct Case {
        const char* name;
        VariantMap record;
        bool made;
    };
    // Text or a map in the effect field reads as no effect and gives null. Bad values in the other
    // fields do not stop the effect from being made, so they have to be brought into range.
    const Case cases[] = {
        { "effect as text", { { "effect_1", std::string("atk") } }, false },
        { "effect as a map", { { "effect_1", VariantMap {} } }, false },
        { "negative effect", { { "effect_1", -2 } }, true },
        { "effect past a byte", { { "effect_1", 258 } }, true },
        { "huge parameter", { { "effect_1", 2 }, { "param_1", 2147483647 } }, true },
        { "negative parameter", { { "effect_1", 2 }, { "param_1", -5 } }, true },
        { "timing as text", { { "effect_1", 2 }, { "timing_1", std::string("boss") } }, true },
        { "huge match parameter", { { "effect_1", 8 }, { "match_1", 2 }, { "match_param_1", -1 } }, true },
    };
    engine::RefPtr<BattleTestSubject> subject = BattleTestSubject::create(1, 1);
    for (const Case& c : cases) {
        engine::RefPtr<BattleAbilityEffect> made = effect(c.record);
        ASSERT_EQ(made != nullptr, c.made) << c.name;
        if (!made)
            continue;
        const float factor = made->getEffectParamFloat();
        // The upper bound is 65535 / 1000, the largest 16-bit value read as thousandths; negative
        // and huge parameters must both end up within it.
        EXPECT_TRUE(factor >= 0.0f && factor <= 65.535f) << c.name;
        // The answers do not matter here, only that both calls return for every record that made
        // an effect.
        made->isAbleMatch(subject.get(), nullptr, 0, 0);
        made->isMatch(subject.get(), nullptr, 0, 0);
    }
    // A byte past the table names nothing: 258 is not 2.
    EXPECT_EQ(effect({ { "effect_1", 258 }, { "param_1", 1200 } })->getOccEffectKind(), Kind::None);
}

} // namespace
