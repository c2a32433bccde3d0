// The avatar's hits and formulas against golden vectors that
// battle_avatar_vectors.py computes apart from this code, on the fixture
// built here (the script's docstrings name the same numbers).

#include "BattleDebugLines.h"

#include "battle/engine/BattleAffect.h"
#include "battle/engine/BattleAffectManager.h"
#include "battle/engine/BattleAffectPool.h"
#include "battle/engine/BattleAvatar.h"
#include "battle/engine/BattleEquipment.h"
#include "battle/engine/BattleEquipmentManager.h"
#include "battle/engine/BattleGuardian.h"
#include "battle/engine/BattleOccurredEffectBase.h"
#include "battle/engine/BattleOccurredEffectManager.h"
#include "battle/engine/BattleOccurredPool.h"
#include "battle/engine/BattleSetting.h"
#include "battle/engine/BattleSkill.h"
#include "battle/engine/BattleSubjectManager.h"
#include "battle/engine/BattleSubjectStatus.h"
#include "battle/engine/MyRandomizer.h"

#include "core/Debug.h"
#include "core/DebugView.h"
#include "core/RapidJsonEx.h"
#include "data/Define.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/UserDefault.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The groups do not overlap: weapon kinds are 1, 4 and 7, enemy kinds 11 to 14, specialties 31 to
// 33, attributes 40 to 45, equipment kinds 61 to 63 and tribes 71 to 74. A number handed over in
// the wrong group therefore matches nothing there. 0 lies in no group, and the tests use it for an
// item or avatar without a specialty.
constexpr std::uint8_t kFire = 41, kWater = 42, kWood = 43, kShine = 44, kNone = 40;
constexpr std::uint8_t kVanguard = 31, kRearguard = 32, kHealer = 33;
constexpr std::uint8_t kSword = 1, kBow = 4, kCane = 7;
constexpr std::uint8_t kWeapon = 61, kClothes = 62, kAccessory = 63;
constexpr std::uint8_t kHuman = 71, kDog = 72, kBird = 73, kFloat = 74;
constexpr std::uint8_t kEnemyDog = 12;

// SetUp loads this table into DefineUtil, so the engine and the constants above must agree on each
// number. A constant changed in one place only would make the engine take, say, a cane for an
// unknown weapon.
const VariantMap kDefine {
    { "DEF_ATTR_NONE", kNone }, { "DEF_ATTR_FIRE", kFire }, { "DEF_ATTR_WATER", kWater },
    { "DEF_ATTR_WOOD", kWood }, { "DEF_ATTR_SHINE", kShine }, { "DEF_ATTR_DARK", 45 },
    { "DEF_SPECIALTY_VANGUARD", kVanguard }, { "DEF_SPECIALTY_REARGUARD", kRearguard },
    { "DEF_SPECIALTY_HEAL", kHealer }, { "DEF_WEAPON_KIND_SWORD", kSword }, { "DEF_WEAPON_KIND_BOW", kBow },
    { "DEF_WEAPON_KIND_CANE", kCane }, { "DEF_EQUIPMENT_WEAPON", kWeapon }, { "DEF_EQUIPMENT_CLOTHES", kClothes },
    { "DEF_EQUIPMENT_ACCESSORY", kAccessory }, { "DEF_GUARDIAN_TRIBE_HUMAN", kHuman },
    { "DEF_GUARDIAN_TRIBE_DOG", kDog }, { "DEF_GUARDIAN_TRIBE_BIRD", kBird }, { "DEF_GUARDIAN_TRIBE_FLOAT", kFloat },
    { "DEF_ENEMY_KIND_HUMAN", 11 }, { "DEF_ENEMY_KIND_DOG", kEnemyDog }, { "DEF_ENEMY_KIND_BIRD", 13 },
    { "DEF_ENEMY_KIND_FLOAT", 14 },
};

// The golden numbers depend on these values. dam_atk_attr is added to 1, so fire on wood gives x
// 1.3, while dam_guard is the factor itself, so 1001 becomes 500. In spec_cor_enemy_dog key "0"
// serves a vanguard weapon (1.2) and key "2" a heal weapon (1.0). crit_bow is 0 so that a bow
// attack makes no critical draw.
const char* const kSetting = R"({
  "character": {"damage_rand": 3},
  "avatar": {
    "crit_sword": 300, "crit_bow": 0, "crit_cane": 500,
    "spec_cor_enemy_dog": {"0": 1.2, "1": 0.8, "2": 1.0},
    "dam_specialty": 1.5, "dam_atk_attr": 0.3, "dam_atk_type": 0.25, "dam_atk_rand": 0.1,
    "dam_atk_critical": 1.5, "dam_heal_attr": 0.2, "dam_heal_rand": 0.05, "dam_heal_critical": 1.25,
    "dam_charge_action": 1.5, "dam_charge_skill": 2.0, "dam_guard": 0.5
  }
})";

// A parse error is recorded as a failed expectation but does not stop the test. The empty map then
// lets the run go on without reading a map out of a value that is not one.
VariantMap parse(const std::string& json)
{
    Variant value;
    EXPECT_TRUE(RapidJsonEx::parseJson(json, value));
    return value.isMap() ? value.getMap() : VariantMap {};
}

