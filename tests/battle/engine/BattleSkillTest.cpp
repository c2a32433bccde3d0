/*
 * Checks how a skill record is read into effects and how one use of the skill turns into hits on
 * subjects. A test builds effect and affect texts from four-character pieces, creates the skill
 * and uses it between a lone giver and a row of three enemies, with the giver's randomizer seeded
 * so that results repeat. The fixture shares the define tables, the settings and the last hit
 * list, and a draw count can be asked for only after a use with the same seed. The last two tests
 * use no hits: they run the director's main loop until the preload calls back.
 */
#include "battle/engine/BattleSkill.h"

#include "BattleTestSubject.h"

#include "battle/engine/BattleAffectPool.h"
#include "battle/engine/BattleAilment.h"
#include "battle/engine/BattleOccurredPool.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleSetting.h"
#include "battle/engine/BattleSubjectManager.h"
#include "battle/engine/MyRandomizer.h"

#include "data/Define.h"
#include "data/DefineBattle.h"

#include "support/TempDir.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/TextureCache.h"
#include "engine/Scene.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <bitset>
#include <chrono>
#include <thread>
#include <string>
#include <vector>

namespace {

// Skill constants as single bits of four-character pieces.
constexpr int kAttack = 1, kHeal = 2, kStatus = 4, kAilment = 8;
// The same numbers come back in each group because a value has meaning only within its own piece:
// 1 is an attack in the main piece, a consecutive hit in an attack's sub piece and the own attack
// in a value's detail piece.
constexpr int kConsecutive = 1, kAbsorb = 2, kRecoil = 4;
constexpr int kGradual = 1, kRevival = 2;
constexpr int kUp = 1, kDown = 2;
constexpr int kOwnAtk = 1, kFixed = 4;
constexpr int kStatusAtk = 1;
// kOwn is a value of its own although it holds the bits of both kAlly and kEnemy; an effect on
// kOwn is expected to hit the user once and nobody else.
constexpr int kAlly = 1, kEnemy = 2, kOwn = 3;
// kSpread likewise contains the kTarget bit (5 is 4 + 1), and still has to be told apart from a
// plain single target.
constexpr int kTarget = 1, kAll = 8, kSpread = 5;

// One side; its rows are its subjects in id order.
class RowManager final : public BattleSubjectManager {
public:
    ENGINE_CREATE_FUNC(RowManager)
    BattleSubject* getSubjectUp(std::uint32_t id) const override { return neighbour(id, -1); }
    // In the row 20, 21, 22 the subject down from 21 is 22, and down from 22 there is none.
    BattleSubject* getSubjectDown(std::uint32_t id) const override { return neighbour(id, 1); }

private:
    RowManager() = default;
    // Finds the subject next to id in the map's order. Only the sign of step counts: negative goes
    // one back, anything else one forward. An id that is not in the row has no neighbour, and the
    // ends do not wrap round.
    BattleSubject* neighbour(std::uint32_t id, int step) const
    {
        const SubjectMap& all = getSubjectAll();
        auto it = all.find(id);
        if (it == all.end())
            return nullptr;
        // The first entry has to be ruled out before std::prev, which must not be applied to
        // begin().
        if (step < 0)
            return it == all.begin() ? nullptr : getSubject(std::prev(it)->first);
        ++it;
        return it == all.end() ? nullptr : getSubject(it->first);
    }
};

// Writes the pieces with main last, since they are counted from the right: bits(4, 1, 1) gives
// "010000010001". Each piece keeps only the low four bits of its argument, so values must stay
// within 0 to 15.
std::string bits(int detail, int sub, int main)
{
    return std::bitset<4>(detail).to_string() + std::bitset<4>(sub).to_string() + std::bitset<4>(main).to_string();
}

// The subject piece is the rightmost one: affect(5, 2), a spread over enemies, gives "01010010".
std::string affect(int range, int subject) { return std::bitset<4>(range).to_string() + std::bitset<4>(subject).to_string(); }

class BattleSkillTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both piece widths are 4 to agree with the bitset<4> in bits() and affect(). With another
        // width the texts would be cut at the wrong places and every constant would be misread.
        DefineBattleUtil::getInstance()->setDefineContents(VariantMap { { "DEF_BATTLE_SKILL_EFFECT_BIT", 4 },
            { "DEF_BATTLE_SKILL_AFFECT_BIT", 4 }, { "DEF_BATTLE_SKILL_MAIN_ATTACK", kAttack },
            { "DEF_BATTLE_SKILL_MAIN_HEAL", kHeal }, { "DEF_BATTLE_SKILL_MAIN_STATUS", kStatus },
            { "DEF_BATTLE_SKILL_MAIN_AILMENT", kAilment }, { "DEF_BATTLE_SKILL_SUB_ATTACK_CONSECTIVE", kConsecutive },
            { "DEF_BATTLE_SKILL_SUB_ATTACK_ABSORPTION", kAbsorb }, { "DEF_BATTLE_SKILL_SUB_ATTACK_RECOIL", kRecoil },
            { "DEF_BATTLE_SKILL_SUB_HEAL_GRADUALLY", kGradual }, { "DEF_BATTLE_SKILL_SUB_HEAL_REVIVAL", kRevival },
            { "DEF_BATTLE_SKILL_SUB_STATUS_UP", kUp }, { "DEF_BATTLE_SKILL_SUB_STATUS_DOWN", kDown },
            { "DEF_BATTLE_SKILL_SUB_AILMENT_GRANT", kUp }, { "DEF_BATTLE_SKILL_SUB_AILMENT_RELEASE", kDown },
            { "DEF_BATTLE_SKILL_DETAIL_VALUE_OWN_ATK", kOwnAtk }, { "DEF_BATTLE_SKILL_DETAIL_VALUE_FIXED", kFixed },
            { "DEF_BATTLE_SKILL_DETAIL_STATUS_ATK", kStatusAtk }, { "DEF_BATTLE_SKILL_AFFECT_SUBJECT_ALLY", kAlly },
            { "DEF_BATTLE_SKILL_AFFECT_SUBJECT_ENEMY", kEnemy }, { "DEF_BATTLE_SKILL_AFFECT_SUBJECT_OWN", kOwn },
            { "DEF_BATTLE_SKILL_AFFECT_RANGE_TARGET", kTarget }, { "DEF_BATTLE_SKILL_AFFECT_RANGE_ALL", kAll },
            { "DEF_BATTLE_SKILL_AFFECT_RANGE_SUPREAD", kSpread }, { "DEF_BATTLE_AILMENT_DARKNESS", 3 } });
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_WEAPON_MOTION_SKILL_SINGLE", 1 },
            { "DEF_WEAPON_MOTION_SKILL_FIVE", 2 }, { "DEF_WEAPON_MOTION_SKILL_THREE", 3 },
            { "DEF_WEAPON_MOTION_SKILL_ALL", 4 }, { "DEF_WEAPON_MOTION_SKILL_SUPPORT", 5 },
            { "DEF_WEAPON_KIND_GUN", 5 } });
        // The damage spread is a tenth of the base either way and a critical multiplies by 1.5.
        // Tests that expect exact damage set the spread to 0 first.
        BattleSetting::getInstance()->setData(VariantMap { { "avatar",
            VariantMap { { "dam_atk_rand", 0.1 }, { "dam_atk_critical", 1.5 } } } });
        m_giver = BattleTestSubject::create(1, 1);
        m_giver->getStatus()->setData(VariantMap { { "hp_max", 500 } });
        m_allies = RowManager::create();
        m_allies->addSubject(m_giver.get());
        m_enemies = RowManager::create();
        // Three enemies, so that the middle one has a neighbour on each side for the spread
        // attack.
        for (std::uint32_t id : { 20u, 21u, 22u }) {
            engine::RefPtr<BattleTestSubject> enemy = BattleTestSubject::create(2, id);
            enemy->getStatus()->setData(VariantMap { { "hp_max", 1000 } });
            m_enemies->addSubject(enemy.get());
        }
        m_giver->setTargetEnemy(21);
        // The giver is the only subject on its side, so it is its own ally target and hits on an
        // ally arrive at id 1.
        m_giver->setTargetAlly(1);
    }
    void TearDown() override
    {
        // The subjects and both sides are let go, and the autorelease pool emptied, before the
        // singletons are deleted. Deleting the singletons keeps a table or setting changed by one
        // test from reaching the next.
        m_giver = nullptr;
        m_allies = nullptr;
        m_enemies = nullptr;
        engine::AutoreleasePool::getInstance()->clear();
        BattleAffectPool::delInstance();
        BattleOccurredPool::delInstance();
        BattleRootEmitter::delInstance();
        BattleSetting::delInstance();
        DefineBattleUtil::delInstance();
        DefineUtil::delInstance();
    }
    // Takes the record by value, so the caller's map stays as it was, and overwrites its skill_id
    // and attr_id. The id must not be 0, or create() returns null.
    static engine::RefPtr<BattleSkill> skill(VariantMap data)
    {
        data["skill_id"] = 7;
        data["attr_id"] = 2;
        return BattleSkill::create(data);
    }
    // The hits of one use under a seeded run, as (group, hit) in order.
    std::vector<std::pair<int, BattleAffect*>> use(BattleSkill* s, std::int32_t seed = 5)
    {
        m_giver->getRandomizer()->start(seed);
        // The hits are returned as plain pointers into m_list, so a second use, which replaces the
        // list, ends their use. Read one result fully before asking for the next.
        m_list = s->getAffect(m_giver.get(), SubjectAction::FirstSkill, m_allies.get(), m_enemies.get());
        // One further draw taken after the use marks how far the seeded sequence has advanced; it
        // has to happen before end().
        m_drawAfter = m_giver->getRandomizer()->get();
        m_giver->getRandomizer()->end();
        std::vector<std::pair<int, BattleAffect*>> hits;
        for (const auto& [group, affects] : m_list->getGroups()) {
            for (const auto& [position, hit] : affects)
                hits.emplace_back(group, hit.get());
        }
        return hits;
    }
    // Whether the use made exactly n draws of its seeded run.
    bool drew(int n, std::int32_t seed = 5) const
    {
        engine::RefPtr<MyRandomizer> reference = MyRandomizer::create();
        reference->start(seed);
        for (int i = 0; i < n; ++i)
            reference->get();
        const bool same = reference->get() == m_drawAfter;
        reference->end();
        return same;
    }

    engine::RefPtr<BattleTestSubject> m_giver;
    engine::RefPtr<RowManager> m_allies;
    engine::RefPtr<RowManager> m_enemies;
    // Keeps the hits of the last use alive while a test reads them.
    engine::RefPtr<BattleAffectManager> m_list;
    int m_drawAfter { 0 };
};

