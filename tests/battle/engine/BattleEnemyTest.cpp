// The enemy and its kinds: records, the action clock, the host's decisions,
// the target pickers and choosers, and the hits and formulas against golden
// vectors that battle_enemy_vectors.py computes apart from this code.

#include "BattleEnemyFixture.h"

#include "battle/engine/BattleAffect.h"
#include "battle/engine/BattleAffectManager.h"
#include "battle/engine/BattleEnemyAvatar.h"
#include "battle/engine/BattleEnemyEnemy.h"
#include "battle/engine/BattleEnemyGuardian.h"
#include "battle/engine/BattleOccurredEffectBase.h"
#include "battle/engine/BattleOccurredEffectManager.h"
#include "battle/engine/MyRandomizer.h"

#include "core/ServerResponse.h"

#include "engine/Random.h"

#include <memory>
#include <string>

namespace {

using namespace enemytest;

// The fixture adds two helpers for the tests below: one puts an effect on a subject, the other
// finds a seed whose first draw lands in a wanted range. It also owns the effect bases, because
// subjects receive them only as raw pointers.
class BattleEnemyTest : public BattleEnemyFixture {
protected:
    // The effect bases go first, then the base fixture tears down its own state. A test that
    // applies effects must not use its subjects after this point.
    void TearDown() override
    {
        m_bases.clear();
        BattleEnemyFixture::TearDown();
    }
    // Applies one effect of the given source, kind and strength to a subject through its
    // occurred-effect manager. The base is handed over before it is stored; moving the unique_ptr
    // into m_bases leaves the object at the same address, so a pointer taken from base.get() stays
    // valid until TearDown.
    void effect(BattleSubject* subject, OccEffectSource source, OccEffectKind kind, float param)
    {
        auto base = std::make_unique<BattleOccurredEffectBase>();
        base->init();
        base->setOccEffectSource(source);
        base->setOccEffectKind(kind);
        base->setEffectParamFloat(param);
        base->setCanOverlap(true);
        subject->getOccurredEffect()->setAble(base.get(), 0);
        m_bases.push_back(std::move(base));
    }
    // The first seed whose first process-wide per-mille draw lies in [lo, hi).
    static std::uint32_t seedWithPerMille(int lo, int hi)
    {
        // The search has no upper bound and ends only on a hit, so an empty range (lo not below
        // hi) or one outside 0 to 999 would hang the test. Each candidate seed gets its own
        // generator, which leaves the shared one untouched.
        for (std::uint32_t seed = 1;; ++seed) {
            engine::Random preview(seed);
            const int draw = preview.next31() % 1000;
            if (draw >= lo && draw < hi)
                return seed;
        }
    }