// A bare target: the two update hooks do nothing, so its state changes only through its status.
// Its kind is a dog, which makes the attacker's weapon factor come from spec_cor_enemy_dog.
class TestEnemy final : public BattleSubject {
public:
    static TestEnemy* create(std::uint32_t id, std::uint32_t hp, std::uint8_t defenceAttr)
    {
        // The id and attribute are set before init, so a getter called during init already answers
        // with the final values.
        auto* enemy = new TestEnemy();
        enemy->m_id = id;
        enemy->m_defenceAttr = defenceAttr;
        if (!enemy->init()) {
            // The object still holds the reference from its creation here, so a failed init must
            // give it up or the enemy leaks.
            enemy->release();
            return nullptr;
        }
        // hp may be 0, which makes an enemy that is down from the start; hp_max stays 100 in
        // either case. The cast is needed because the initializer list takes an int.
        enemy->getStatus()->setData({ { "hp_max", 100 }, { "hp", static_cast<int>(hp) } });
        // The creating reference passes to the autorelease pool. A caller that needs the enemy
        // beyond the next clearing of the pool must hold it in a RefPtr.
        enemy->autorelease();
        return enemy;
    }
    void updateCommon(float) override { }
    void updateMyself(float) override { }
    std::uint8_t getThemselves() override { return 2; }
    std::uint32_t getSubjectId() override { return m_id; }
    std::uint8_t getEnemyKind() override { return kEnemyDog; }
    std::uint8_t getDefenceAttr() override { return m_defenceAttr; }

private:
    TestEnemy() = default;
    std::uint32_t m_id { 0 };
    std::uint8_t m_defenceAttr { 0 };
};

// Fixed summon amounts, and a record of who asked.
class TestGuardian final : public BattleGuardian {
public:
    // The guardian is given water as its attribute, and this is what the summon hits are later
    // expected to carry, whatever the summoner's own equipment says.
    static TestGuardian* create(std::uint8_t tribe, std::uint32_t amount)
    {
        auto* guardian = new TestGuardian();
        guardian->m_amount = amount;
        return engine::autoreleaseIfInitialised(guardian, guardian->init(kWater, tribe));
    }
    // Adding the target's id makes each amount name its target: with an amount of 100, enemy 4
    // takes 104 and enemy 9 takes 109. The two heals below start from 200 and 300, so an HP heal
    // cannot pass for an SP heal either.
    std::uint32_t calculateSummonAttack(BattleSubject*, BattleSubject* target) override { return m_amount + target->getSubjectId(); }
    std::uint32_t calculateSummonHpHeal(BattleSubject*, BattleSubject* target) override { return 200 + target->getSubjectId(); }
    std::uint32_t calculateSummonSpHeal(BattleSubject*, BattleSubject* target) override { return 300 + target->getSubjectId(); }

private:
    TestGuardian() = default;
    std::uint32_t m_amount { 0 };
};

// Runs the real skill code and notes which actor and action reached it. m_actor is a plain pointer
// that does not keep the actor alive, so it may be compared only while the fixture still holds the
// avatar.
class RecordingSkill final : public BattleSkill {
public:
    static RecordingSkill* create()
    {
        auto* skill = new RecordingSkill();
        return engine::autoreleaseIfInitialised(skill, skill->init(5));
    }
    BattleAffectManager* getAffect(BattleSubject* actor, SubjectAction action, BattleSubjectManager* ally,
        BattleSubjectManager* enemy) override
    {
        m_actor = actor;
        m_action = action;
        BattleAffectManager* manager = BattleSkill::getAffect(actor, action, ally, enemy);
        // Wiping the action kind leaves the avatar as the one who must fill it in. Without this
        // line a kind already set by the base class would hide an avatar that forgot to.
        manager->setAffectAction(SubjectAction::None); // the avatar sets the kind
        return manager;
    }
    BattleSubject* m_actor { nullptr };
    SubjectAction m_action { SubjectAction::None };

private:
    RecordingSkill() = default;
};

// Counted only when the attribute condition is the one given.
class AttrConditionalBase final : public BattleOccurredEffectBase {
public:
    explicit AttrConditionalBase(std::uint8_t attr)
        : m_attr(attr)
    {
    }
    bool isConditional() override { return true; }
    // The last argument alone decides, and both subjects are ignored. An attribute of -1 held in 8
    // unsigned bits is 255, which equals none of the attributes from 40 to 45, so the condition
    // then fails.
    bool isMatch(BattleSubject*, BattleSubject*, std::uint8_t, std::uint8_t y) override { return y == m_attr; }

private:
    std::uint8_t m_attr;
};

// Most parameters are small integers, so the compiler does not notice two that are swapped: after
// the slot come attack, defence and attribute, and only then the weapon kind and the specialty.
// With the defaults an item has no kind, no specialty and a neutral intimacy factor of 1.
BattleEquipment::Data item(std::uint8_t equipKind, std::uint8_t slot, std::uint32_t atk, std::uint32_t def,
    std::uint8_t attr, std::uint8_t kind = 0, std::uint8_t specialty = 0, float intimacy = 1.0f)
{
    BattleEquipment::Data data;
    data.equipKind = equipKind;
    data.slotId = slot;
    data.atk = atk;
    data.def = def;
    data.attrId = attr;
    data.kind = kind;
    data.specialty = specialty;
    data.intimacyCorrection = intimacy;
    return data;
}