TEST_F(BattleSkillTest, EffectBitsArePiecesCountedFromTheRight)
{
    DefineBattleUtil::getInstance()->setDefineContents(
        VariantMap { { "DEF_BATTLE_SKILL_EFFECT_BIT", 2 }, { "DEF_BATTLE_SKILL_AFFECT_BIT", 2 } });
    // With two characters to a piece, "011011" splits from the right into 11, 10 and 01, which are
    // main 3, sub 2 and detail 1. The second argument of create() selects the numbered key, here
    // effect_1.
    engine::RefPtr<BattleSkillEffect> two = BattleSkillEffect::create(VariantMap { { "effect_1", "011011" } }, 1);
    EXPECT_EQ(two->getEffectMain(), 3);
    EXPECT_EQ(two->getEffectSub(), 2);
    EXPECT_EQ(two->getEffectDetail(), 1);
    DefineBattleUtil::getInstance()->setDefineContents(VariantMap { { "DEF_BATTLE_SKILL_EFFECT_BIT", 4 } });
    // A text shorter than one piece is still read: "10" is main 2, and the pieces that are not
    // there count as 0.
    engine::RefPtr<BattleSkillEffect> four = BattleSkillEffect::create(VariantMap { { "effect_2", "10" } }, 2);
    EXPECT_EQ(four->getEffectMain(), 2);
    EXPECT_EQ(four->getEffectSub(), 0);
    EXPECT_EQ(four->getEffectDetail(), 0);
    // Hostile texts read as 0, the effect as nothing.
    for (const Variant& text : { Variant("0x10"), Variant("1a"), Variant(""), Variant(12) }) {
        // A bad character spoils the whole piece: "1a" does not count as the 1 it begins with.
        engine::RefPtr<BattleSkillEffect> effect = BattleSkillEffect::create(VariantMap { { "effect_1", text } }, 1);
        EXPECT_EQ(effect->getEffectMain(), 0);
    }
    // An id of 0 and a record without an id are both refused with null.
    EXPECT_EQ(BattleSkill::create(VariantMap { { "skill_id", 0 } }), nullptr);
    EXPECT_EQ(BattleSkill::create(VariantMap {}), nullptr);
}