    std::vector<std::unique_ptr<BattleOccurredEffectBase>> m_bases;
};

TEST_F(BattleEnemyTest, TheAnimTypeChoosesTheKindAndTheRecordFillsIt)
{
    struct Case {
        int animType;
        const char* kind;
    };
    // The type 99 stands for no known kind and must still build a monster, so an unexpected record
    // gives a usable enemy and not a null pointer.
    const Case cases[] = { { kAnimAvatar, "avatar" }, { kAnimGuardian, "guardian" }, { kAnimMonster, "monster" },
        { 99, "monster" } };
    for (const Case& c : cases) {
        BattleEnemy* built = enemy(1001, VariantMap { { "anim_type", c.animType } });
        ASSERT_NE(built, nullptr) << c.kind;
        // The concrete class is found by dynamic_cast, since enemy() returns the common base
        // pointer whichever kind was built.
        const std::string kind = dynamic_cast<BattleEnemyAvatar*>(built) ? "avatar"
            : dynamic_cast<BattleEnemyGuardian*>(built)                  ? "guardian"
            : dynamic_cast<BattleEnemyEnemy*>(built)                     ? "monster"
                                                                         : "none";
        EXPECT_EQ(kind, c.kind) << c.animType;
    }

    BattleEnemy* built = enemy(2003,
        VariantMap { { "reference_id", 8 }, { "img_id", 9 }, { "type_id", 4 }, { "kind", 6 }, { "motion_id", 7 },
            { "drop", 1 }, { "skill_prob", 100 }, { "back_attack", 250 }, { "ailment_prob", 300 }, { "ai_type", kAiLhp },
            { "def", 200 } });
    // The numbers in the record differ from one another, so a getter reading the wrong key shows
    // up here. Values absent from the map, such as the enemy id 77 and the cool time of 120
    // frames, are those that enemy() supplies by itself.
    EXPECT_EQ(built->getTheId(), 2003u);
    EXPECT_EQ(built->getSubjectId(), 2003u);
    EXPECT_EQ(built->getEnemyId(), 77u);
    // Sides are seen from the enemy: its own side and its allies are 2, its opponents are 1.
    EXPECT_EQ(built->getThemselves(), 2);
    EXPECT_EQ(built->getSubjectTargetAlly(), 2);
    EXPECT_EQ(built->getSubjectTargetEnemy(), 1);
    for (const std::uint8_t attr : { built->getAttackAttr(), built->getDefenceAttr(), built->getWeaponAttr(),
             built->getClothesAttr(), built->getAccessoryAttr(), built->getGuardianAttr() })
        EXPECT_EQ(attr, kFire);
    EXPECT_EQ(built->getEnemyType(), 4);
    EXPECT_EQ(built->getEnemyKind(), 6);
    EXPECT_EQ(built->getEnemySizeId(), kMiddle);
    EXPECT_EQ(built->getMotionId(), 7);
    EXPECT_EQ(built->getCooltime(), 120);
    EXPECT_EQ(built->getDropRare(), 1);
    EXPECT_EQ(built->getSkillRate(), 100);
    EXPECT_EQ(built->getBackAttackRate(), 250);
    EXPECT_EQ(built->getAilmentRate(), 300);
    // The AI type is resolved to a function pointer when the enemy is built, so the picker can be
    // compared directly with the static method it should be.
    EXPECT_EQ(built->getTargetPicker(), &BattleEnemy::getTargetLHP);
    EXPECT_EQ(built->getAllAtk(), 1000u);
    EXPECT_EQ(built->getAllDef(), 200u);
    EXPECT_EQ(built->getViewHp(), 100u);
    EXPECT_FALSE(built->getIsTutorial());
    // Without "skill_data" there is no skill.
    EXPECT_EQ(built->getSkill(), nullptr);
    EXPECT_FALSE(built->canFirstSkill());
    EXPECT_EQ(built->getFirstSkillName(), "");
    EXPECT_EQ(built->getAilment(), nullptr);

    BattleEnemy* skilled = enemy(2004,
        VariantMap { { "skill_data", VariantMap { { "skill_id", 31 }, { "name", "かみつき" } } },
            { "ailment_data", VariantMap { { "ailment_id", 3 }, { "kind", 1 } } } });
    ASSERT_NE(skilled->getSkill(), nullptr);
    EXPECT_TRUE(skilled->canFirstSkill());
    EXPECT_EQ(skilled->getFirstSkillName(), "かみつき");
}

TEST_F(BattleEnemyTest, AnAvatarShapedEnemyActsByItsWeaponAndAGuardianShapedOneHasItsTribe)
{
    struct Case {
        std::uint8_t weapon;
        SubjectAction usual;
        bool approaches;
        std::uint8_t shortEffect;
    };
    // Three groups share this table. Sword, spear and axe attack and walk up to the target; bow
    // and gun attack from where they stand; cane, musical and medicine heal and stay in place. The
    // bow alone has short effect 2, and the gun shares effect 1 with the melee weapons.
    const Case cases[] = {
        { kSword, SubjectAction::UsualAttack, true, 1 }, { kSpear, SubjectAction::UsualAttack, true, 1 },
        { kAxe, SubjectAction::UsualAttack, true, 1 }, { kBow, SubjectAction::UsualAttack, false, 2 },
        { kGun, SubjectAction::UsualAttack, false, 1 }, { kCane, SubjectAction::UsualHeal, false, 12 },
        { kMusical, SubjectAction::UsualHeal, false, 12 }, { kMedicine, SubjectAction::UsualHeal, false, 12 },
    };
    for (const Case& c : cases) {
        BattleEnemy* shaped = enemy(1001,
            VariantMap { { "anim_type", kAnimAvatar }, { "weapon_kind", c.weapon },
                { "skill_data", VariantMap { { "skill_id", 31 } } } });
        EXPECT_EQ(shaped->getWeaponKind(), c.weapon);
        // The skill record holds only an id, so the weapon kind seen here can only have come from
        // the enemy that owns the skill.
        EXPECT_EQ(shaped->getSkill()->getWeaponKind(), c.weapon) << "the skill takes the weapon";
        EXPECT_EQ(shaped->getUsualAction(), c.usual) << int(c.weapon);
        EXPECT_EQ(shaped->canApproachFirstAction(), c.approaches) << int(c.weapon);
        EXPECT_EQ(shaped->canApproachSecondAction(), c.approaches) << int(c.weapon);
        EXPECT_EQ(shaped->getShortActionEffect(), c.shortEffect) << int(c.weapon);
        EXPECT_EQ(shaped->getLongActionEffect(), 3);
        // A skill without an attack effect supports: nobody walks up for it.
        EXPECT_TRUE(shaped->isSupportSkillFirst());
        EXPECT_FALSE(shaped->canApproachFirstSkill());
    }

    BattleEnemy* guardian = enemy(1002, VariantMap { { "anim_type", kAnimGuardian }, { "tribe_id", 5 } });
    EXPECT_EQ(guardian->getTribeId(), 5);
    EXPECT_FALSE(guardian->isCenterSkillFirst());
    EXPECT_EQ(guardian->getUsualAction(), SubjectAction::UsualAttack);
    // A plain monster answers the same questions with neutral values: no tribe, no appear object
    // and no approach for a skill it does not have. It does walk up for its usual action at the
    // default size, which the large one below does not.
    BattleEnemy* monster = enemy(1003);
    EXPECT_FALSE(monster->canApproachFirstSkill());
    EXPECT_EQ(monster->getTribeId(), 0);
    EXPECT_EQ(monster->getAppear(), nullptr);
    EXPECT_TRUE(monster->canApproachFirstAction());
    EXPECT_FALSE(enemy(1004, VariantMap { { "size_id", kLarge } })->canApproachFirstAction()) << "a large monster stays";
}

TEST_F(BattleEnemyTest, TheCoolDownFallsBackToTheCoolTimeAndKeepsWhatIsLeft)
{
    BattleEnemy* subject = enemy(1001);
    // A spread of up to 150 frames around 120: a sum of 0 or less takes 120 alone.
    BattleSetting::getInstance()->setData(VariantMap { { "character", VariantMap { { "cooltime_rand", 150 } } } });
    int fallbacks = 0;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        engine::Random::shared().seed(seed);
        engine::Random preview(seed);
        // This repeats the expected arithmetic on a generator with the same seed. A draw of 0.25
        // gives 150 x -0.5 = -75, so 45 frames or 0.75 s; a draw of 0 gives -150, a sum of -30,
        // and so the plain 120 frames or 2 s. The cast truncates toward zero before the sum is
        // taken.
        const auto spread = static_cast<std::int32_t>(150.0 * (2.0 * preview.uniformReal() - 1.0));
        const float cooldown = subject->initActionCooltime();
        const float expected = 120 + spread > 0 ? static_cast<float>(120 + spread) / 60.0f : 2.0f;
        EXPECT_FLOAT_EQ(cooldown, expected) << seed;
        // The drawn value is both returned and stored, so a caller need not set it again.
        EXPECT_FLOAT_EQ(subject->getActionCooldown(), cooldown);
        fallbacks += 120 + spread <= 0 ? 1 : 0;
    }
    // Without this check the loop could pass with seeds that never reach the fallback branch.
    EXPECT_GT(fallbacks, 0);