// Each test builds its avatars through avatar(), its enemies through enemies() and its buffs
// through effect(). The managers stand for the two sides, while m_subjects and m_bases keep the
// objects alive that the tests use through plain pointers. Settings and pools are singletons, so
// they are rebuilt before and torn down after each test.
class BattleAvatarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The singletons are dropped first, so that values left by an earlier test cannot leak
        // into this one. Tests that need other settings call setData again on the new instance.
        DefineUtil::delInstance();
        BattleSetting::delInstance();
        DefineUtil::getInstance()->setDefineContents(kDefine);
        BattleSetting::getInstance()->setData(parse(kSetting));
        m_allies = BattleSubjectManager::create();
        m_enemies = BattleSubjectManager::create();
    }
    void TearDown() override
    {
        // The fixture's own references go first. Only then can clearing the pool release the last
        // hold on the subjects, and this must happen while the occurred and affect pools still
        // exist.
        m_allies = nullptr;
        m_enemies = nullptr;
        m_subjects.clear();
        engine::AutoreleasePool::getInstance()->clear();
        BattleOccurredPool::delInstance();
        BattleAffectPool::delInstance();
        BattleSetting::delInstance();
        DefineUtil::delInstance();
        DebugView::delInstance();
        Debug::delInstance();
        // The debug flag is kept under a key in UserDefault and not in the Debug instance, so
        // deleting the instance alone would leave it set for the next test.
        engine::UserDefault::getInstance()->deleteValueForKey(Debug::kDebugUserFlgKey);
        // A second clearing catches objects that were autoreleased during the steps since the
        // first one, before the Director goes.
        engine::AutoreleasePool::getInstance()->clear();
        engine::Director::delInstance();
    }

    // Builds an avatar on the ally side. The specialty here belongs to the avatar itself and is
    // separate from the one on each weapon item. The returned pointer stays valid until TearDown,
    // even if a later avatar takes the same id.
    BattleAvatar* avatar(std::uint32_t id, std::uint32_t hp, bool rear, std::uint8_t specialty,
        const std::vector<BattleEquipment::Data>& items, BattleSkill* weaponSkill = nullptr)
    {
        BattleAvatar* avatar = BattleAvatar::create(id, false);
        // The "guard" entry chooses the line: 1 puts the avatar in the rear, 0 in the front.
        avatar->getStatus()->setData({ { "hp_max", 100 }, { "hp", static_cast<int>(hp) },
            { "specialty", specialty }, { "guard", rear ? 1 : 0 } });
        BattleEquipmentManager* equipment = BattleEquipmentManager::create();
        // weaponSkill goes to each weapon in the list and to no other item, so clothes never bring
        // a skill for the second skill action.
        for (const BattleEquipment::Data& data : items)
            equipment->addEquipment(BattleEquipment::create(data, data.equipKind == kWeapon ? weaponSkill : nullptr));
        avatar->setEquipment(equipment);
        // The name appears in the heading of the debug lines, where avatar 1 reads "avatar1".
        avatar->setAvatarName("avatar" + std::to_string(id));
        m_allies->addSubject(avatar);
        m_subjects.emplace_back(avatar);
        return avatar;
    }
    // Ids 4 and 9 are alive and 12 is down, which leaves two candidates for a random choice and
    // one that must be passed over. All three are of wood, so a fire weapon has the advantage.
    void enemies()
    {
        for (auto [id, hp] : { std::pair { 4u, 100u }, std::pair { 9u, 100u }, std::pair { 12u, 0u } }) {
            TestEnemy* enemy = TestEnemy::create(id, hp, kWood);
            m_enemies->addSubject(enemy);
            m_subjects.emplace_back(enemy);
        }
    }
    // The default argument is evaluated anew for each call, so each effect gets its own base. A
    // test passes its own base to attach a condition, as with AttrConditionalBase.
    void effect(BattleSubject* subject, OccEffectSource source, OccEffectKind kind, float param,
        std::unique_ptr<BattleOccurredEffectBase> base = std::make_unique<BattleOccurredEffectBase>())
    {
        base->init();
        base->setOccEffectSource(source);
        base->setOccEffectKind(kind);
        base->setEffectParamFloat(param);
        base->setCanOverlap(true);
        // The subject is given a plain pointer, so the base has to outlive its use there. Moving
        // the unique_ptr into m_bases afterwards does not move the object, but get() must come
        // first because base is empty once moved.
        subject->getOccurredEffect()->setAble(base.get(), 0);
        m_bases.push_back(std::move(base));
    }
    // The attacker of the scripts' usual attack.
    BattleAvatar* swordAttacker()
    {
        BattleAvatar* attacker = avatar(1, 100, false, kVanguard,
            { item(kWeapon, 1, 1000, 0, kFire, kSword, kVanguard, 1.2f), item(kWeapon, 2, 200, 0, kNone),
                item(kClothes, 1, 50, 300, kWater), item(kAccessory, 1, 30, 20, kNone, 0, 0, 1.1f) });
        effect(attacker, OccEffectSource::GuildEquipment, OccEffectKind::AtkUp, 1.05f);
        effect(attacker, OccEffectSource::GuardianSupport, OccEffectKind::AtkUp, 1.1f);
        effect(attacker, OccEffectSource::Ability, OccEffectKind::AtkUp, 1.2f);
        effect(attacker, OccEffectSource::Skill, OccEffectKind::AtkUp, 1.15f);
        effect(attacker, OccEffectSource::Skill, OccEffectKind::AttrDamageUp, 1.1f);
        effect(attacker, OccEffectSource::GuildSupport, OccEffectKind::AttrDamageUp, 1.04f);
        effect(attacker, OccEffectSource::SpecialEventBonus, OccEffectKind::AtkUp, 1.3f);
        return attacker;
    }

    engine::RefPtr<BattleSubjectManager> m_allies;
    engine::RefPtr<BattleSubjectManager> m_enemies;
    std::vector<engine::RefPtr<BattleSubject>> m_subjects;
    std::vector<std::unique_ptr<BattleOccurredEffectBase>> m_bases;
};

