// An avatar built from a whole entrant record: its appearance, equipment,
// guardian and bonuses, the start corrections they give, its skill queries
// and its fall as its partner hears it.

#include "battle/engine/BattleAvatar.h"
#include "battle/engine/BattleEquipment.h"
#include "battle/engine/BattleEquipmentManager.h"
#include "battle/engine/BattleGuardian.h"
#include "battle/engine/BattleOccurredEffectManager.h"
#include "battle/engine/BattleOccurredPool.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleSetting.h"
#include "battle/engine/BattleSkill.h"
#include "BattleTestSubject.h"

#include "avatar/data/AvatarAppear.h"
#include "core/Variant.h"
#include "data/Define.h"
#include "data/DefineBattle.h"

#include "engine/AutoreleasePool.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// The equipment kinds do double duty: they are values in the define table and, as text, the outer
// keys of an entrant's equipment map.
constexpr int kWeapon = 61, kClothes = 62, kAccessory = 63;
constexpr int kSword = 1, kVanguard = 31;
constexpr int kGuildHp = 2, kGuildSp = 3, kGuildEnergy = 4;
constexpr int kAbilitySpUse = 5, kAbilityHp = 6, kTimingStart = 1, kTimingHpUpper = 2, kMatchField = 9;

// No director or scene runs here. An avatar moves on only when a test calls it, so the values
// after create() are the pure starting state.
class BattleAvatarRecordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_EQUIPMENT_WEAPON", kWeapon },
            { "DEF_EQUIPMENT_CLOTHES", kClothes }, { "DEF_EQUIPMENT_ACCESSORY", kAccessory },
            { "DEF_WEAPON_KIND_SWORD", kSword }, { "DEF_SPECIALTY_VANGUARD", kVanguard },
            { "DEF_SPECIALTY_REARGUARD", 32 }, { "DEF_SPECIALTY_HEAL", 33 } });
        DefineBattleUtil::getInstance()->setDefineContents(VariantMap { { "DEF_BATTLE_GUILD_EQUIPMENT_ATK_UP", 1 },
            { "DEF_BATTLE_GUILD_EQUIPMENT_HP_UP", kGuildHp }, { "DEF_BATTLE_GUILD_EQUIPMENT_SP_UP", kGuildSp },
            { "DEF_BATTLE_GUILD_EQUIPMENT_ENERGY_UP", kGuildEnergy }, { "DEF_BATTLE_ABILITY_SP_USE", kAbilitySpUse },
            { "DEF_BATTLE_ABILITY_HP", kAbilityHp }, { "DEF_BATTLE_ABILITY_TIMING_START", kTimingStart },
            { "DEF_BATTLE_ABILITY_TIMING_HP_UPPER", kTimingHpUpper },
            { "DEF_BATTLE_ABILITY_MATCH_FIELD", kMatchField } });
        // Both energy limits are 1000, and the energy bonus in the first test is a share of that
        // number: a factor of 1.5 adds 500.
        BattleSetting::getInstance()->setData(VariantMap {
            { "avatar", VariantMap { { "sp_heal_time", 60 }, { "energy_max", 1000 }, { "energy_add_max", 1000 } } },
        });
    }
    void TearDown() override
    {
        // The avatars are released before the pool is emptied and the singletons are deleted, so
        // none of them outlives the emitter or the settings.
        m_avatars.clear();
        engine::AutoreleasePool::getInstance()->clear();
        BattleOccurredPool::delInstance();
        BattleRootEmitter::delInstance();
        BattleSetting::delInstance();
        DefineBattleUtil::delInstance();
        DefineUtil::delInstance();
    }

    // The list keeps a reference, which makes the returned bare pointer valid until TearDown. A
    // failed create is stored as null and returned as null, so the tests assert on the result
    // before using it.
    BattleAvatar* build(const VariantMap& entrant)
    {
        BattleAvatar* avatar = BattleAvatar::create(entrant, nullptr, nullptr);
        m_avatars.emplace_back(avatar);
        return avatar;
    }
    static VariantMap item(int equipKind, int uid, const VariantMap& extra)
    {
        VariantMap record { { "equip_kind", equipKind }, { "kind", kSword }, { "slot_id", 1 }, { "u_id", uid },
            { "specialty", kVanguard }, { "attr_id", 2 } };
        // The extra entries are written last and win over a default of the same key.
        for (const auto& [key, value] : extra)
            record[key] = value;
        return record;
    }
    // A weapon with a 30 SP skill of 120 frames and an ability that makes
    // skills cheaper from the start; clothes whose skill heals allies.
    static VariantMap equip()
    {
        // Times are in frames and factors in thousandths: a cool time of 90 is 1.5 s, and the
        // ability's 800 lowers the skill's 30 SP to 24.
        const VariantMap weapon = item(kWeapon, 11,
            VariantMap { { "atk_cool_time", 90 },
                { "skill_data", VariantMap { { "skill_id", 501 }, { "name", "slash" }, { "sp", 30 },
                                    { "cool_time", 120 } } },
                { "ability_data", VariantMap { { "ability_id", 70 }, { "effect_1", kAbilitySpUse }, { "param_1", 800 },
                                      { "timing_1", kTimingStart } } } });
        const VariantMap clothes = item(kClothes, 12, VariantMap {});
        return VariantMap { { std::to_string(kWeapon), VariantMap { { "a", weapon } } },
            { std::to_string(kClothes), VariantMap { { "b", clothes } } } };
    }

    std::vector<engine::RefPtr<BattleAvatar>> m_avatars;
};