TEST_F(BattleSkillTest, EffectKindsTimesAndTheMotionKind)
{
    struct Case {
        std::string effect;
        OccEffectKind kind;
        // The expected whole-number parameter for a param_main_1 of 300. Revival and ailment
        // release keep the 300; the other kinds listed here give 0.
        std::int32_t paramInt;
    };
    const Case cases[] = {
        { bits(0, kRevival, kHeal), OccEffectKind::Revival, 300 },
        { bits(0, kGradual, kHeal), OccEffectKind::Regeneration, 0 },
        { bits(kStatusAtk, kUp, kStatus), OccEffectKind::AtkUp, 0 },
        { bits(kStatusAtk, kDown, kStatus), OccEffectKind::AtkDown, 0 },
        { bits(0, kDown, kAilment), OccEffectKind::AilmentRelease, 300 },
        { bits(kFixed, 0, kAttack), OccEffectKind::None, 0 },
    };
    for (const Case& c : cases) {
        // The parameter is read in thousandths and the time in frames at 60 a second, so 300
        // becomes 0.3 and 600 becomes 10 seconds.
        engine::RefPtr<BattleSkill> s = skill(VariantMap { { "effect_1", c.effect }, { "param_main_1", 300 },
            { "time_1", 600 } });
        // getEffect() without a number is the map of the effects themselves, so an ailment effect
        // is found here too, whereas getEffect(1) would give null for it.
        BattleSkillEffect* effect = s->getEffect().at(1).get();
        EXPECT_EQ(effect->getOccEffectKind(), c.kind) << c.effect;
        EXPECT_EQ(effect->getEffectParamInt(), c.paramInt) << c.effect;
        EXPECT_FLOAT_EQ(effect->getEffectParamFloat(), 0.3f);
        EXPECT_FLOAT_EQ(effect->getOccEffectTime(), 10.0f);
        EXPECT_EQ(effect->getParentSkill(), s.get());
    }
    // An ailment effect stands for its ailment, here none.
    EXPECT_EQ(skill(VariantMap { { "effect_1", bits(0, kDown, kAilment) } })->getEffect(1), nullptr);
    engine::RefPtr<BattleSkill> regeneration = skill(VariantMap { { "effect_1", bits(0, kGradual, kHeal) },
        { "time_1", 600 } });
    EXPECT_FLOAT_EQ(regeneration->getEffect(1)->getOccEffectInterval(), 1.0f); // ten ticks
    EXPECT_EQ(regeneration->getSkillMotionKind(), 5); // support

    // A consecutive attack of sub parameter 4 is neither five- nor three-hit.
    engine::RefPtr<BattleSkill> four = skill(VariantMap { { "effect_1", bits(kFixed, kConsecutive, kAttack) },
        { "param_sub_1", 4 }, { "affect_1", affect(kTarget, kEnemy) } });
    // Four hits fall back to the motion kind of a single attack, although the staging stays that
    // of a multi-hit.
    EXPECT_EQ(four->getSkillMotionKind(), 1);
    // The cast holds because an attack effect is returned as itself. It would be wrong for an
    // ailment effect, where getEffect(1) stands for the ailment.
    EXPECT_EQ(four->getUseStagingEffect(static_cast<BattleSkillEffect*>(four->getEffect(1))),
        std::vector<SubjectStagingEffect> { SubjectStagingEffect::MultiHit });
    engine::RefPtr<BattleSkill> five = skill(VariantMap { { "effect_1", bits(kFixed, kConsecutive, kAttack) },
        { "param_sub_1", 5 } });
    EXPECT_EQ(five->getSkillMotionKind(), 2);
    // 5 is the gun in the weapon kinds defined above. The kind must be set before the staging
    // effects are asked for, as it is what adds FiveGun to the list.
    five->setWeaponKind(5);
    EXPECT_EQ(five->getUseStagingEffect(static_cast<BattleSkillEffect*>(five->getEffect(1))),
        (std::vector<SubjectStagingEffect> { SubjectStagingEffect::MultiHit, SubjectStagingEffect::FifthHit,
            SubjectStagingEffect::FiveGun }));
    // Tells how many of each shared effect the skill needs: two AttrHit and one FiveGunSet for the
    // three staging effects just listed.
    const UseShareEffectMap needs = five->getUseShareEffectMap();
    EXPECT_EQ(needs.at(ShareEffect::AttrHit), 2);
    EXPECT_EQ(needs.at(ShareEffect::FiveGunSet), 1);
    // The range sets the motion kind, all enemies giving 4, and staging_lv 2 selects the strong
    // form of the all-hit staging.
    engine::RefPtr<BattleSkill> all = skill(VariantMap { { "effect_1", bits(kFixed, 0, kAttack) },
        { "affect_1", affect(kAll, kEnemy) }, { "staging_lv", 2 } });
    EXPECT_EQ(all->getSkillMotionKind(), 4);
    EXPECT_EQ(all->getUseStagingEffect(static_cast<BattleSkillEffect*>(all->getEffect(1))),
        std::vector<SubjectStagingEffect> { SubjectStagingEffect::AllHitStrong });

    // 45 times 0.9 is 40.5, of which 40 remains. The base cost stays at 45, so the factor does not
    // alter the recorded value.
    engine::RefPtr<BattleSkill> cost = skill(VariantMap { { "sp", 45 } });
    cost->setUseSpEffect(0.9f);
    EXPECT_EQ(cost->getSp(), 40u);
    EXPECT_EQ(cost->getSpBase(), 45u);
}