    // The spread is taken out again by restoring the fixture's settings, so that the reset below
    // gives exactly 120 / 60 = 2 s.
    BattleSetting::getInstance()->setData(enemySetting());
    subject->setActionCooldown(0.4f);
    subject->startActionUpdate(false);
    EXPECT_FLOAT_EQ(subject->getActionCooldown(), 0.4f) << "what is left is kept";
    EXPECT_NE(subject->getUpdateFlags() & BattleSubject::kUpdateAction, 0);
    subject->startActionUpdate(true);
    EXPECT_FLOAT_EQ(subject->getActionCooldown(), 2.0f) << "a reset always draws";
    subject->setActionCooldown(0.4f);
    // Slow stretches the time that is left and not the full cool time: 0.4 x 1.5 = 0.6.
    subject->reflectAilment(OccEffectKind::Slow, 1.5f);
    EXPECT_FLOAT_EQ(subject->getActionCooldown(), 0.6f);
}

TEST_F(BattleEnemyTest, AParalysedEnemyNeitherAttacksNorUsesItsSkill)
{
    BattleEnemy* subject = enemy(1001, VariantMap { { "skill_data", VariantMap { { "skill_id", 31 } } } });
    // The enemy can act before the effect is applied, which ties the refusals below to the
    // paralysis alone.
    EXPECT_TRUE(subject->canUsualAction());
    effect(subject, OccEffectSource::Ailment, OccEffectKind::Paralysis, 1.0f);
    // This is an ASSERT because the two checks after it would prove nothing if the ailment had not
    // taken hold.
    ASSERT_EQ(subject->getNowAilment(), OccEffectKind::Paralysis);
    EXPECT_FALSE(subject->canUsualAction());
    EXPECT_FALSE(subject->canFirstSkill());
}