TEST_F(BattleAvatarRecordTest, TheRecordsPartsAndBonusesShapeTheStartingAvatar)
{
    // All four sources of a starting value are present at once: the status record, the equipment,
    // the guardian and the bonuses. Each number differs enough that a mix-up shows, such as
    // attribute 2 for the weapon and 4 for the guardian.
    BattleAvatar* avatar = build(VariantMap { { "avatar_id", 41 },
        { "status", VariantMap { { "hp_max", 500 }, { "sp_max", 200 }, { "energy", 100 } } },
        { "appear", VariantMap { { "weapon_kind", kSword } } }, { "equip", equip() },
        { "guardian", VariantMap { { "guardian_id", 3 }, { "attr_id", 4 }, { "tribe_id", 2 } } },
        { "guild_equipment",
            VariantMap { { "1", VariantMap { { "effect_id", kGuildHp }, { "param", 1.2 } } },
                { "2", VariantMap { { "effect_id", kGuildSp }, { "param", 1.3 } } },
                { "3", VariantMap { { "effect_id", kGuildEnergy }, { "param", 1.5 } } } } },
        { "partner_bonus", VariantMap { { "param", 1.1 } } } });
    ASSERT_NE(avatar, nullptr);
    ASSERT_NE(avatar->getAppear(), nullptr);
    // The avatar is the parent of its appearance and equipment, so they belong to its node tree
    // and not to the caller.
    EXPECT_EQ(avatar->getAppear()->getParent(), avatar);
    EXPECT_EQ(avatar->getAppear()->getWeaponKind(), kSword);
    ASSERT_NE(avatar->getEquipment(), nullptr);
    EXPECT_EQ(avatar->getEquipment()->getParent(), avatar);
    EXPECT_EQ(avatar->getWeaponAttr(), 2);
    ASSERT_NE(avatar->getGuardian(), nullptr);
    EXPECT_EQ(avatar->getGuardianAttr(), 4);
    EXPECT_EQ(avatar->getGuardian()->getTribeId(), 2);
    EXPECT_TRUE(avatar->getOccurredEffect()->isActiveGuildEquipment());
    EXPECT_TRUE(avatar->getOccurredEffect()->isActivePartnerBonus());

    // Maximum HP 500 x 1.2; SP half the maximum, then 200 x (1.3 - 1) more;
    // energy 100 + 1000 x (1.5 - 1).
    EXPECT_EQ(avatar->getMaxHp(), 600u);
    EXPECT_EQ(avatar->getNowHp(), 600u);
    EXPECT_EQ(avatar->getNowSp(), 160u);
    EXPECT_EQ(avatar->getNowEnergy(), 600u);
    // The skill's cost and cool time are the record's, the cost lowered by
    // the weapon's starting ability; the action cool time is the weapon's.
    BattleSkill* skill = avatar->getEquipment()->getMainWeapon()->getSkill();
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->getSp(), 24u);
    // The event starts the skill's cool time of 120 frames. Half a second is 30 of them, so 90
    // remain, which is 75 percent: the value is what is left, not what has passed.
    avatar->emitListenerMyself("SubjectFirstSkillStart", VariantMap { { "use_sp", "24" } });
    avatar->updateCommon(0.5f);
    EXPECT_FLOAT_EQ(avatar->getFirstSkillCooltimePercentage(), 75.0f);
    // The random part must be fixed before initActionCooltime draws it. With 0 the total is the
    // weapon's 90 frames alone, 1.5 s.
    avatar->setCooltimeRand([] { return 0; });
    avatar->initActionCooltime();
    EXPECT_FLOAT_EQ(avatar->getActionTimeTotal(), 1.5f);
    EXPECT_EQ(avatar->getFirstSkillName(), "slash");
    EXPECT_EQ(avatar->getSecondSkillName(), "");
}