// Follows the usual attack through normal, critical, darkened and targetless calls. The order of
// the draws matters as much as the amounts, since clients that share a seed must stay in step.
TEST_F(BattleAvatarTest, UsualAttackDrawsInOrderAndMatchesTheGoldenVectors)
{
    BattleAvatar* attacker = swordAttacker();
    enemies();
    EXPECT_EQ(attacker->getAllAtk(), 1897u);

    struct Case {
        int seed;
        std::uint32_t target;
        // Bits of the correction flag as the cases show them: 0x80 on a lone hit, 0x02 added for a
        // critical, 0x01 added for a miss.
        std::uint8_t flags;
        std::uint32_t amount;
        int nextDraw; // proves that exactly the listed draws were made
    };
    const Case cases[] = {
        { 31337, 4, 0x80, 6098, 566616419 },
        { 424242, 9, 0x82, 8507, 1596313367 }, // critical
        { 271828, 9, 0x80, 6013, 572431408 },
    };
    MyRandomizer* random = attacker->getRandomizer();
    for (const Case& c : cases) {
        random->start(c.seed);
        BattleAffectManager* manager = attacker->getUsualAttackAffect(m_allies.get(), m_enemies.get(), true);
        // The extra get() has to come before end(), while the seeded sequence is still running.
        // One draw too many or too few in the attack gives a different number here, even if the
        // amount happens to match.
        EXPECT_EQ(random->get(), c.nextDraw) << c.seed;
        random->end();
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->getAffectAction(), SubjectAction::UsualAttack);
        EXPECT_EQ(attacker->getTargetEnemy(), c.target);
        ASSERT_EQ(manager->getNowAffect().size(), 1u);
        BattleAffect* hit = manager->getNowAffect()[0].get();
        EXPECT_EQ(hit->getTargetId(), c.target);
        EXPECT_EQ(hit->getCorrectionFlg(), c.flags) << c.seed;
        EXPECT_EQ(hit->getParam(), c.amount) << c.seed;
        EXPECT_EQ(hit->getEffectKind(), SubjectEffect::Damage);
        EXPECT_EQ(hit->getTargetKind(), SubjectTarget::Enemy);
        EXPECT_EQ(hit->getStagingEffect(), SubjectStagingEffect::NormalHit);
        EXPECT_EQ(hit->getAttrId(), kFire);
    }

    // Under darkness the miss draw comes second: a hit then makes all five
    // draws, a miss stops after two.
    effect(attacker, OccEffectSource::Ailment, OccEffectKind::Darkness, 0.5f);
    // Seed 31337 still picks target 4, but its amount moves from 6098 to 6108, because the miss
    // draw shifts each later draw by one place. Seed 424242, a critical before, now misses with an
    // amount of 0 and the flag 0x81.
    const Case dark[] = { { 31337, 4, 0x80, 6108, 1232972714 }, { 424242, 9, 0x81, 0, 832981676 } };
    for (const Case& c : dark) {
        random->start(c.seed);
        BattleAffectManager* manager = attacker->getUsualAttackAffect(m_allies.get(), m_enemies.get(), true);
        EXPECT_EQ(random->get(), c.nextDraw) << c.seed;
        random->end();
        ASSERT_EQ(manager->getNowAffect().size(), 1u);
        EXPECT_EQ(manager->getNowAffect()[0]->getCorrectionFlg(), c.flags) << c.seed;
        EXPECT_EQ(manager->getNowAffect()[0]->getParam(), c.amount) << c.seed;
    }

    // A target that is down gives an empty manager; without retargeting
    // nothing is drawn, with it the draw is made first.
    for (const bool retarget : { false, true }) {
        // The reference runs on the same seed and draws nothing before its get() below. Equal
        // numbers therefore mean that the attack drew nothing either.
        engine::RefPtr<MyRandomizer> reference = MyRandomizer::create();
        reference->start(99);
        reference->end();
        // With ids 4 and 9 added again at 0 hp, and 12 down from the start, the enemy side has
        // nobody left to choose.
        m_enemies->addSubject(TestEnemy::create(4, 0, kWood));
        m_enemies->addSubject(TestEnemy::create(9, 0, kWood));
        attacker->setTargetEnemy(9);
        random->start(99);
        BattleAffectManager* manager = attacker->getUsualAttackAffect(m_allies.get(), m_enemies.get(), retarget);
        const int next = random->get();
        random->end();
        EXPECT_EQ(manager->getAffectNum(), 0);
        EXPECT_EQ(next, reference->get()) << retarget; // no candidate left: no draw either way
    }
    // A missing enemy side gives an empty manager, not a null one, so callers can ask for the
    // number of affects without a check.
    EXPECT_EQ(attacker->getUsualAttackAffect(m_allies.get(), nullptr, true)->getAffectNum(), 0);
}

// A rate of 1.0 makes each attempt miss. Retargeting is off, so no target draw comes before the
// miss draw, and the attack and the heal leave the same next number. A miss keeps its amount of 0;
// the lower limit of 1 holds for hits that land.
TEST_F(BattleAvatarTest, AMissedHitIsFlaggedAndDrawsNothingMore)
{
    BattleAvatar* attacker = swordAttacker();
    enemies();
    effect(attacker, OccEffectSource::Ailment, OccEffectKind::Darkness, 1.0f);
    attacker->setTargetEnemy(9);
    for (const bool heal : { false, true }) {
        attacker->setTargetAlly(1);
        MyRandomizer* random = attacker->getRandomizer();
        random->start(5);
        BattleAffectManager* manager = heal ? attacker->getUsualHealAffect(m_allies.get(), m_enemies.get(), false)
                                            : attacker->getUsualAttackAffect(m_allies.get(), m_enemies.get(), false);
        EXPECT_EQ(random->get(), 1876881453) << heal; // the miss draw only
        random->end();
        ASSERT_EQ(manager->getNowAffect().size(), 1u);
        EXPECT_EQ(manager->getNowAffect()[0]->getCorrectionFlg(), 0x81);
        EXPECT_EQ(manager->getNowAffect()[0]->getParam(), 0u);
    }
}