TEST_F(BattleSkillTest, AFiveHitAttackSplitsItsTotalAndDrawsOncePerHit)
{
    // A spread of 0 makes each hit exact, yet the spread is still drawn, which is why five draws
    // are expected at the end.
    BattleSetting::getInstance()->setData(VariantMap { { "avatar", VariantMap { { "dam_atk_rand", 0 } } } });
    engine::RefPtr<BattleSkill> s = skill(VariantMap { { "effect_1", bits(kFixed, kConsecutive, kAttack) },
        { "param_main_1", 1003 }, { "param_sub_1", 5 }, { "affect_1", affect(kTarget, kEnemy) } });
    const auto hits = use(s.get());
    ASSERT_EQ(hits.size(), 5u);
    for (std::size_t i = 0; i < hits.size(); ++i) {
        const auto& [group, hit] = hits[i];
        // Each hit of a consecutive attack forms its own group, numbered from 0.
        EXPECT_EQ(group, static_cast<int>(i));
        EXPECT_EQ(hit->getParam(), 200u); // the remainder 3 is dropped
        EXPECT_EQ(hit->getTargetId(), 21u);
        EXPECT_EQ(hit->getEffectKind(), SubjectEffect::Damage);
        EXPECT_EQ(hit->getStagingEffect(), SubjectStagingEffect::MultiHit);
        // 0x40 is set on all five hits, and 0x80 is added on the last alone, which gives 0xC0
        // there.
        EXPECT_EQ(hit->getCorrectionFlg(), i == 4 ? 0xC0 : 0x40);
    }
    EXPECT_TRUE(drew(5)); // no darkness, no critical rate: the spread only
}