TEST_F(BattleAvatarRecordTest, StartingAbilitiesNeedTheirFieldOrTheirHpShare)
{
    // Two HP abilities on the weapon: one bound to field 7, one that holds
    // while HP is at least half.
    VariantMap weapon = item(kWeapon, 11,
        VariantMap { { "ability_data",
            VariantMap { { "ability_id", 71 }, { "effect_1", kAbilityHp }, { "param_1", 1500 }, { "timing_1", kTimingStart },
                { "match_1", kMatchField }, { "match_param_1", 7 }, { "effect_2", kAbilityHp },
                { "param_2", 1200 }, { "timing_2", kTimingHpUpper }, { "timing_param_2", 500 } } } });
    const VariantMap entrant { { "avatar_id", 5 }, { "status", VariantMap { { "hp_max", 100 } } },
        { "equip", VariantMap { { std::to_string(kWeapon), VariantMap { { "a", weapon } } } } } };
    struct Case {
        int field;
        std::uint32_t maxHp;
    };
    // On field 7 both abilities count and multiply: 100 x 1.5 x 1.2 is 180, where adding them
    // would give 170. On field 8 only the one tied to HP holds, which gives 120.
    for (const Case c : { Case { 7, 180 }, Case { 8, 120 } }) {
        // The quest carries the field id, so create() is called directly instead of through
        // build(), which passes none. The quest is declared first and is therefore released after
        // the avatar.
        engine::RefPtr<BattleQuest> quest = BattleQuest::create(VariantMap { { "field_id", c.field } });
        engine::RefPtr<BattleAvatar> avatar = BattleAvatar::create(entrant, quest.get(), nullptr);
        ASSERT_NE(avatar, nullptr);
        EXPECT_EQ(avatar->getMaxHp(), c.maxHp) << "field " << c.field;
    }
}

