/*
 * Checks how a set of equipment turns into attack, defence, critical rate and usual action, and
 * how it is read from downloaded records. The tests fill the define and setting singletons first,
 * since kinds and factors are looked up there by name, and then add items by hand or build a
 * manager from nested maps. The item in slot 1 of each kind is the main one, and much of the
 * behaviour depends on it.
 */
#include "battle/engine/BattleEquipment.h"
#include "battle/engine/BattleEquipmentManager.h"
#include "battle/engine/BattleSetting.h"

#include "core/Variant.h"
#include "battle/engine/BattleAbility.h"
#include "battle/engine/BattleSkill.h"
#include "data/Define.h"
#include "data/DefineBattle.h"

#include "engine/AutoreleasePool.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

namespace {

// These ids have a meaning only because SetUp registers them under their DEF_ names; the code
// under test has to look them up there.
constexpr std::uint8_t kWeapon = 61, kClothes = 62, kAccessory = 63;
constexpr std::uint8_t kSword = 1, kVanguard = 31, kRearguard = 32;

class BattleEquipmentManagerTest : public ::testing::Test {
protected:
    // The singletons are dropped before they are filled, so values left by another test cannot
    // leak in. The manager is created last, when the defines and settings are in place.
    void SetUp() override
    {
        DefineUtil::delInstance();
        BattleSetting::delInstance();
        DefineUtil::getInstance()->setDefineContents({ { "DEF_EQUIPMENT_WEAPON", kWeapon },
            { "DEF_EQUIPMENT_CLOTHES", kClothes }, { "DEF_EQUIPMENT_ACCESSORY", kAccessory },
            { "DEF_WEAPON_KIND_SWORD", kSword }, { "DEF_SPECIALTY_VANGUARD", kVanguard },
            { "DEF_SPECIALTY_REARGUARD", kRearguard }, { "DEF_SPECIALTY_HEAL", 33 } });
        BattleSetting::getInstance()->setData(
            { { "avatar", VariantMap { { "dam_specialty", 1.5 }, { "crit_sword", 250 } } } });
        m_manager = BattleEquipmentManager::create();
    }
    // The manager is released before the pool is cleared and the singletons go, so no item
    // outlives the tables it was built with. DefineBattleUtil is dropped too, because the download
    // test fills it.
    void TearDown() override
    {
        m_manager = nullptr;
        engine::AutoreleasePool::getInstance()->clear();
        BattleSetting::delInstance();
        DefineUtil::delInstance();
        DefineBattleUtil::delInstance();
    }
    // Builds a sword-kind item and returns whether the manager accepted it, which lets the tests
    // check refusals directly.
    bool add(std::uint8_t equipKind, std::uint8_t slot, std::uint32_t atk, std::uint32_t def, float intimacy = 1.0f,
        std::uint8_t specialty = kVanguard)
    {
        BattleEquipment::Data data;
        data.equipKind = equipKind;
        data.kind = kSword;
        data.slotId = slot;
        data.atk = atk;
        data.def = def;
        data.specialty = specialty;
        data.intimacyCorrection = intimacy;
        return m_manager->addEquipment(BattleEquipment::create(data));
    }