TEST_F(BattleSkillTest, SpreadAndCriticalFollowTheSeededDraws)
{
    // The rate is in thousandths: a draw from 1 to 1000 below 400 is a critical.
    m_giver->criticalRate = 400;
    engine::RefPtr<BattleSkill> s = skill(VariantMap { { "effect_1", bits(kFixed, kConsecutive, kAttack) },
        { "param_main_1", 900 }, { "param_sub_1", 3 }, { "affect_1", affect(kTarget, kEnemy) } });
    const auto hits = use(s.get(), 77);
    ASSERT_EQ(hits.size(), 3u);
    engine::RefPtr<MyRandomizer> reference = MyRandomizer::create();
    reference->start(77);
    for (const auto& [group, hit] : hits) {
        // The reference has to draw in the same order as the skill, spread first and critical
        // second. Swapping the two would shift every later value of the sequence.
        const float r = reference->get_minus1_1();
        const bool critical = reference->get(1, 1000) < 400;
        // Fractions are dropped twice, after the spread and again after the critical. With a total
        // of 900 over 3 hits the base is 300; a draw of 0.5 gives 315, and a critical makes that
        // 472.5, kept as 472.
        auto d = static_cast<std::uint32_t>(300.0f + 300.0f * 0.1f * r);
        if (critical)
            d = static_cast<std::uint32_t>(static_cast<float>(d) * 1.0f * 1.5f);
        EXPECT_EQ(hit->getParam(), d) << group;
        // 0x02 in the correction flags marks a critical hit.
        EXPECT_EQ((hit->getCorrectionFlg() & 0x02) != 0, critical) << group;
    }
    reference->end();
    // Two draws for each of the three hits.
    EXPECT_TRUE(drew(6, 77));
}