TEST_F(BattleAvatarRecordTest, BrokenPartsLeaveTheAvatarWithoutThem)
{
    struct Case {
        const char* name;
        VariantMap parts;
    };
    // The rows go from a wrong type for the whole part to a single bad entry inside a well-formed
    // one. In the last row the guardian's attribute is valid but its id is a text, and the guild
    // effect 99 has no define; each part is dropped without spoiling the avatar.
    const Case cases[] = {
        { "parts as texts",
            { { "appear", "x" }, { "equip", "x" }, { "guardian", "x" }, { "guild_support", "x" },
                { "guild_equipment", "x" }, { "partner_bonus", "x" }, { "special_event_bonus", "x" } } },
        { "parts as lists",
            { { "equip", VariantVector { Variant(1) } }, { "guardian", VariantVector {} },
                { "guild_equipment", VariantVector { Variant(1) } } } },
        { "empty maps",
            { { "equip", VariantMap {} }, { "guardian", VariantMap {} }, { "guild_support", VariantMap {} },
                { "guild_equipment", VariantMap {} }, { "partner_bonus", VariantMap {} },
                { "special_event_bonus", VariantMap {} } } },
        { "broken entries",
            { { "equip", VariantMap { { std::to_string(kWeapon), VariantMap { { "a", "sword" } } } } },
                { "guardian", VariantMap { { "guardian_id", "three" }, { "attr_id", 4 } } },
                { "guild_equipment", VariantMap { { "1", VariantMap { { "effect_id", 99 } } } } },
                { "partner_bonus", VariantMap { { "param", "lots" } } } } },
    };
    for (const Case& c : cases) {
        // Id and status are written over a copy of the broken parts, so every row has a sound
        // base. A null avatar could then only come from the parts.
        VariantMap entrant = c.parts;
        entrant["avatar_id"] = 8;
        entrant["status"] = VariantMap { { "hp_max", 100 }, { "sp_max", 100 } };
        BattleAvatar* avatar = build(entrant);
        ASSERT_NE(avatar, nullptr) << c.name;
        EXPECT_EQ(avatar->getGuardian(), nullptr) << c.name;
        // Two outcomes are accepted: no equipment at all, or an equipment manager without a main
        // weapon. Code that reads the weapon has to check both.
        EXPECT_EQ(avatar->getEquipment() == nullptr || avatar->getEquipment()->getMainWeapon() == nullptr, true)
            << c.name;
        EXPECT_TRUE(avatar->getOccurredEffect()->getActive().empty()) << c.name;
        // These are the plain values of the record: full HP of 100 and half of the 100 SP. Any
        // bonus taken from a broken part would move one of them or appear in the active list.
        EXPECT_EQ(avatar->getMaxHp(), 100u) << c.name;
        EXPECT_EQ(avatar->getNowSp(), 50u) << c.name;
        EXPECT_FALSE(avatar->isSupportSkillFirst()) << c.name;
        EXPECT_TRUE(avatar->canApproachFirstSkill()) << c.name;
    }
}

TEST_F(BattleAvatarRecordTest, AFallTellsThePartnerAndNotTheFallen)
{
    BattleAvatar* fallen = build(VariantMap { { "avatar_id", 1 }, { "status", VariantMap { { "hp_max", 10 } } } });
    BattleAvatar* partner = build(VariantMap { { "avatar_id", 2 }, { "status", VariantMap { { "hp_max", 10 } } } });
    ASSERT_NE(fallen, nullptr);
    ASSERT_NE(partner, nullptr);
    // The link is set in one direction only, from the fallen to the partner, and that is enough
    // for the message.
    fallen->setPairAvatar(partner);
    // The second number is the avatar id the event is addressed to: 2 for the partner, 1 for the
    // fallen. Two recorders are needed to show who hears it and who does not.
    BattleEventRecorder heard(32, 2, Names { "AvatarPairDown" });
    BattleEventRecorder self(32, 1, Names { "AvatarPairDown" });
    // No frames run in this test, so the HP check is called by hand after the change. It has to
    // come second, since it acts on the HP it finds.
    fallen->getStatus()->changeHp(0);
    fallen->callbackCheckHpChange();
    EXPECT_EQ(heard.names(), Names { "AvatarPairDown" });
    EXPECT_TRUE(self.names().empty());
}

} // namespace