    engine::RefPtr<BattleEquipmentManager> m_manager;
};

TEST_F(BattleEquipmentManagerTest, TheSpecialtyFactorScalesOnlyTheMainWeaponsIntimacyPart)
{
    ASSERT_TRUE(add(kWeapon, 1, 100, 10, 1.2f));
    ASSERT_TRUE(add(kWeapon, 2, 50, 0, 3.0f)); // counted without its own correction
    // Worked by hand: total 150; matching: b = 225, 150 + 225 x 1.2 - 225 =
    // 195; otherwise b = 150, 150 + 180 - 150 = 180 (both exact in float).
    EXPECT_EQ(m_manager->getAllAtk(kVanguard), 195u);
    EXPECT_EQ(m_manager->getAllAtk(kRearguard), 180u);
    ASSERT_TRUE(add(kClothes, 1, 7, 20, 1.5f));
    ASSERT_TRUE(add(kAccessory, 1, 3, 5, -1.0f)); // a negative correction counts as 1
    // The clothes give 7 x 1.5 = 10.5, truncated to 10, and the accessory 3 x 1 = 3.
    EXPECT_EQ(m_manager->getAllAtk(kRearguard), 180u + 10u + 3u);
    // Defence: 10 x 1.2 = 12 (truncated) + 0 x 3 + 20 x 1.5 + 5.
    EXPECT_EQ(m_manager->getAllDef(), 12u + 30u + 5u);
    // The rate comes from the crit_sword setting, chosen by the main weapon's kind.
    EXPECT_EQ(m_manager->getCriticalRate(), 250);
}

TEST_F(BattleEquipmentManagerTest, KeepsEachSlotOnceAndOnlyTheThreeKinds)
{
    EXPECT_TRUE(add(kWeapon, 1, 100, 0));
    EXPECT_FALSE(add(kWeapon, 1, 999, 0)); // slot taken: the first stays main
    EXPECT_FALSE(add(99, 1, 999, 0));
    // A null item is refused with false, just like a taken slot or an unknown kind.
    EXPECT_FALSE(m_manager->addEquipment(nullptr));
    EXPECT_EQ(m_manager->getMainWeapon()->getAtk(), 100u);
    EXPECT_EQ(m_manager->getMainClothes(), nullptr);
    EXPECT_EQ(m_manager->getTotalAtk(kWeapon), 100u);
    EXPECT_EQ(m_manager->getTotalAtk(kClothes), 0u);
}

TEST_F(BattleEquipmentManagerTest, WithoutAMainWeaponTheAvatarOnlyGuards)
{
    EXPECT_TRUE(add(kWeapon, 2, 100, 0)); // not the main slot
    EXPECT_EQ(m_manager->getMainWeapon(), nullptr);
    EXPECT_EQ(m_manager->getAction(false), SubjectAction::GuardOnly);
    EXPECT_EQ(m_manager->getAction(true), SubjectAction::GuardOnly);
    // The weapon in slot 2 is a sword as well, yet the critical rate stays 0 because only slot 1
    // counts for it.
    EXPECT_EQ(m_manager->getCriticalRate(), 0);
}

TEST_F(BattleEquipmentManagerTest, ReadsTheOwnedItemsOfEachKindFromTheDownload)
{
    DefineBattleUtil::getInstance()->setDefineContents(VariantMap { { "DEF_BATTLE_SKILL_EFFECT_BIT", 4 } });
    const auto record = [](std::uint8_t equipKind, std::uint8_t slot, std::uint32_t uid, int atk) {
        return VariantMap { { "equip_kind", equipKind }, { "kind", 4 }, { "slot_id", slot }, { "u_id", uid },
            { "atk", atk }, { "def", 5 }, { "atk_cool_time", 90 }, { "intimacy_lv", 2 },
            { "intimacy_correction", -1 }, { "specialty", kVanguard },
            { "skill_data", VariantMap { { "skill_id", 8 }, { "sp", 30 }, { "cool_time", 600 } } },
            { "ability_data", VariantMap { { "ability_id", 3 } } } };
    };
    // Broken input is mixed in on purpose: a kind that is no number, a record that is plain text,
    // an entry under a key that is no number, and a whole kind given as text. Each must be skipped
    // without losing the good items beside it.
    const VariantMap equipment {
        { std::to_string(kWeapon),
            VariantMap { { "a", record(kWeapon, 1, 11, 100) }, { "b", record(kWeapon, 1, 12, 70) },
                { "c", record(kWeapon, 2, 0, 40) }, { "d", record(kClothes, 3, 13, 40) },
                { "e", VariantMap { { "equip_kind", "x" } } }, { "f", "not a record" } } },
        { std::to_string(kClothes), VariantMap { { "a", record(kClothes, 1, 14, 20) } } },
        { "bad", VariantMap { { "a", record(kAccessory, 1, 15, 20) } } },
        { std::to_string(kAccessory), "nothing" },
    };
    engine::RefPtr<BattleEquipmentManager> manager = BattleEquipmentManager::create(equipment);
    ASSERT_NE(manager, nullptr);
    // The first item met in slot 1 is the main weapon; one not owned, of
    // another kind than its entry, or in a taken slot is left out.
    ASSERT_EQ(manager->getWeapon().size(), 1u);
    BattleEquipment* weapon = manager->getMainWeapon();
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->getUId(), 11u);
    EXPECT_EQ(weapon->getBaseAtk(), 100u);
    EXPECT_EQ(weapon->getAtkCooltime(), 90);
    // The record's correction of -1 is stored as 1, so it leaves the item's values unchanged.
    EXPECT_FLOAT_EQ(weapon->getIntimacyCorrection(), 1.0f);
    ASSERT_NE(weapon->getSkill(), nullptr);
    EXPECT_EQ(weapon->getSkill()->getWeaponKind(), 4); // a weapon's skill knows its weapon
    EXPECT_EQ(weapon->getSkill()->getCooltime(), 600u);
    ASSERT_NE(weapon->getAbility(), nullptr);
    EXPECT_EQ(manager->getClothes().size(), 1u);
    // The clothes record also has kind 4, but only a weapon passes its kind on to its skill.
    EXPECT_EQ(manager->getMainClothes()->getSkill()->getWeaponKind(), 0);
    EXPECT_TRUE(manager->getAccessoty().empty());
    EXPECT_TRUE(manager->isIntimacy());

    // The factor reaches the skills of all equipped kinds: 30 x 0.5 = 15 for the weapon and the
    // clothes alike.
    manager->setSkillUseSpEffect(0.5f);
    EXPECT_EQ(weapon->getSkill()->getSp(), 15u);
    EXPECT_EQ(manager->getMainClothes()->getSkill()->getSp(), 15u);

    // A record without a skill or an ability keeps neither.
    engine::RefPtr<BattleEquipment> plain = BattleEquipment::create(VariantMap { { "equip_kind", kWeapon },
        { "u_id", 1 }, { "skill_data", VariantMap { { "skill_id", 0 } } }, { "intimacy_correction", 0.8 } });
    // A skill id of 0 counts as no skill even though the skill_data entry exists.
    EXPECT_EQ(plain->getSkill(), nullptr);
    EXPECT_EQ(plain->getAbility(), nullptr);
    // A correction below 1 is kept as it is; only negative ones are replaced.
    EXPECT_FLOAT_EQ(plain->getIntimacyCorrection(), 0.8f);
    EXPECT_FALSE(BattleEquipmentManager::create(VariantMap {})->isIntimacy());
}

} // namespace
