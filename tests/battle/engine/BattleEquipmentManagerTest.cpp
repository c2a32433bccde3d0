#include "battle/engine/BattleEquipment.h"
#include "battle/engine/BattleEquipmentManager.h"
#include "battle/engine/BattleSetting.h"

#include "core/Variant.h"
#include "data/Define.h"

#include "engine/AutoreleasePool.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint8_t kWeapon = 61, kClothes = 62, kAccessory = 63;
constexpr std::uint8_t kSword = 1, kVanguard = 31, kRearguard = 32;

class BattleEquipmentManagerTest : public ::testing::Test {
protected:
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
    void TearDown() override
    {
        m_manager = nullptr;
        engine::AutoreleasePool::getInstance()->clear();
        BattleSetting::delInstance();
        DefineUtil::delInstance();
    }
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
    EXPECT_EQ(m_manager->getAllAtk(kRearguard), 180u + 10u + 3u);
    // Defence: 10 x 1.2 = 12 (truncated) + 0 x 3 + 20 x 1.5 + 5.
    EXPECT_EQ(m_manager->getAllDef(), 12u + 30u + 5u);
    EXPECT_EQ(m_manager->getCriticalRate(), 250);
}

TEST_F(BattleEquipmentManagerTest, KeepsEachSlotOnceAndOnlyTheThreeKinds)
{
    EXPECT_TRUE(add(kWeapon, 1, 100, 0));
    EXPECT_FALSE(add(kWeapon, 1, 999, 0)); // slot taken: the first stays main
    EXPECT_FALSE(add(99, 1, 999, 0));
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
    EXPECT_EQ(m_manager->getCriticalRate(), 0);
}

} // namespace