TEST_F(BattleSkillTest, MissedHitsDrawNothingMoreAndStillGiveAbsorption)
{
    // Kind 3 is the darkness of the define table, and a param of 1000 thousandths makes every
    // attack of the giver miss.
    engine::RefPtr<BattleAilment> darkness = BattleAilment::create(
        VariantMap { { "ailment_id", 1 }, { "kind", 3 }, { "param", 1000 }, { "eff_frame", 600 } });
    m_giver->getOccurredEffect()->setAble(darkness.get(), 0);
    // A critical rate is set as well, so that a critical draw made after a miss would show up in
    // the draw count.
    m_giver->criticalRate = 1000;
    // Sub kinds can be joined: consecutive and absorption together make the piece 3.
    engine::RefPtr<BattleSkill> s = skill(VariantMap { { "effect_1", bits(kFixed, kConsecutive | kAbsorb, kAttack) },
        { "param_main_1", 900 }, { "param_sub_1", 3 }, { "affect_1", affect(kTarget, kEnemy) } });
    const auto hits = use(s.get());
    ASSERT_EQ(hits.size(), 6u);
    // The list alternates between a hit and the drain it gives, both in the same group, so the
    // loop goes in steps of two.
    for (std::size_t i = 0; i < hits.size(); i += 2) {
        BattleAffect* missed = hits[i].second;
        BattleAffect* drain = hits[i + 1].second;
        EXPECT_EQ(hits[i].first, hits[i + 1].first);
        EXPECT_EQ(missed->getParam(), 0u);
        // 0x01 marks a miss, whose damage is 0.
        EXPECT_EQ(missed->getCorrectionFlg() & 0x01, 0x01);
        EXPECT_EQ(drain->getEffectKind(), SubjectEffect::Heal);
        EXPECT_EQ(drain->getTargetId(), 1u);
        // Even a drain from a hit of 0 damage heals the giver by 1.
        EXPECT_EQ(drain->getParam(), 1u);
        EXPECT_EQ(drain->getStagingEffect(), SubjectStagingEffect::Absorb);
    }
    EXPECT_TRUE(drew(3)); // the miss draw of each hit only
}

TEST_F(BattleSkillTest, ASpreadAttackGivesTheNeighboursHalfTheTargetsTotal)
{
    BattleSetting::getInstance()->setData(VariantMap { { "avatar", VariantMap { { "dam_atk_rand", 0 } } } });
    engine::RefPtr<BattleSkill> s = skill(VariantMap { { "effect_1", bits(kFixed, 0, kAttack) },
        { "param_main_1", 801 }, { "affect_1", affect(kSpread, kEnemy) } });
    const auto hits = use(s.get());
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].second->getTargetId(), 21u);
    EXPECT_EQ(hits[0].second->getParam(), 801u);
    // The target comes first, then the subject above it and the one below. Half of 801 is 400.5,
    // and each neighbour takes 400.
    EXPECT_EQ(hits[1].second->getTargetId(), 20u);
    EXPECT_EQ(hits[1].second->getParam(), 400u);
    EXPECT_EQ(hits[2].second->getTargetId(), 22u);
    EXPECT_EQ(hits[2].second->getParam(), 400u);
    for (const auto& [group, hit] : hits)
        EXPECT_EQ(hit->getStagingEffect(), SubjectStagingEffect::SingleHit);

    // Every enemy that still stands, and nothing on a fallen target.
    m_enemies->getSubject(20)->getStatus()->changeHp(0);
    engine::RefPtr<BattleSkill> all = skill(VariantMap { { "effect_1", bits(kFixed, 0, kAttack) },
        { "param_main_1", 50 }, { "affect_1", affect(kAll, kEnemy) } });
    EXPECT_EQ(use(all.get()).size(), 2u);
    // The spread skill aimed at the fallen 20 makes no hits at all: its standing neighbour 21 gets
    // none either.
    m_giver->setTargetEnemy(20);
    EXPECT_TRUE(use(s.get()).empty());
}