TEST_F(BattleEnemyTest, TheSkillChanceRisesBelowHalfHpAndATutorialEnemyAlwaysUsesItsSkill)
{
    // A draw between 100 and 266: below the raised rate only.
    const std::uint32_t seed = seedWithPerMille(100, 266);
    const VariantMap skill { { "skill_id", 31 } };
    struct Case {
        int hp;
        SubjectAction expected;
    };
    // 30 HP: 100 / 30 = 3 > 1, so 100 + 50 / 0.3 = 266; 60 HP: 100 / 60 = 1.
    for (const Case& c : { Case { 30, SubjectAction::FirstSkill }, Case { 60, SubjectAction::UsualAttack } }) {
        // Both enemies share the skill, the base rate of 100 and the seed, so the HP alone decides
        // between the skill and the usual attack.
        BattleEnemy* subject = enemy(1001, VariantMap { { "skill_data", skill }, { "skill_prob", 100 }, { "hp", c.hp } });
        // Seeding comes after the enemy is built and right before the decision, so the first
        // shared draw goes to the skill check. A draw made in between would shift the sequence,
        // and the range chosen by seedWithPerMille would no longer apply.
        engine::Random::shared().seed(seed);
        EXPECT_EQ(subject->judgeNextAction(), c.expected) << c.hp;
    }
    BattleEnemy* tutorial = enemy(1002, VariantMap { { "skill_data", skill } });
    // The generator is not seeded again for the tutorial enemy; five decisions in a row must give
    // the skill whatever is drawn.
    tutorial->setIsTutorial(true);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(tutorial->judgeNextAction(), SubjectAction::FirstSkill);
}

TEST_F(BattleEnemyTest, SpecialsNeedAMonsterAboveSmallSize)
{
    // The special_attack value is a mask in which each special is the bit at its own index, so
    // several can be allowed at once.
    const int all = 1 << kBurstOne | 1 << kStamp | 1 << kPulseOne;
    BattleEnemy* small = enemy(1001, VariantMap { { "size_id", kSmall }, { "special_attack", all } });
    // The two questions differ: canEnemyBurst is true for the small enemy, whose mask has the
    // burst bit, while judgeSpecialAction also weighs the size and returns an empty mask.
    EXPECT_TRUE(small->canEnemyBurst());
    EXPECT_EQ(small->judgeSpecialAction(), 0) << "a small enemy never uses a special";
    BattleEnemy* middle = enemy(1002, VariantMap { { "special_attack", all } });
    EXPECT_EQ(middle->judgeSpecialAction(), 1 << kBurstOne | 1 << kStamp | 1 << kPulseOne);
    // The burst is tried first, and its chance is sure in these settings.
    EXPECT_EQ(middle->judgeNextAction(), SubjectAction::EnemyBurst);
    EXPECT_EQ(enemy(1003, VariantMap { { "anim_type", kAnimAvatar }, { "special_attack", all } })->judgeSpecialAction(), 0)
        << "only the monster has specials";
}

TEST_F(BattleEnemyTest, TheHostAnnouncesEachDecisionWhenTheCoolDownRunsOut)
{
    // The recorder lives for the whole test and collects the three listed events in order, so the
    // later expectations count the earlier enemies' events as well.
    BattleEventRecorder side(64, 0, { "SubjectAction", "SubjectFirstSkill", "EnemyBurst" });
    BattleEnemy* usual = enemy(1001, VariantMap { { "cool_time", 60 } });
    usual->startActionUpdate(true);
    // A cool time of 60 frames is 1 s. After 0.5 s half of it is left and nothing is sent; the
    // next 0.6 s brings the total to 1.1 s and triggers the decision.
    usual->updateMyself(0.5f);
    EXPECT_TRUE(side.events().empty());
    usual->updateMyself(0.6f);
    ASSERT_EQ(side.names(), (std::vector<std::string> { "SubjectAction" }));
    // Numbers travel in the event as strings, which is why both the action and the subject id are
    // compared with text.
    EXPECT_EQ(ServerResponse::getString(side.events()[0].second, "action", ""), "1");
    EXPECT_EQ(ServerResponse::getString(side.events()[0].second, "subject_id", ""), "1001");
    EXPECT_EQ(usual->getUpdateFlags() & BattleSubject::kUpdateAction, 0) << "the clock waits for the action's end";
    // With the action flag cleared, even five more seconds bring no second event. The clock has to
    // be started again by startActionUpdate, so one expiry leads to one announcement.
    usual->updateMyself(5.0f);
    EXPECT_EQ(side.events().size(), 1u);

    BattleEnemy* tutorial = enemy(1002, VariantMap { { "cool_time", 60 }, { "skill_data", VariantMap { { "skill_id", 31 } } } });
    tutorial->setIsTutorial(true);
    BattleEnemy* burster = enemy(1003, VariantMap { { "cool_time", 60 }, { "special_attack", 1 << kBurstOne } });
    // The loop order matters: the tutorial enemy's skill event must come before the burst in the
    // list compared below.
    for (BattleEnemy* subject : { tutorial, burster }) {
        subject->startActionUpdate(true);
        subject->updateMyself(1.1f);
    }
    EXPECT_EQ(side.names(), (std::vector<std::string> { "SubjectAction", "SubjectFirstSkill", "EnemyBurst" }));

    // An enemy that can do nothing keeps its clock and decides again later.
    BattleEnemy* idle = enemy(1004, VariantMap { { "cool_time", 60 } });
    idle->startActionUpdate(true);
    effect(idle, OccEffectSource::Ailment, OccEffectKind::Paralysis, 1.0f);
    idle->resumeUpdate();
    // The clock is started again after the paralysis, with false so that the 1 s still left is
    // kept. The 1.1 s step then runs it out and forces a decision that finds nothing to do.
    idle->startActionUpdate(false);
    idle->updateMyself(1.1f);
    EXPECT_EQ(side.events().size(), 3u);
    EXPECT_NE(idle->getUpdateFlags() & BattleSubject::kUpdateAction, 0);
    // The new value is the full 60 / 60 = 1 s and not the overrun of -0.1 s; otherwise the enemy
    // would decide again on each update.
    EXPECT_FLOAT_EQ(idle->getActionCooldown(), 1.0f) << "a fresh cool-down was drawn";
}