// Brings the defence cut, the guard, the charge and a bow used from the front line together in one
// hit, then looks at which actions use up the charge.
TEST_F(BattleAvatarTest, RearWeaponFromTheFrontChargedOnAGuardingAvatar)
{
    BattleAvatar* archer = avatar(1, 100, false, kVanguard, { item(kWeapon, 1, 800, 0, kWood, kBow, kRearguard) });
    BattleAvatar* defender = avatar(2, 100, false, kHealer,
        { item(kWeapon, 1, 10, 0, kNone, kCane, kHealer), item(kClothes, 1, 0, 301, kWater) });
    effect(defender, OccEffectSource::Ability, OccEffectKind::DefUp, 1.1f);
    effect(defender, OccEffectSource::Skill, OccEffectKind::DefUp, 1.2f);
    effect(defender, OccEffectSource::SpecialEventBonus, OccEffectKind::DefUp, 1.5f);
    effect(defender, OccEffectSource::Ability, OccEffectKind::ReceiveDamageDown, 0.9f);
    EXPECT_EQ(defender->getUsualAction(), SubjectAction::UsualAttackSecond);
    // Half the effective defence, 293, comes off; never less than 1 is left.
    const std::pair<std::uint32_t, std::uint32_t> cuts[] = { { 1000, 707 }, { 294, 1 }, { 293, 1 }, { 0, 1 } };
    for (const auto& [damage, left] : cuts)
        EXPECT_EQ(defender->calculateReceiveDamageDefCut(damage, archer, -1), left) << damage;

    archer->setVanguardCharge(true);
    archer->setTargetEnemy(2);
    MyRandomizer* random = archer->getRandomizer();
    random->start(77);
    // The defender stands on the ally side of this fixture: attack it there.
    BattleAffectManager* manager = archer->getUsualAttackAffect(nullptr, m_allies.get(), false);
    EXPECT_EQ(random->get(), 1396674050); // no critical draw at a rate of 0
    random->end();
    ASSERT_EQ(manager->getNowAffect().size(), 1u);
    BattleAffect* hit = manager->getNowAffect()[0].get();
    // 0x9C is 0x80 with 0x10 for the spent charge, 0x08 for the guard, and 0x04, which the sword
    // attacks from the front do not show.
    EXPECT_EQ(hit->getCorrectionFlg(), 0x9C);
    EXPECT_EQ(hit->getParam(), 221u);
    EXPECT_EQ(hit->getStagingEffect(), SubjectStagingEffect::ArrowHit);
    EXPECT_FALSE(archer->isVanguardCharge());

    // Only usual attacks and skills spend the charge.
    archer->setVanguardCharge(true);
    // flags is passed by reference and not cleared between the two calls below, so the guard bit
    // of the first is still set after the second. The last check looks at 0x10 alone for this
    // reason.
    std::uint8_t flags = 0;
    archer->calculateGivenDamage(defender, SubjectAction::Summon, flags, -1, 0, false, false);
    EXPECT_TRUE(archer->isVanguardCharge());
    EXPECT_EQ(flags & 0x1C, 0x08); // the guard only
    archer->calculateGivenDamage(defender, SubjectAction::SecondSkill, flags, -1, 0, false, false);
    EXPECT_FALSE(archer->isVanguardCharge());
    EXPECT_EQ(flags & 0x10, 0x10);
}

// Line and weapon specialty together choose the usual action, and the numbers beside the cases
// name it. Actions 3 and 4 guard, while 1, 2 and 5 do not. The avatar's own specialty is 0
// throughout, so the weapon's specialty decides.
TEST_F(BattleAvatarTest, GuardFactorFollowsTheUsualActionOfSpecialtyAndLine)
{
    struct Case {
        bool rear;
        bool weapon;
        std::uint8_t specialty;
        bool guards;
    };
    const Case cases[] = {
        { false, true, kHealer, true }, // 4
        { false, true, kVanguard, false }, // 1
        { true, true, kRearguard, false }, // 1
        { true, true, kHealer, false }, // 2
        { true, true, kVanguard, false }, // 5
        { true, true, 0, true }, // 3
        { false, false, 0, true }, // 3 without a weapon
    };
    BattleAvatar* attacker = avatar(9, 100, false, 0, {});
    std::uint32_t id = 10;
    for (const Case& c : cases) {
        std::vector<BattleEquipment::Data> items;
        if (c.weapon)
            items.push_back(item(kWeapon, 1, 1, 0, kNone, kSword, c.specialty));
        // Each defender takes a new id, so none of them stands in for an earlier one in the
        // manager.
        BattleAvatar* defender = avatar(id++, 100, c.rear, 0, items);
        std::uint8_t flags = 0x80;
        // Half of 1001 is 500.5, which is cut to 500. The bits already in flags must survive:
        // guarding adds 0x08 to the 0x80 and gives 0x88.
        EXPECT_EQ(defender->calculateReceiveDamage(1001, attacker, SubjectAction::UsualAttack, flags, -1),
            c.guards ? 500u : 1001u);
        EXPECT_EQ(flags, c.guards ? 0x88 : 0x80);
    }
}

// The healer has full hp, so the choice lies between allies 2 at 50 and 3 at 80, and the two seeds
// pick one each.
TEST_F(BattleAvatarTest, UsualHealPrefersTheInjuredAndMatchesTheGoldenVectors)
{
    BattleAvatar* healer = avatar(1, 100, true, kHealer,
        { item(kWeapon, 1, 900, 0, kShine, kCane, kHealer), item(kClothes, 1, 0, 0, kShine) });
    avatar(2, 50, false, 0, { item(kClothes, 1, 0, 0, kShine) });
    avatar(3, 80, false, 0, { item(kClothes, 1, 0, 0, kShine) });
    EXPECT_EQ(healer->getUsualAction(), SubjectAction::UsualHeal);

    struct Case {
        int seed;
        std::uint32_t target;
        std::uint8_t flags;
        std::uint32_t amount;
        int nextDraw;
    };
    // Seed 31337 leaves the same next number, 566616419, as in the usual attack without darkness,
    // so a heal uses up as many draws as such an attack.
    const Case cases[] = { { 31337, 2, 0x80, 113, 566616419 }, { 100003, 3, 0x82, 136, 861164499 } };
    MyRandomizer* random = healer->getRandomizer();
    for (const Case& c : cases) {
        random->start(c.seed);
        BattleAffectManager* manager = healer->getUsualHealAffect(m_allies.get(), m_enemies.get(), true);
        EXPECT_EQ(random->get(), c.nextDraw) << c.seed;
        random->end();
        EXPECT_EQ(manager->getAffectAction(), SubjectAction::UsualHeal);
        EXPECT_EQ(healer->getTargetAlly(), c.target);
        ASSERT_EQ(manager->getNowAffect().size(), 1u);
        BattleAffect* hit = manager->getNowAffect()[0].get();
        EXPECT_EQ(hit->getCorrectionFlg(), c.flags) << c.seed;
        EXPECT_EQ(hit->getParam(), c.amount) << c.seed;
        EXPECT_EQ(hit->getEffectKind(), SubjectEffect::Heal);
        EXPECT_EQ(hit->getTargetKind(), SubjectTarget::Ally);
        EXPECT_EQ(hit->getStagingEffect(), SubjectStagingEffect::Recover);
    }

    // Nobody injured: the choice falls back to every living ally, one draw.
    m_allies->getSubject(2)->getStatus()->changeHp(100);
    m_allies->getSubject(3)->getStatus()->changeHp(100);
    random->start(66);
    // With nobody injured the healer counts as a candidate too, and seed 66 picks the healer
    // itself.
    EXPECT_EQ(healer->getTargetAllyUsualHeal(m_allies.get()), 1u);
    random->end();
}

