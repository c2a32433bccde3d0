/*
 * Checks how guild records from the server's data become battle effects and what those effects
 * change. Support effects act on the damage of one weapon attribute; equipment effects correct
 * attack, HP and the starting SP and energy. A created effect does nothing by itself: it is added
 * to an avatar's effect manager with addLatencyBase, enabled by setAbleTimingInit, and only then
 * seen through the manager's getters. The last test feeds both kinds of effect malformed records.
 */
#include "battle/engine/BattleGuildEquipment.h"
#include "battle/engine/BattleGuildSupport.h"

#include "BattleTestSubject.h"

#include "battle/engine/BattleOccurredPool.h"
#include "battle/engine/BattleRootEmitter.h"

#include "data/Define.h"
#include "data/DefineBattle.h"

#include "engine/AutoreleasePool.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

namespace {

class BattleGuildSupportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Support ids 1 to 5 line up with the attribute ids 1 to 5, so effect 2 acts on attribute
        // 2. Equipment ids reuse the numbers 1 to 4 with other meanings; the class that reads the
        // record decides which list applies.
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_ATTR_FIRE", 1 }, { "DEF_ATTR_WATER", 2 },
            { "DEF_ATTR_WOOD", 3 }, { "DEF_ATTR_SHINE", 4 }, { "DEF_ATTR_DARK", 5 } });
        DefineBattleUtil::getInstance()->setDefineContents(VariantMap {
            { "DEF_BATTLE_GUILD_SUPPORT_ATTR_FIRE_ATK_UP", 1 }, { "DEF_BATTLE_GUILD_SUPPORT_ATTR_WATER_ATK_UP", 2 },
            { "DEF_BATTLE_GUILD_SUPPORT_ATTR_WOOD_ATK_UP", 3 }, { "DEF_BATTLE_GUILD_SUPPORT_ATTR_SHINE_ATK_UP", 4 },
            { "DEF_BATTLE_GUILD_SUPPORT_ATTR_DARK_ATK_UP", 5 }, { "DEF_BATTLE_GUILD_SUPPORT_MONEY_UP", 6 },
            { "DEF_BATTLE_GUILD_EQUIPMENT_ATK_UP", 1 }, { "DEF_BATTLE_GUILD_EQUIPMENT_HP_UP", 2 },
            { "DEF_BATTLE_GUILD_EQUIPMENT_SP_UP", 3 }, { "DEF_BATTLE_GUILD_EQUIPMENT_ENERGY_UP", 4 } });
    }
    void TearDown() override
    {
        // The pool is emptied first, so that pooled objects are released while the singletons
        // still exist.
        engine::AutoreleasePool::getInstance()->clear();
        BattleOccurredPool::delInstance();
        BattleRootEmitter::delInstance();
        DefineBattleUtil::delInstance();
        DefineUtil::delInstance();
    }
};

TEST_F(BattleGuildSupportTest, SupportsRaiseTheAttackOfOneWeaponAttribute)
{
    EXPECT_EQ(BattleGuildSupport::create(VariantMap { { "a", VariantMap { { "effect_id", 6 }, { "param", 100 } } } }),
        nullptr); // money up does nothing in battle
    // Of the four entries only the first becomes an effect: money up, a value that is not a record
    // and effect id 0 are each skipped without spoiling the rest.
    engine::RefPtr<BattleGuildSupport> support = BattleGuildSupport::create(VariantMap {
        { "1", VariantMap { { "effect_id", 2 }, { "param", 150.7 } } },
        { "2", VariantMap { { "effect_id", 6 }, { "param", 100 } } },
        { "3", std::string("not a record") },
        { "4", VariantMap { { "effect_id", 0 }, { "param", 100 } } } });
    ASSERT_NE(support, nullptr);
    ASSERT_EQ(support->getEffect().size(), 1u);
    BattleGuildSupportEffect* water = support->getEffect()[0].get();
    // The parameter is cut to a whole number and then read in thousandths: 150.7 becomes 150, and
    // 150 ÷ 1000 = 0.15.
    EXPECT_FLOAT_EQ(water->getEffectParamFloat(), 0.15f);
    EXPECT_EQ(water->getOccEffectKind(), OccEffectKind::AttrDamageUp);
    EXPECT_EQ(water->getOccEffectSource(), OccEffectSource::GuildSupport);
    EXPECT_EQ(water->getOccEffectTiming(), OccEffectTiming::BattleStart);

    engine::RefPtr<BattleTestSubject> avatar = BattleTestSubject::create(1, 1);
    avatar->getOccurredEffect()->addLatencyBase(water);
    avatar->getOccurredEffect()->setAbleTimingInit(avatar.get(), avatar.get(), 0, 0);
    for (std::uint8_t attr = 0; attr <= 5; ++attr) {
        // The weapon attribute changes after the effect was enabled, so the match is made at each
        // query and not fixed at the start of battle.
        avatar->weaponAttr = attr;
        EXPECT_FLOAT_EQ(avatar->getOccurredEffect()->getGuildSupportAttrGivenDamage(avatar.get(), nullptr, 0, 0),
            attr == 2 ? 0.15f : 1.0f)
            << int(attr);
    }
}