TEST_F(BattleEnemyTest, PickersChooseByHpRatioAttributeOrDrawAndKeepTheLowestIdOnTies)
{
    BattleEnemy* chooser = enemy(1001);
    BattleTestSubject* a = avatar(3, 1, false, 50, kWater);
    BattleTestSubject* b = avatar(5, 1, true, 80, kWood);
    BattleTestSubject* c = avatar(8, 2, false, 80, kWood);
    BattleTestSubject* d = avatar(9, 2, true, 20, kWater);
    // Candidates are keyed by subject id and walked in ascending order, so on equal HP the first
    // one met is the lowest id. Here 5 and 8 tie at 80, and 9 is the lowest with 20.
    const BattleEnemy::Candidates all { { 3, a }, { 5, b }, { 8, c }, { 9, d } };
    EXPECT_EQ(BattleEnemy::getTargetMHP(chooser, all), b) << "the first of two highest";
    EXPECT_EQ(BattleEnemy::getTargetLHP(chooser, all), d);
    EXPECT_EQ(BattleEnemy::getTargetLHP(chooser, { { 5, b }, { 8, c } }), b) << "the first of two lowest";
    // An empty candidate set gives a null target from the pickers, so callers must be ready for
    // one.
    EXPECT_EQ(BattleEnemy::getTargetMHP(chooser, {}), nullptr);
    EXPECT_EQ(BattleEnemy::getTargetRandom(chooser, {}), nullptr);
    // Fire is strong against wood: only 5 and 8 count for the GAT pickers.
    EXPECT_EQ(BattleEnemy::getGATTargets(chooser, all), (BattleEnemy::Candidates { { 5, b }, { 8, c } }));
    EXPECT_EQ(BattleEnemy::getTargetGAT_LHP(chooser, all), b);
    // When no candidate is weak to the chooser's attribute, the filter returns the whole set and
    // not an empty one, so a GAT picker still finds a target. Between 50 and 20 HP the MHP variant
    // then takes the first.
    EXPECT_EQ(BattleEnemy::getGATTargets(chooser, { { 3, a }, { 9, d } }).size(), 2u) << "none weak: all the others";
    EXPECT_EQ(BattleEnemy::getTargetGAT_MHP(chooser, { { 3, a }, { 9, d } }), a);

    // The random picker and the four-way one each take one draw of the chooser.
    const BattleEnemy::TargetPicker four[] = { &BattleEnemy::getTargetMHP, &BattleEnemy::getTargetGAT_MHP,
        &BattleEnemy::getTargetLHP, &BattleEnemy::getTargetGAT_LHP };
    for (const std::int32_t seed : { 7, 99, 31337, 424242, 271828 }) {
        engine::RefPtr<MyRandomizer> preview = MyRandomizer::create();
        preview->start(seed);
        // A separate randomizer with the same seed reveals the first raw value. The chooser's own
        // is started afresh before each pick, so each picker sees this very value.
        const int raw = preview->get();
        preview->end();
        MyRandomizer* random = chooser->getRandomizer();
        random->start(seed);
        BattleSubject* picked = BattleEnemy::getTargetRandom(chooser, all);
        random->end();
        auto it = all.begin();
        // The raw value is scaled to an index from 0 to 3, one for each of the four candidates,
        // and the map is then walked that many steps.
        std::advance(it, MyRandomizer::scale(raw, 0, 3));
        EXPECT_EQ(picked, it->second) << seed;
        random->start(seed);
        picked = BattleEnemy::getTargetImcomplete(chooser, all);
        random->end();
        // The per-mille value plus one is cut into blocks of 250. A remainder of 600 gives 601 /
        // 250 = 2, the LHP picker; 999 gives 1000 / 250 = 4, which the last modulo wraps to 0, the
        // MHP picker.
        EXPECT_EQ(picked, four[(raw % 1000 + 1) / 250 % 4](chooser, all)) << seed;
    }
}