// Covers amounts that start at 0 or fall below it, and a null target. A real target receives at
// least 1, whereas a null target gives 0, because there is nobody to apply the lower limit to.
TEST_F(BattleAvatarTest, AmountsDrivenToZeroEndAsOne)
{
    VariantMap setting = parse(kSetting);
    setting["character"] = VariantMap { { "damage_rand", 0 } };
    BattleSetting::getInstance()->setData(setting);
    BattleAvatar* bare = avatar(1, 100, false, 0, {});
    enemies();
    bare->setTargetEnemy(4);
    bare->setTargetAlly(1);
    // Several seeds show that the result of 1 does not hang on one lucky draw: a spread or
    // critical factor applied to 0 still gives 0 before the limit.
    for (int seed : { 1, 2, 3 }) {
        bare->getRandomizer()->start(seed);
        EXPECT_EQ(bare->getUsualAttackAffect(m_allies.get(), m_enemies.get(), false)->getNowAffect()[0]->getParam(), 1u);
        EXPECT_EQ(bare->getUsualHealAffect(m_allies.get(), m_enemies.get(), false)->getNowAffect()[0]->getParam(), 1u);
        bare->getRandomizer()->end();
    }
    // Two attack debuffs drive the amount below 0 before it passes to the
    // target: 1000 x 0.5 + (1000 x 0.4 - 1000) = -100, which must arrive as
    // 0, not wrapped round to a huge hit.
    BattleAvatar* weakened = avatar(2, 100, false, 0, { item(kWeapon, 1, 1000, 0, kNone, kSword) });
    effect(weakened, OccEffectSource::Ability, OccEffectKind::AtkDown, 0.5f);
    effect(weakened, OccEffectSource::Skill, OccEffectKind::AtkDown, 0.4f);
    std::uint8_t flags = 0;
    weakened->getRandomizer()->start(1);
    EXPECT_EQ(weakened->calculateGivenDamage(m_enemies->getSubject(4), SubjectAction::UsualAttack, flags, -1, 0, false, true), 1u);
    EXPECT_EQ(weakened->calculateGivenHeal(m_allies->getSubject(1), SubjectAction::UsualHeal, flags, -1), 1u);
    weakened->getRandomizer()->end();
    EXPECT_EQ(bare->calculateGivenDamage(nullptr, SubjectAction::UsualAttack, flags, -1, 0, false, true), 0u);
    EXPECT_EQ(bare->calculateGivenHeal(nullptr, SubjectAction::UsualHeal, flags, -1), 0u);
}

TEST_F(BattleAvatarTest, HostileSettingsHoldAmountsAtTheirEndsInsteadOfWrapping)
{
    // A server factor that drives an amount past the 32-bit range or below
    // 0 must give the largest hit or the least one on every client, not
    // whatever an undefined conversion makes of it.
    const std::uint32_t kMax = 4294967295u;
    struct Case {
        const char* key;
        double value;
        std::uint32_t amount;
    };
    const Case cases[] = {
        // Fire on wood: x (value + 1), held at the largest amount when it
        // passes to the defender, whose guard then halves it to 2^31.
        { "dam_atk_attr", 1e30, 2147483648u },
        { "dam_atk_attr", -1e30, 1 },
        { "dam_guard", -2.0, 1 },
        { "dam_guard", 1e30, kMax },
    };
    for (const Case& c : cases) {
        VariantMap setting = parse(kSetting);
        VariantMap avatarSetting = setting["avatar"].getMap();
        avatarSetting[c.key] = c.value;
        // avatarSetting is a copy, so the changed map has to be put back into the setting. The
        // "character" entry is replaced as a whole to switch off the spread.
        setting["avatar"] = avatarSetting;
        setting["character"] = VariantMap { { "damage_rand", 0 } };
        BattleSetting::getInstance()->setData(setting);
        // Both avatars are built after setData, once per case, so nothing worked out from the
        // settings of the case before can carry over.
        BattleAvatar* attacker = avatar(1, 100, false, 0, { item(kWeapon, 1, 1000, 0, kFire, kCane, kHealer) });
        // Guarding: a heal weapon in the front line; clothes of wood.
        BattleAvatar* defender = avatar(2, 100, false, 0,
            { item(kWeapon, 1, 1, 0, kNone, kCane, kHealer), item(kClothes, 1, 0, 0, kWood) });
        std::uint8_t flags = 0;
        attacker->getRandomizer()->start(1);
        EXPECT_EQ(attacker->calculateGivenDamage(defender, SubjectAction::FirstSkill, flags, -1, 0, false, false),
            c.amount) << c.key << " " << c.value;
        attacker->getRandomizer()->end();
    }
}