TEST_F(BattleGuildSupportTest, EquipmentRaisesAttackHpAndTheStart)
{
    engine::RefPtr<BattleGuildEquipment> equipment = BattleGuildEquipment::create(VariantMap {
        { "a", VariantMap { { "effect_id", 1 }, { "param", 1.1 } } },
        { "b", VariantMap { { "effect_id", 2 }, { "param", 1.2 } } },
        { "c", VariantMap { { "effect_id", 3 }, { "param", 1.3 } } },
        { "d", VariantMap { { "effect_id", 4 }, { "param", 1.4 } } },
        { "e", VariantMap { { "effect_id", 0 }, { "param", 9.0 } } },
        { "f", VariantMap { { "effect_id", 77 }, { "param", 9.0 } } } });
    ASSERT_NE(equipment, nullptr);
    // Ids 0 and 77 name no equipment effect, so four of the six records are kept.
    ASSERT_EQ(equipment->getEffect().size(), 4u);
    engine::RefPtr<BattleTestSubject> avatar = BattleTestSubject::create(1, 1);
    BattleOccurredEffectManager* effects = avatar->getOccurredEffect();
    for (const auto& effect : equipment->getEffect())
        effects->addLatencyBase(effect.get());
    effects->setAbleTimingInit(avatar.get(), avatar.get(), 0, 0);
    // Equipment parameters are used as they come, 1.1 staying 1.1, unlike the support's
    // thousandths.
    EXPECT_FLOAT_EQ(effects->getGuildEquipmentAtk(avatar.get(), nullptr, 0, 0), 1.1f);
    EXPECT_FLOAT_EQ(effects->getHpCorrection(avatar.get(), nullptr, 0, 0), 1.2f);
    EXPECT_FLOAT_EQ(effects->getInitSpCorrection(avatar.get(), nullptr, 0, 0), 1.3f);
    EXPECT_FLOAT_EQ(effects->getInitEnergyCorrection(avatar.get(), nullptr, 0, 0), 1.4f);
    EXPECT_EQ(BattleGuildEquipment::create(VariantMap {}), nullptr);
}

TEST_F(BattleGuildSupportTest, HostileRecords)
{
    // One record given to both effect classes. The supportParam value counts only where support is
    // true, since otherwise there is no object to ask.
    struct Case {
        const char* name;
        VariantMap record;
        bool support;
        float supportParam;
        bool equipment;
    };
    // The id alone decides whether an effect is made. It is narrowed to a byte, so 257 − 256 = 1
    // passes as effect 1, while a missing id or one given as text yields none. A parameter that is
    // negative, too large or text does not reject the record; the support reads it as 0.
    const Case cases[] = {
        { "empty", {}, false, 0.0f, false },
        { "id as text", { { "effect_id", std::string("fire") }, { "param", 100 } }, false, 0.0f, false },
        { "id past a byte", { { "effect_id", 257 }, { "param", 100 } }, true, 0.1f, true },
        { "negative param", { { "effect_id", 1 }, { "param", -300 } }, true, 0.0f, true },
        { "param past 16 bits", { { "effect_id", 1 }, { "param", 1.0e12 } }, true, 0.0f, true },
        { "param as text", { { "effect_id", 1 }, { "param", std::string("lots") } }, true, 0.0f, true },
    };
    for (const Case& c : cases) {
        engine::RefPtr<BattleGuildSupportEffect> support = BattleGuildSupportEffect::create(c.record);
        ASSERT_EQ(support != nullptr, c.support) << c.name;
        if (support) {
            EXPECT_FLOAT_EQ(support->getEffectParamFloat(), c.supportParam) << c.name;
        }
        EXPECT_EQ(BattleGuildEquipmentEffect::create(c.record) != nullptr, c.equipment) << c.name;
    }
}

} // namespace