TEST_F(BattleEnemyTest, TheUsualAttackAimsAtTheRearOnABackAttackAndTheHealAtTheWeakest)
{
    avatar(10, 1, false);
    avatar(20, 1, true);
    avatar(30, 2, false);
    // Rates are per mille, so 1000 always picks the rear and 0 never does. The five seeds below
    // show that the outcome does not hang on the draw.
    BattleEnemy* back = enemy(1001, VariantMap { { "back_attack", 1000 }, { "ai_type", kAiLhp } });
    BattleEnemy* front = enemy(1002, VariantMap { { "back_attack", 0 }, { "ai_type", kAiLhp } });
    for (int seed = 1; seed <= 5; ++seed) {
        back->getRandomizer()->start(seed);
        EXPECT_EQ(back->getTargetEnemyUsualAttack(m_avatars.get()), 20u);
        back->getRandomizer()->end();
        front->getRandomizer()->start(seed);
        EXPECT_EQ(front->getTargetEnemyUsualAttack(m_avatars.get()), 10u) << "the first of the lowest vanguards";
        front->getRandomizer()->end();
    }
    // Nobody behind: the vanguard after all.
    m_avatars->removeSubject(20);
    back->getRandomizer()->start(1);
    EXPECT_EQ(back->getTargetEnemyUsualAttack(m_avatars.get()), 10u);
    back->getRandomizer()->end();

    // The weakest ally by absolute HP (not 0) while the heal chance is sure.
    BattleSetting::getInstance()->setData(VariantMap { { "enemy", VariantMap { { "heal_min_prob", 1000 } } } });
    BattleEnemy* healer = enemy(1003);
    enemy(1004, VariantMap { { "hp_max", 1000 }, { "hp", 90 } });
    enemy(1005, VariantMap { { "hp", 90 } });
    enemy(1006, VariantMap { { "hp", 0 } });
    healer->getRandomizer()->start(3);
    // Enemies 1004 and 1005 tie at 90 HP although their maximum differs, and the lower id wins.
    // Enemy 1006 has the smallest number, but with 0 HP it is left out.
    EXPECT_EQ(healer->getTargetAllyUsualHeal(m_allies.get()), 1004u) << "lowest HP, lowest id";
    healer->getRandomizer()->end();
}