// The attribute argument has two uses. It feeds the conditions of the effects, where -1 matches
// none, and it is compared with the target's attribute, where -1 falls back to the weapon's own.
TEST_F(BattleAvatarTest, ANegativeAttributeComparesTheWeaponButMatchesNoCondition)
{
    VariantMap setting = parse(kSetting);
    setting["character"] = VariantMap { { "damage_rand", 0 } };
    BattleSetting::getInstance()->setData(setting);
    BattleAvatar* attacker = avatar(1, 100, false, 0, { item(kWeapon, 1, 1000, 0, kFire, kCane, kHealer) });
    effect(attacker, OccEffectSource::Ability, OccEffectKind::AtkUp, 2.0f, std::make_unique<AttrConditionalBase>(kFire));
    // This enemy joins no manager, so the RefPtr is what holds it through the loop.
    engine::RefPtr<TestEnemy> target = TestEnemy::create(4, 100, kWood);
    // Worked by hand, no spread, the heal specialty's factor 1.0 on a dog
    // enemy: 1000 x (2 when the condition is fire) x 1.3 for fire on wood;
    // 1.3f x 1000 and x 2000 round to 1300 and 2600 exactly.
    const std::pair<std::int8_t, std::uint32_t> cases[] = { { -1, 1300 }, { kFire, 2600 }, { kNone, 1000 } };
    for (const auto& [attr, amount] : cases) {
        std::uint8_t flags = 0;
        attacker->getRandomizer()->start(1);
        EXPECT_EQ(attacker->calculateGivenDamage(target.get(), SubjectAction::FirstSkill, flags, attr, 0, false, false),
            amount) << int(attr);
        attacker->getRandomizer()->end();
    }
}

TEST_F(BattleAvatarTest, SingleTargetSummonHitsSixTimesWithOneSpreadEach)
{
    BattleAvatar* summoner = avatar(1, 100, false, 0, {});
    enemies();
    summoner->setTargetEnemy(4);
    struct Case {
        std::uint32_t total; // the guardian's amount for target 4
        std::vector<std::uint32_t> amounts;
    };
    // total / 6 in integers; 5 gives hits of 0, stored as 1.
    const Case cases[] = { { 600, { 114, 104, 107, 92, 113, 111 } }, { 5, { 1, 1, 1, 1, 1, 1 } } };
    for (const Case& c : cases) {
        // The guardian adds the target's id to its amount, so the 4 is taken off beforehand to
        // arrive at the wanted total.
        summoner->setGuardian(TestGuardian::create(kHuman, c.total - 4));
        summoner->getRandomizer()->start(9);
        BattleAffectManager* manager = summoner->getSummonAffect(m_allies.get(), m_enemies.get(), true);
        // The same next number is expected for both totals, so the six spread draws are made even
        // when the hits are 0. Skipping them for empty hits would put the sequence out of step.
        EXPECT_EQ(summoner->getRandomizer()->get(), 70459012);
        summoner->getRandomizer()->end();
        EXPECT_EQ(manager->getAffectAction(), SubjectAction::Summon);
        ASSERT_EQ(manager->getAffectNum(), 6);
        // The hits lie in separate groups, and getNowAffect shows just the current one. The cursor
        // must go to the start first and move on once for each hit.
        manager->setBeginAffect();
        for (int hit = 0; hit < 6; ++hit, manager->setNextAffect()) {
            ASSERT_EQ(manager->getNowAffect().size(), 1u);
            BattleAffect* affect = manager->getNowAffect()[0].get();
            EXPECT_EQ(affect->getParam(), c.amounts[hit]) << c.total << " " << hit;
            // 0x20 marks each hit of the summon, and the 0x80 joins it on the sixth alone, as the
            // sign of the last hit.
            EXPECT_EQ(affect->getCorrectionFlg(), hit < 5 ? 0x20 : 0xA0);
            EXPECT_EQ(affect->getStagingEffect(), SubjectStagingEffect::SummonSingleHit);
            EXPECT_EQ(affect->getAttrId(), kWater);
            EXPECT_EQ(affect->getTargetId(), 4u);
        }
    }

    // A target that fell before the summon resolved: no hits, no draws.
    summoner->setTargetEnemy(12);
    engine::RefPtr<MyRandomizer> reference = MyRandomizer::create();
    reference->start(9);
    reference->end();
    summoner->getRandomizer()->start(9);
    EXPECT_EQ(summoner->getSummonAffect(m_allies.get(), m_enemies.get(), true)->getAffectNum(), 0);
    EXPECT_EQ(summoner->getRandomizer()->get(), reference->get());
    summoner->getRandomizer()->end();
}