TEST_F(BattleSkillTest, HealStatusAndAilmentHits)
{
    // Three effects with different receivers in one skill: one hit on the ally target, one on the
    // user and one on each of the three enemies, five in all and in the order of the effect
    // numbers.
    engine::RefPtr<BattleSkill> s = skill(VariantMap { { "effect_1", bits(kFixed, kGradual, kHeal) },
        { "param_main_1", 1500 }, { "affect_1", affect(kTarget, kAlly) }, { "time_1", 600 },
        { "effect_2", bits(kStatusAtk, kUp, kStatus) }, { "affect_2", affect(0, kOwn) },
        { "effect_3", bits(0, kDown, kAilment) }, { "affect_3", affect(kAll, kEnemy) } });
    const auto hits = use(s.get());
    ASSERT_EQ(hits.size(), 5u);
    BattleAffect* heal = hits[0].second;
    EXPECT_EQ(heal->getEffectKind(), SubjectEffect::Heal);
    EXPECT_EQ(heal->getFocusKind(), SubjectFocus::OccurredEffect);
    // A hit with the OccurredEffect focus carries the number of its effect in the record as focus
    // id, which leads back to the effect that has to start.
    EXPECT_EQ(heal->getFocusId(), 1);
    // 1500 lies above the giver's 500 max HP and above what one byte holds, so the amount is
    // neither capped nor cut when the hit is made.
    EXPECT_EQ(heal->getParam(), 1500u); // the whole amount of each tick
    EXPECT_EQ(heal->getCorrectionFlg(), 0xC0);
    BattleAffect* status = hits[1].second;
    EXPECT_EQ(status->getTargetId(), 1u);
    EXPECT_EQ(status->getEffectKind(), SubjectEffect::None);
    EXPECT_EQ(status->getFocusId(), 2);
    EXPECT_EQ(status->getStagingEffect(), SubjectStagingEffect::StatusUp);
    EXPECT_EQ(status->getParam(), 0u);
    for (std::size_t i = 2; i < 5; ++i) {
        EXPECT_EQ(hits[i].second->getStagingEffect(), SubjectStagingEffect::Release);
        EXPECT_EQ(hits[i].second->getFocusId(), 3);
    }
    // Heal, status and ailment hits use neither spread, miss nor critical draws, so the seeded
    // sequence is untouched.
    EXPECT_TRUE(drew(0));
    // Without a user or a side the list stays empty.
    BattleAffectManager* empty = s->getAffect(nullptr, SubjectAction::FirstSkill, m_allies.get(), m_enemies.get());
    // The result is an empty list, not null, and it still names the action it was asked for.
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getAffectNum(), 0);
    EXPECT_EQ(empty->getAffectAction(), SubjectAction::FirstSkill);
    empty->clear();
}

TEST_F(BattleSkillTest, MatchingAttributesRaiseHealsAndMarkStatusHits)
{
    // This table adds the two match details: 8 for the weapon's attribute on a heal and 2 for the
    // clothes' attribute on a status effect. They are joined to the other detail bits with |.
    DefineBattleUtil::getInstance()->setDefineContents(VariantMap { { "DEF_BATTLE_SKILL_EFFECT_BIT", 4 },
        { "DEF_BATTLE_SKILL_AFFECT_BIT", 4 }, { "DEF_BATTLE_SKILL_MAIN_HEAL", kHeal },
        { "DEF_BATTLE_SKILL_MAIN_STATUS", kStatus }, { "DEF_BATTLE_SKILL_SUB_STATUS_UP", kUp },
        { "DEF_BATTLE_SKILL_SUB_STATUS_DOWN", kDown }, { "DEF_BATTLE_SKILL_DETAIL_VALUE_FIXED", kFixed },
        { "DEF_BATTLE_SKILL_DETAIL_VALUE_MATCH_ATTR_WEAPON", 8 }, { "DEF_BATTLE_SKILL_DETAIL_STATUS_ATK", kStatusAtk },
        { "DEF_BATTLE_SKILL_DETAIL_STATUS_MATCH_ATTR_CLOTHES", 2 }, { "DEF_BATTLE_SKILL_AFFECT_SUBJECT_ALLY", kAlly },
        { "DEF_BATTLE_SKILL_AFFECT_RANGE_TARGET", kTarget } });
    BattleSetting::getInstance()->setData(
        VariantMap { { "skill", VariantMap { { "match_heal", 1.5 }, { "match_status", 1.2 } } } });
    m_giver->getStatus()->changeHp(100);
    // The param_sub values name the attribute to match, here 4. Subject 7 of the third effect is
    // none of the defined ones, so that effect makes no hit and serves only the factor check
    // further down.
    const VariantMap record { { "effect_1", bits(kFixed | 8, 0, kHeal) }, { "param_main_1", 101 },
        { "param_sub_1", 4 }, { "affect_1", affect(kTarget, kAlly) }, { "effect_2", bits(kStatusAtk | 2, kUp, kStatus) },
        { "param_main_2", 1500 }, { "param_sub_2", 4 }, { "affect_2", affect(kTarget, kAlly) },
        { "effect_3", bits(kStatusAtk | 2, kDown, kStatus) }, { "param_main_3", 800 }, { "param_sub_3", 4 }, { "affect_3", affect(kTarget, 7) } };
    engine::RefPtr<BattleSkill> s = skill(record);
    // Attribute 3 misses the match and 4 meets it. A matched heal of 101 times 1.5 is 151.5, kept
    // as 151. A status hit has no amount, so its parameter only says whether it matched, as 1 or
    // 0.
    for (const std::uint8_t attr : { 3, 4 }) {
        m_giver->weaponAttr = attr;
        m_giver->clothesAttr = attr;
        const auto hits = use(s.get());
        ASSERT_EQ(hits.size(), 2u);
        EXPECT_EQ(hits[0].second->getParam(), attr == 4 ? 151u : 101u) << int(attr);
        EXPECT_EQ(hits[1].second->getParam(), attr == 4 ? 1u : 0u) << int(attr);
    }
    // The enhanced factor of a match: up times the factor, down lowered as much.
    EXPECT_FLOAT_EQ(s->getEffect(2)->getEffectParamFloatEnhance(), 1.8f);
    // The rise goes from 1.5 to 1.5 times 1.2, which is 1.8. For the fall, 0.8 times 1.2 is 0.16
    // more than 0.8, and that difference is taken off instead, leaving 0.64: a match strengthens
    // the effect in both directions.
    EXPECT_FLOAT_EQ(s->getEffect(3)->getEffectParamFloatEnhance(), 0.8f - (0.8f * 1.2f - 0.8f));
    // The attribute passed in decides, not the one worn: the giver's clothes still have attribute
    // 4 from the loop, and 3 gives no match.
    EXPECT_FALSE(s->getEffect(2)->isAbleMatch(m_giver.get(), m_giver.get(), 0, 3));
    EXPECT_TRUE(s->getEffect(2)->isAbleMatch(m_giver.get(), m_giver.get(), 0, 4));
}