TEST_F(BattleEnemyTest, TheUsualAttackMatchesTheGoldenVectorsAndAlwaysDrawsTheAilmentCheck)
{
    avatar(10, 1, false);
    BattleEnemy* attacker = enemy(1001,
        VariantMap { { "ailment_prob", 500 }, { "ailment_data", VariantMap { { "ailment_id", 3 }, { "kind", 1 } } } });
    ASSERT_NE(attacker->getAilment(), nullptr);
    struct Case {
        int seed;
        std::uint32_t damage;
        bool ailment; // the ailment draw of the script below 500
        int nextDraw;
    };
    // The next draw is part of each vector because the randomizer's position matters as much as
    // the damage. An extra or a missing draw inside the attack fails the test even when the damage
    // is right.
    const Case cases[] = { { 31337, 1270, false, 1650622626 }, { 424242, 1233, true, 1733446275 },
        { 271828, 1389, false, 662690279 } };
    MyRandomizer* random = attacker->getRandomizer();
    for (const Case& c : cases) {
        // The attack reads its target from the enemy itself, so the target has to be set before
        // the affect list is asked for.
        attacker->setTargetEnemy(10);
        random->start(c.seed);
        BattleAffectManager* list = attacker->getUsualAttackAffect(m_allies.get(), m_avatars.get(), false);
        EXPECT_EQ(random->get(), c.nextDraw) << c.seed;
        random->end();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->getAffectAction(), SubjectAction::UsualAttack);
        // The damage entry comes first, and a second entry exists only when the ailment draw
        // succeeds.
        ASSERT_EQ(list->getNowAffect().size(), c.ailment ? 2u : 1u) << c.seed;
        BattleAffect* hit = list->getNowAffect()[0].get();
        EXPECT_EQ(hit->getParam(), c.damage) << c.seed;
        EXPECT_EQ(hit->getCorrectionFlg(), 0x80);
        EXPECT_EQ(hit->getTargetKind(), SubjectTarget::Ally) << "the avatars' side";
        EXPECT_EQ(hit->getTargetId(), 10u);
        EXPECT_EQ(hit->getEffectKind(), SubjectEffect::Damage);
        EXPECT_EQ(hit->getStagingEffect(), SubjectStagingEffect::NormalHit);
        EXPECT_EQ(hit->getAttrId(), kFire);
        if (c.ailment) {
            EXPECT_EQ(list->getNowAffect()[1]->getFocusKind(), SubjectFocus::OccurredEffect);
        }
    }

    // A miss under darkness sets no value but still makes the ailment draw.
    BattleEnemy* blind = enemy(1002,
        VariantMap { { "ailment_prob", 1000 }, { "ailment_data", VariantMap { { "ailment_id", 3 }, { "kind", 1 } } } });
    effect(blind, OccEffectSource::Ailment, OccEffectKind::Darkness, 1.0f);
    // The preview skips two values and keeps the third. If the missed attack left out its ailment
    // draw, the enemy's randomizer would return the second value and the later draws of a battle
    // would shift.
    engine::RefPtr<MyRandomizer> preview = MyRandomizer::create();
    preview->start(5);
    preview->get();
    preview->get();
    const int third = preview->get();
    preview->end();
    blind->setTargetEnemy(10);
    blind->getRandomizer()->start(5);
    BattleAffectManager* missed = blind->getUsualAttackAffect(m_allies.get(), m_avatars.get(), false);
    EXPECT_EQ(blind->getRandomizer()->get(), third) << "the miss draw, then the ailment draw";
    blind->getRandomizer()->end();
    // With an ailment rate of 1000 the second entry is present even though the hit missed: the
    // miss removes the damage, not the ailment. The miss itself shows as the lowest bit added to
    // 0x80.
    ASSERT_EQ(missed->getNowAffect().size(), 2u);
    EXPECT_EQ(missed->getNowAffect()[0]->getCorrectionFlg(), 0x81);
    EXPECT_EQ(missed->getNowAffect()[0]->getParam(), 0u);

    // A target that is gone gives an empty list; no side gives one too.
    attacker->setTargetEnemy(99);
    // Both cases return a list without entries and not a null pointer, so it can be asked for its
    // count directly.
    EXPECT_EQ(attacker->getUsualAttackAffect(m_allies.get(), m_avatars.get(), false)->getAffectNum(), 0);
    EXPECT_EQ(attacker->getUsualAttackAffect(m_allies.get(), nullptr, true)->getAffectNum(), 0);
}

TEST_F(BattleEnemyTest, TheUsualHealMatchesTheGoldenVectorsAndAFirstSkillNeedsASkill)
{
    BattleEnemy* healer = enemy(1001);
    enemy(1002);
    struct Case {
        int seed;
        std::uint32_t heal;
        int nextDraw;
    };
    MyRandomizer* random = healer->getRandomizer();
    // For the same seeds the next draws differ from those of the usual attack, so the heal uses a
    // different number of draws.
    for (const Case& c : { Case { 31337, 1215, 1621369603 }, Case { 424242, 1194, 832981676 } }) {
        healer->setTargetAlly(1002);
        random->start(c.seed);
        BattleAffectManager* list = healer->getUsualHealAffect(m_allies.get(), m_avatars.get(), false);
        EXPECT_EQ(random->get(), c.nextDraw) << c.seed;
        random->end();
        ASSERT_EQ(list->getNowAffect().size(), 1u);
        BattleAffect* hit = list->getNowAffect()[0].get();
        EXPECT_EQ(list->getAffectAction(), SubjectAction::UsualHeal);
        EXPECT_EQ(hit->getParam(), c.heal) << c.seed;
        EXPECT_EQ(hit->getEffectKind(), SubjectEffect::Heal);
        EXPECT_EQ(hit->getTargetKind(), SubjectTarget::Enemy) << "the enemies' side";
        EXPECT_EQ(hit->getStagingEffect(), SubjectStagingEffect::Recover);
        EXPECT_EQ(hit->getCorrectionFlg(), 0x80);
    }
    EXPECT_EQ(healer->getUsualHealAffect(nullptr, m_avatars.get(), true)->getAffectNum(), 0);
    // Unlike the empty lists above, a missing skill gives a null pointer, which the caller has to
    // check for.
    EXPECT_EQ(healer->getFirstSkillAffect(m_allies.get(), m_avatars.get(), true), nullptr);
}