// Unlike the six hits on one target, an area summon puts its hits into a single group, so the
// number of affects is 1 however many subjects it reaches, and each hit carries 0xA0.
TEST_F(BattleAvatarTest, AreaSummonsReachEveryLivingSubjectOfTheirSide)
{
    BattleAvatar* summoner = avatar(1, 100, false, 0, {});
    avatar(2, 0, false, 0, {});
    avatar(3, 40, false, 0, {});
    enemies();
    struct Case {
        std::uint8_t tribe;
        std::vector<std::uint32_t> ids;
        std::vector<std::uint32_t> amounts;
        SubjectEffect effect;
        SubjectFocus focus;
        SubjectStagingEffect staging;
    };
    const Case cases[] = {
        { kDog, { 4, 9 }, { 104, 109 }, SubjectEffect::Damage, SubjectFocus::Hp, SubjectStagingEffect::None },
        { kBird, { 1, 3 }, { 201, 203 }, SubjectEffect::Heal, SubjectFocus::Hp, SubjectStagingEffect::Recover },
        { kFloat, { 1, 3 }, { 301, 303 }, SubjectEffect::Heal, SubjectFocus::Sp, SubjectStagingEffect::Recover },
        { 99, {}, {}, SubjectEffect::Damage, SubjectFocus::Hp, SubjectStagingEffect::None },
    };
    for (const Case& c : cases) {
        summoner->setGuardian(TestGuardian::create(c.tribe, 100));
        BattleAffectManager* manager = summoner->getSummonAffect(m_allies.get(), m_enemies.get(), false);
        // Copying the group also works for the empty manager, where its size must be 0.
        const BattleAffectManager::Group hits = manager->getNowAffect();
        EXPECT_EQ(manager->getAffectNum(), c.ids.empty() ? 0 : 1) << int(c.tribe);
        ASSERT_EQ(hits.size(), c.ids.size()) << int(c.tribe);
        for (std::size_t i = 0; i < c.ids.size(); ++i) {
            BattleAffect* hit = hits.at(static_cast<std::uint8_t>(i)).get();
            EXPECT_EQ(hit->getTargetId(), c.ids[i]);
            EXPECT_EQ(hit->getParam(), c.amounts[i]);
            EXPECT_EQ(hit->getEffectKind(), c.effect);
            EXPECT_EQ(hit->getFocusKind(), c.focus);
            EXPECT_EQ(hit->getStagingEffect(), c.staging);
            EXPECT_EQ(hit->getCorrectionFlg(), 0xA0);
        }
    }
    // Without a guardian the summon still returns a manager, just an empty one.
    summoner->setGuardian(nullptr);
    EXPECT_EQ(summoner->getSummonAffect(m_allies.get(), m_enemies.get(), false)->getAffectNum(), 0);
}

TEST_F(BattleAvatarTest, SkillsRetargetTheAllyThenTheEnemyAndTakeTheSkillsHits)
{
    // The RefPtr keeps the skill alive for the fixture's lifetime of use here, since create()
    // leaves it to the autorelease pool and its records are read after the action.
    engine::RefPtr<RecordingSkill> skill = RecordingSkill::create();
    BattleAvatar* user = avatar(1, 100, false, 0, { item(kWeapon, 1, 1, 0, kFire, kSword) }, skill.get());
    avatar(2, 100, false, 0, {});
    avatar(3, 100, false, 0, {});
    enemies();
    // A missing skill gives a null manager, not an empty one as the attacks and summons do, so
    // callers of the skill actions have to check the pointer.
    EXPECT_EQ(user->getSecondSkillAffect(m_allies.get(), m_enemies.get(), true), nullptr); // clothes: no skill

    user->getRandomizer()->start(55);
    BattleAffectManager* manager = user->getFirstSkillAffect(m_allies.get(), m_enemies.get(), true);
    // One sequence serves both choices, the ally first and the enemy second. Choosing them the
    // other way round would give other targets from the same seed.
    EXPECT_EQ(user->getRandomizer()->get(), 1167895762);
    user->getRandomizer()->end();
    EXPECT_EQ(user->getTargetAlly(), 1u);
    EXPECT_EQ(user->getTargetEnemy(), 9u);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->getAffectAction(), SubjectAction::FirstSkill);
    EXPECT_EQ(skill->m_actor, user);
    EXPECT_EQ(skill->m_action, SubjectAction::FirstSkill);
}

TEST_F(BattleAvatarTest, DebugAccountsSeeEveryStepAlikeOnEveryClient)
{
    const BattleDebugLines debug;
    enemies();

    // Two clients' copies of one attacker resolve the same action.
    std::vector<std::vector<std::string>> runs;
    for (int client = 0; client < 2; ++client) {
        // Each client gets an ally side of its own, so both attackers can have id 1 and the same
        // name in the heading. The enemies are shared, since working out an attack leaves their hp
        // alone.
        m_allies = BattleSubjectManager::create();
        BattleAvatar* attacker = swordAttacker();
        runs.push_back(debug.of([&] {
            // Seed 424242 is the critical case of the usual attack, so the line for the critical
            // step appears as well.
            attacker->getRandomizer()->start(424242);
            attacker->getUsualAttackAffect(m_allies.get(), m_enemies.get(), true);
            attacker->getRandomizer()->end();
        }));
    }
    EXPECT_EQ(runs[0], runs[1]);
    // The steps of seed 424242 as battle_avatar_vectors.py computes them.
    const std::vector<std::string> expected {
        ">>--- avatar1 ダメージ計算 ---<<",
        "基本 : 1897.000000",
        "アビリティ込み : 2276.400146",
        "強化スキル込み : 2750.650146",
        "ギルド支援込み : 2860.676025",
        "イベント特効補正 : 3718.878662",
        "防御側のダメージカットスキル反映 : 3718.000000",
        "武器種補正後 : 4461.600098",
        "属性(弱点)補正後 : 5800.080078",
        "防御側のスキル補正後 : 5800.000000",
    };
    // The four lines after the list are the spread, the critical, the final amount and a closing
    // blank. This has to be an ASSERT, because the checks below index that far into the vector.
    ASSERT_GE(runs[0].size(), expected.size() + 4);
    EXPECT_EQ(std::vector<std::string>(runs[0].begin(), runs[0].begin() + expected.size()), expected);
    // For the spread and critical lines only the label is compared, not the digits. Their combined
    // result is still fixed by the final line: 5800 x 1.5 is 8700, and the spread of this seed
    // brings it to 8507.
    EXPECT_EQ(runs[0][expected.size()].rfind("ランダム値付与 : ", 0), 0u);
    EXPECT_EQ(runs[0][expected.size() + 1].rfind("クリティカル補正後 : ", 0), 0u);
    EXPECT_EQ(runs[0][expected.size() + 2], "最終ダメージ : 8507.000000");
    EXPECT_EQ(runs[0][expected.size() + 3], " ");
}

} // namespace