// How often the skill's preload called back once the loads are through.
int preloadCalls(BattleSkill* s)
{
    int done = 0;
    s->preload([&done] { ++done; });
    // Loads finish over several frames, so the main loop is run until the callback has come. The
    // sleep leaves time for work outside this thread. After 3000 rounds, at least three seconds,
    // it gives up and returns 0.
    for (int i = 0; i < 3000 && done == 0; ++i) {
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done;
}

TEST_F(BattleSkillTest, PreloadRunsEveryStagingEffectsLoadThenDone)
{
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene.get());
    // One frame of zero time lets the director take up the scene before the preload begins.
    engine::Director::getInstance()->mainLoop(0.0f);
    // The three effects need different stagings: a five-hit with a gun, a strong hit on all and an
    // ailment release. The callback must come once for the whole skill, not once for each effect.
    engine::RefPtr<BattleSkill> s = skill(VariantMap { { "effect_1", bits(kFixed, kConsecutive, kAttack) },
        { "param_sub_1", 5 }, { "effect_2", bits(kFixed, 0, kAttack) }, { "affect_2", affect(kAll, kEnemy) },
        { "staging_lv", 2 }, { "effect_3", bits(0, kDown, kAilment) } });
    s->setWeaponKind(5);
    EXPECT_EQ(preloadCalls(s.get()), 1);
    // The fixture's TearDown does not delete the director, so a test that runs a scene has to do
    // it itself.
    engine::Director::delInstance();
}

// A status skill's rise and fall load their pictures before the battle, as
// the hits do: the first and last of the rise's 24 and of the fall's 24.
TEST_F(BattleSkillTest, PreloadLoadsTheStatusRiseAndFallPictures)
{
    // The pictures come from the package, so its search paths must be set before the preload asks
    // for them.
    engine::FileUtils::getInstance()->setSearchPaths(support::packageSearchPaths());
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene.get());
    engine::Director::getInstance()->mainLoop(0.0f);
    engine::RefPtr<BattleSkill> s = skill(VariantMap { { "effect_1", bits(kStatusAtk, kUp, kStatus) },
        { "affect_1", affect(kTarget, kAlly) }, { "effect_2", bits(kStatusAtk, kDown, kStatus) },
        { "affect_2", affect(kTarget, kEnemy) } });
    EXPECT_EQ(preloadCalls(s.get()), 1);
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // The cache is asked by key only and loads nothing itself, so a picture found here was brought
    // in by the preload.
    for (const char* picture : { "Flash/Battle/Effect/StatusSkill/Up/1.png", "Flash/Battle/Effect/StatusSkill/Up/24.png",
             "Flash/Battle/Effect/StatusSkill/Down/1.png", "Flash/Battle/Effect/StatusSkill/Down/24.png" })
        EXPECT_NE(cache->getTextureForKey(picture), nullptr) << picture;
    engine::Director::delInstance();
    // The file utilities outlive the test, so the search paths are emptied again for the tests
    // that follow.
    engine::FileUtils::getInstance()->setSearchPaths({});
}

} // namespace