TEST_F(BattleEnemyTest, FormulasFollowTheAttributesTheDefenceCutAndTheFinalClamp)
{
    // No spreads and factors of 1: the attack itself, then the attribute. The
    // quest's difficulty has no entry in the difficulty tables.
    BattleSetting::getInstance()->setData(VariantMap { { "enemy", VariantMap { { "dam_atk_attr", 0.2 } } } });
    m_quest = BattleQuest::create(VariantMap { { "difficulty", 9 } });
    BattleEnemy* attacker = enemy(1001, VariantMap { { "def", 200 } });
    struct Case {
        std::uint8_t defence;
        std::uint32_t damage;
    };
    // The attack of 1000 meets an attribute factor of 0.2: an equal attribute leaves 1000, the
    // weak one gives 1000 x 1.2 = 1200 and the strong one 1000 x 0.8 = 800. The defence attribute
    // doubles as the avatar's id, which keeps the three ids distinct.
    for (const Case& c : { Case { kFire, 1000 }, Case { kWood, 1200 }, Case { kWater, 800 } }) {
        BattleTestSubject* target = avatar(c.defence, 1, false, 100, c.defence);
        std::uint8_t flags = 0;
        engine::RefPtr<MyRandomizer> preview = MyRandomizer::create();
        preview->start(9);
        preview->get();
        const int second = preview->get();
        preview->end();
        attacker->getRandomizer()->start(9);
        EXPECT_EQ(attacker->calculateGivenDamage(target, SubjectAction::UsualAttack, flags, kFire, 0, false, false),
            c.damage)
            << int(c.defence);
        EXPECT_EQ(attacker->getRandomizer()->get(), second) << "one draw without the spread";
        attacker->getRandomizer()->end();
        EXPECT_EQ(flags, 0);
    }
    std::uint8_t unused = 0;
    // A null target deals 0 and is the exception to the minimum of 1 that real hits keep.
    EXPECT_EQ(attacker->calculateGivenDamage(nullptr, SubjectAction::UsualAttack, unused, kFire, 0, false, true), 0u);

    // As the one hit: three quarters of its defence are cut, at least 1 is left.
    BattleTestSubject* giver = avatar(1, 1, false);
    std::uint8_t flags = 0;
    // The defence is 200, so 150 is taken off: 100 - 150 falls below the floor and becomes 1,
    // while 500 - 150 leaves 350.
    EXPECT_EQ(attacker->calculateReceiveDamageDefCut(100, giver, 0), 1u);
    EXPECT_EQ(attacker->calculateReceiveDamageDefCut(500, giver, 0), 350u);
    EXPECT_EQ(attacker->calculateReceiveDamage(350, giver, SubjectAction::UsualAttack, flags, -1), 350u);
    // The effect multiplies the value after the cut: 350 x 1.5 = 525.
    effect(attacker, OccEffectSource::Skill, OccEffectKind::ReceiveDamageUp, 1.5f);
    EXPECT_EQ(attacker->calculateReceiveDamage(350, giver, SubjectAction::UsualAttack, flags, -1), 525u);

    // A flat spread above the value still deals 1; a difficulty without an
    // entry leaves the value.
    BattleSetting::getInstance()->setData(VariantMap { { "character", VariantMap { { "damage_rand", 5000 } } },
        { "enemy", VariantMap { { "diff_atk", VariantMap { { "0", 3.0 }, { "1", 3.0 }, { "2", 3.0 } } } } } });
    BattleTestSubject* target = avatar(2, 1, false, 100, kFire);
    // An attack of 1000 with a spread of up to 5000 can fall far below zero, and the result is
    // unsigned. Without the clamp a negative sum could not come out as a sensible damage value.
    for (int seed = 1; seed <= 8; ++seed) {
        attacker->getRandomizer()->start(seed);
        EXPECT_GE(attacker->calculateGivenDamage(target, SubjectAction::UsualAttack, flags, -1, 0, false, true), 1u);
        attacker->getRandomizer()->end();
    }
    // The quest still has difficulty 9 and the table holds only 0, 1 and 2, so the factor of 3
    // must not be applied in either direction.
    EXPECT_EQ(attacker->calculateDifficultyGivenDamage(1000.0f), 1000u);
    EXPECT_EQ(attacker->calculateDifficultyReceiveDamage(1000.0f), 1000u);
}

} // namespace
