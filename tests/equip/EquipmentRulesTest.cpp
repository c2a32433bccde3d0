// The experience, intimacy and power-up rate rules and the saved-set store:
// levels and gauges from stored tables, the materials' experience, the
// campaign rate, set membership and totals, and stored maps of the wrong
// shape reading as nothing.

#include "equip/EquipTestEnv.h"

#include "equip/data/AvatarEquip.h"
#include "equip/data/EquipPowerupBeforeBaseData.h"
#include "equip/data/EquipmentData.h"
#include "equip/data/EquipmentExpTable.h"
#include "equip/data/EquipmentIntimacy.h"
#include "equip/data/EquipmentPowerupRate.h"
#include "equip/data/EquipmentSave.h"
#include "equip/data/EquipmentSpecialMaterial.h"
#include "equip/data/UserEquipment.h"
#include "equip/data/UserEquipmentOparation.h"

#include "avatar/data/AvatarData.h"
#include "core/RapidJsonEx.h"
#include "data/FileAsync.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

namespace {

using equiptest::EquipTestEnv;

// Runs the static rule functions against tables that a test stores itself. SetUp loads the
// constants the rules read; a test then stores a table or item rows with a writeData call and asks
// the matching operation for a level, gauge, rate or total. Results depend on what the same test
// stored before, so the order of writes and checks within a body matters, and some tests check the
// empty state first. Items come either from owned(), which builds one in memory, or from stored
// rows found by uid.
class EquipmentRulesTest : public EquipTestEnv {
protected:
    void SetUp() override
    {
        EquipTestEnv::SetUp();
        // The map starts from the environment's constants, so the one handed over holds those as
        // well as the values below; a key in both takes the value given here.
        VariantMap defines = EquipTestEnv::defines();
        // The rates double with the rarity and a special rate is five times the plain one (100 and
        // 500, 200 and 1000), so a rate taken from the wrong row changes the expected sum instead
        // of passing by chance.
        for (auto& [key, value] : VariantMap { { "DEF_EQUIP_POWERUP_EXP_RATE_N", 100 },
                 { "DEF_EQUIP_POWERUP_EXP_RATE_R", 200 }, { "DEF_EQUIP_POWERUP_EXP_RATE_SR", 400 },
                 { "DEF_EQUIP_POWERUP_EXP_RATE_UR", 800 }, { "DEF_EQUIP_POWERUP_EXP_RATE_N_SPECIAL", 500 },
                 { "DEF_EQUIP_POWERUP_EXP_RATE_R_SPECIAL", 1000 }, { "DEF_EQUIP_POWERUP_EXP_RATE_SR_SPECIAL", 2000 },
                 { "DEF_EQUIP_POWERUP_EXP_RATE_UR_SPECIAL", 4000 }, { "DEF_EQUIP_POWERUP_LV_CORRETCION", 0.5 },
                 { "DEF_EQUIP_POWERUP_ATTR_CORRETCION", 1.5 }, { "DEF_EQUIP_SPECIAL_KIND_SKILL_UP_MATERIAL", 2 },
                 { "DEF_INTIMACY_LV_MAX", 3 }, { "DEF_EQUIPMENT_MAIN_SLOT", 1 }, { "DEF_MAX_EQUIP_SLOT", 5 } })
            defines[key] = value;
        DefineUtil::getInstance()->setDefineContents(defines);
    }

    // A text that does not parse fails the test but does not stop it: the caller then gets an
    // empty map, as it does for a root that is not an object.
    static VariantMap json(const char* text)
    {
        Variant value;
        EXPECT_TRUE(RapidJsonEx::parseJson(text, value)) << text;
        return value.isMap() ? value.getMap() : VariantMap {};
    }

    // The RefPtr holds the item for as long as the caller keeps it. The rules take raw pointers,
    // so the returned value has to outlive the call that uses get().
    static engine::RefPtr<UserEquipment> owned(VariantMap fields)
    {
        return engine::RefPtr<UserEquipment>(UserEquipment::create(fields));
    }
};

TEST_F(EquipmentRulesTest, LevelsAndTheLevelGaugeFollowTheCumulativeTable)
{
    EXPECT_EQ(EquipmentExpTableOperation::getExpLevel(500, 1), 1) << "no table: level 1";
    EXPECT_EQ(EquipmentExpTableOperation::getExpRatio(2, 10, 50u, 1), 0.0f) << "no table: no step";
    ASSERT_TRUE(EquipmentExpTable::writeData(json(R"({"1": {"1": 100, "2": 300, "3": 300}, "300": {"1": 7}})")));

    // A row holds the total experience at which its level ends, and reaching it exactly is enough:
    // 99 is still level 1, 100 is level 2. At 300 rows 2 and 3 are both passed, so the level jumps
    // to 4, one above the last row, and more experience does not raise it.
    const struct { std::uint32_t exp; std::uint16_t level; } levels[] = { { 0, 1 }, { 99, 1 }, { 100, 2 }, { 299, 2 },
        { 300, 4 }, { 100000, 4 } };
    for (const auto& row : levels)
        EXPECT_EQ(EquipmentExpTableOperation::getExpLevel(row.exp, 1), row.level) << row.exp;
    // 300 - 256 = 44, so the one row stored under "300" is found under 44.
    EXPECT_EQ(EquipmentExpTable::getExpData(44).size(), 1u) << "table ids are cut to 8 bits (300 is 44)";

    // This replaces the first table in mid-test, so the gauges below also show that the new rows
    // are the ones read. Rows 1 and 2 are equal on purpose, to give level 2 a step of no width.
    ASSERT_TRUE(EquipmentExpTable::writeData(json(R"({"1": {"1": 100, "2": 100, "3": 300}})")));
    // The ratio is the share of the level's step still to go, not the share done, so it falls as
    // experience grows. A share outside 0 to 1 becomes 0 and is not clamped to the nearer end:
    // 1.25 gives 0, not 1.
    const struct { std::uint16_t lv; float exp; float ratio; } gauges[] = {
        { 3, 250, 0.25f }, // (300 - 250) / (300 - 100)
        { 3, 50, 0 },      // 1.25 is outside the step
        { 3, 320, 0 },     // a negative share
        { 1, 40, 0.6f },   // the first level's step starts at 0
        { 2, 100, 0 },     // a step of no width
        { 10, 250, 0 },    // the maximum level
    };
    // The second argument is the maximum level, 10 for each row, which is why only the last gauge
    // is cut off by it.
    for (const auto& row : gauges)
        EXPECT_FLOAT_EQ(EquipmentExpTableOperation::getExpRatio(row.lv, 10, row.exp, 1), row.ratio) << row.lv << " " << row.exp;
}

TEST_F(EquipmentRulesTest, MaterialsGiveTheirRarityRateWithTheLevelAndAttributeTerms)
{
    // The base's attribute 2 decides which materials get the 1.5 factor: sameAttrLv1 matches it,
    // otherLv5 with attribute 3 does not.
    const auto base = owned({ { "u_id", 1 }, { "attr_id", 2 } });
    const auto sameAttrLv1 = owned({ { "u_id", 2 }, { "equip_kind", 1 }, { "rare_id", 2 }, { "attr_id", 2 }, { "lv", 1 } });
    const auto otherLv5 = owned({ { "u_id", 3 }, { "equip_kind", 1 }, { "rare_id", 1 }, { "attr_id", 3 }, { "lv", 5 } });
    const auto special = owned({ { "u_id", 4 }, { "equip_kind", 8 }, { "kind", 1 }, { "rare_id", 3 }, { "attr_id", 9 }, { "lv", 1 } });
    // Kind 2 is the value SetUp gives DEF_EQUIP_SPECIAL_KIND_SKILL_UP_MATERIAL. The rarity 4 and
    // level 9 would give a large sum if the kind were not looked at first.
    const auto skillUp = owned({ { "u_id", 5 }, { "equip_kind", 8 }, { "kind", 2 }, { "rare_id", 4 }, { "lv", 9 } });
    const auto limitOver = owned({ { "u_id", 6 }, { "equip_kind", 8 }, { "kind", 3 }, { "rare_id", 4 } });
    const auto oddRarity = owned({ { "u_id", 7 }, { "equip_kind", 1 }, { "rare_id", 5 }, { "attr_id", 3 }, { "lv", 1 } });

    // The typed parameter makes a braced list choose the overload for item pointers; the one for
    // uids is called by name of its vector type further down. The list holds raw pointers, kept
    // valid by the RefPtrs above.
    auto points = [&](std::vector<const UserEquipment*> materials) {
        return EquipmentExpTableOperation::getExpPoint(base.get(), materials);
    };
    // The level term is (lv - 1) to the power of the level constant, added to the rate before the
    // attribute factor is applied. Level 1 adds 0, so 200 x 1.5 = 300; level 5 in the next check
    // adds the root of 4, which is 2.
    EXPECT_EQ(points({ sameAttrLv1.get() }), 300u) << "(200 + 0^0.5) x 1.5";
    EXPECT_EQ(points({ otherLv5.get() }), 102u) << "100 + 4^0.5";
    EXPECT_EQ(points({ special.get() }), 2000u) << "the special rate of its rarity";
    EXPECT_EQ(points({ skillUp.get(), limitOver.get() }), 0u) << "other special kinds give nothing";
    EXPECT_EQ(points({ oddRarity.get() }), 0u) << "a rarity outside 1 to 4 has no rate";
    // Each material is worked out by itself and then summed: 300 + 102 + 2000.
    EXPECT_EQ(points({ sameAttrLv1.get(), otherLv5.get(), special.get() }), 2402u);

    // By uid: a uid without a row is an empty item, whose level term
    // pow(-1, 0.5) is no number and gives 0.
    ASSERT_TRUE(EquipmentData::writeUserEquipment(
        VariantMap { { "0", item(21, { { "rare_id", 1 }, { "attr_id", 2 }, { "lv", 1 } }) } }));
    // Item 21 gives (100 + 0) x 1.5 = 150 and uid 999 adds 0. Without the check for a term that is
    // no number, the one missing row would spoil the whole sum.
    EXPECT_EQ(EquipmentExpTableOperation::getExpPoint(base.get(), std::vector<std::uint32_t> { 21, 999 }), 150u);

    // With the level constant 0 a level-1 material's level term is 1.
    VariantMap defines = EquipTestEnv::defines();
    // Only the constants that a rarity 2 material of the base's attribute needs are set again.
    defines["DEF_EQUIP_POWERUP_EXP_RATE_R"] = 200;
    defines["DEF_EQUIP_POWERUP_ATTR_CORRETCION"] = 1.5;
    // pow(0, 0) is 1, so even a level 1 material gains a point: (200 + 1) x 1.5 = 301.5, cut to
    // 301.
    defines["DEF_EQUIP_POWERUP_LV_CORRETCION"] = 0.0;
    DefineUtil::getInstance()->setDefineContents(defines);
    EXPECT_EQ(points({ sameAttrLv1.get() }), 301u) << "floor((200 + 1) x 1.5)";
}

TEST_F(EquipmentRulesTest, TheCampaignRateIsOneUntilStoredAndZeroWithoutItsKey)
{
    // This has to run before the first write: with nothing stored the rate is neutral.
    EXPECT_FLOAT_EQ(EquipmentPowerupRate::getEquipmentPowerupRate(), 1.0f);
    ASSERT_TRUE(EquipmentPowerupRate::writeData(1.5f));
    // The number is kept as text with six decimals, and the getter turns it back into a float.
    EXPECT_EQ(ServerResponse::getString(EquipmentPowerupRate::readData(), "powerup_rate", ""), "1.500000");
    EXPECT_FLOAT_EQ(EquipmentPowerupRate::getEquipmentPowerupRate(), 1.5f);
    // The file now exists but lacks powerup_rate. That differs from no file at all: the rate reads
    // as 0, not 1.
    ASSERT_TRUE(FileAsync::getInstance()->writeValueMap(EquipmentPowerupRate::kFile, VariantMap { { "x", 1 } }, true));
    EXPECT_FLOAT_EQ(EquipmentPowerupRate::getEquipmentPowerupRate(), 0.0f);
}

TEST_F(EquipmentRulesTest, TheIntimacyGaugeReadsItsRaritysLevelsUpToTheTopLevel)
{
    // Only the first two keys count. "intimacy_lv_up_" has the prefix but no number, and the other
    // two lack the prefix.
    ASSERT_TRUE(EquipmentIntimacy::writeData(json(
        R"({"2": {"intimacy_lv_up_1": 50, "intimacy_lv_up_2": 150, "intimacy_lv_up_": 9, "lv_3": 4, "x": "y"}})")));
    const auto levels = EquipmentIntimacy::getExpData(2);
    ASSERT_EQ(levels.size(), 2u) << "keys without a level after the prefix are skipped";
    // The first level's step starts at 0, so the share still to go is (50 - 10) / 50 = 0.8.
    EXPECT_FLOAT_EQ(EquipmentIntimacyOperation::getExpRatio(1, 10, 2), 0.8f);
    EXPECT_FLOAT_EQ(EquipmentIntimacyOperation::getExpRatio(2, 100, 2), 0.5f) << "(150 - 100) / (150 - 50)";
    // Level 3 equals DEF_INTIMACY_LV_MAX from SetUp, and no row is stored for it either.
    EXPECT_FLOAT_EQ(EquipmentIntimacyOperation::getExpRatio(3, 0, 2), 0.0f) << "the top level";
    EXPECT_FLOAT_EQ(EquipmentIntimacyOperation::getExpRatio(1, 10, 4), 0.0f) << "an unknown rarity has no step";
}

TEST_F(EquipmentRulesTest, AMaterialWhoseSheetIsMissingHasNoThumbnail)
{
    EXPECT_EQ(EquipmentSpecialMaterial::getThumImagePath(77), "");
    EXPECT_EQ(EquipmentSpecialMaterial::getThumImage(77), nullptr);
}

TEST_F(EquipmentRulesTest, SavedSetsReadByTheirSlotNumbersWithEveryUidSlotFilled)
{
    // With nothing stored both readers answer with an empty result, so callers need no check for a
    // first start.
    EXPECT_TRUE(EquipmentSave::getEquipmentSaveSlotData().empty());
    EXPECT_EQ(EquipmentSave::getEquipSaveMain(11), 0);
    ASSERT_TRUE(EquipmentSave::writeData(json(R"({
        "add_save_slot_data": {"4": 200, "3": 100},
        "equip_save_data": {
            "a": {"slot_id": 1, "name": "first", "weapon_u_id_1": 11},
            "b": {"slot_id": 1, "name": "later", "weapon_u_id_1": 12, "weapon_u_id_2": 13, "acc_u_id_1": 15},
            "c": {"slot_id": 2, "clothes_u_id_1": 16, "weapon_u_id_4": 13},
            "d": "not a set"}})")));
    // The result is ordered by slot number: 3 comes first although the text lists 4 before it.
    const auto prices = EquipmentSave::getEquipmentSaveAddSlotData();
    ASSERT_EQ(prices.size(), 2u);
    EXPECT_EQ(prices.begin()->first, 3);
    EXPECT_EQ(prices.begin()->second, 100u);

    // Sets are keyed by slot_id, not by the key they are stored under. So "a" and "b" compete for
    // number 1, and "d", which is no map, is left out.
    const auto sets = EquipmentSave::getEquipmentSaveSlotData();
    ASSERT_EQ(sets.count(1), 1u);
    EXPECT_EQ(sets.at(1).name, "later") << "the later entry of a number stays";
    EXPECT_EQ(sets.at(1).weapon.at(3), 0u) << "a missing key is an empty slot";
    // The five slots come from DEF_MAX_EQUIP_SLOT, not from the keys present: set 1 names only two
    // weapons.
    EXPECT_EQ(sets.at(1).weapon.size(), 5u);
    EXPECT_EQ(sets.at(2).name, "");

    // The answer is 0 for an item in no set, 1 for a weapon or clothes in a main slot, and 2 for
    // any other place in a set.
    EXPECT_EQ(EquipmentSave::getEquipSaveMain(12), 1) << "main weapon of set 1";
    EXPECT_EQ(EquipmentSave::getEquipSaveMain(13), 2) << "sub weapon in both sets";
    EXPECT_EQ(EquipmentSave::getEquipSaveMain(15), 2) << "an accessory in the main slot is not 1";
    EXPECT_EQ(EquipmentSave::getEquipSaveMain(16), 1) << "main clothes of set 2";
    EXPECT_EQ(EquipmentSave::getEquipSaveMain(99), 0);

    // Worn form: fifteen entries over the five slots.
    engine::RefPtr<AvatarEquipManager> worn(AvatarEquipManager::createWithEquipSave(sets.at(1)));
    ASSERT_TRUE(worn);
    // Kind 1 has an entry for each of the five weapon slots, though the set fills only two of
    // them.
    EXPECT_EQ(worn->getData(1).size(), 5u);
    EXPECT_EQ(worn->getSlotId(13), 2);
    // The arguments are kind and slot: accessories are kind 3, and 15 was saved as acc_u_id_1.
    ASSERT_NE(worn->getData(3, 1), nullptr);
    EXPECT_EQ(worn->getData(3, 1)->getUId(), 15u);
}

TEST_F(EquipmentRulesTest, ASetsTotalsAreTheAvatarsWithTheSetsItemsAndNoSetGivesHpAndSpAlone)
{
    ASSERT_TRUE(AvatarData::writeAvatarData(VariantMap { { "hp", 300 }, { "sp", 40 } }));
    ASSERT_TRUE(EquipmentData::writeUserEquipment(VariantMap {
        { "0", item(11, { { "atk", 100 }, { "def", 20 } }) }, { "1", item(13, { { "atk", 10 }, { "def", 4 } }) } }));
    // Uid 77 has no stored item row, so its clothes slot must add nothing to the totals below.
    ASSERT_TRUE(EquipmentSave::writeData(
        json(R"({"equip_save_data": {"0": {"slot_id": 1, "weapon_u_id_1": 11, "weapon_u_id_2": 13, "clothes_u_id_1": 77}}})")));
    // Set 5 was not saved. The result still starts from the avatar's own values, 300 + 40 = 340,
    // and is not all zero.
    const TotalEquipStatusData empty = EquipmentSave::getEquipmentSaveTotalPoint(5);
    EXPECT_EQ(empty.hp, 300);
    EXPECT_EQ(empty.sp, 40);
    EXPECT_EQ(empty.total, 340);
    EXPECT_EQ(empty.weaponCost, 0);
    const TotalEquipStatusData set = EquipmentSave::getEquipmentSaveTotalPoint(1);
    // A sub slot counts 30 % (DEF_EQUIPMENT_SUB_CORRECTION): 10 -> 3, 4 -> 1.
    EXPECT_EQ(set.atk, 103);
    EXPECT_EQ(set.def, 21);
    EXPECT_EQ(set.total, 103 + 21 + 300 + 40);
}

// One worn item into the sums: in full in the main slot, each stat at 30 %
// in a sub slot (a positive one at least 1), its cost to its kind's sum; an
// item of another kind adds no cost, no item adds nothing.
TEST_F(EquipmentRulesTest, AWornItemAddsItsStatsByItsSlotAndItsCostByItsKind)
{
    // Each call builds a new item that differs only in its kind, so differences between the sums
    // come from the kind and the slot flag alone. The temporary lives until the end of the
    // statement that uses it.
    const auto equipment = [](std::int32_t kind) {
        return engine::RefPtr<UserEquipment>(UserEquipment::create(item(11, { { "equip_kind", kind }, { "atk", 100 }, { "def", 4 },
            { "awakening_hp", 20 }, { "awakening_sp", 0 }, { "cost", 5 } })));
    };
    // The function adds to this struct and does not reset it, so the expected values below grow
    // from call to call.
    TotalEquipStatusData total;
    UserEquipmentOparation::addTotalEquipStatus(total, equipment(1).get(), true);
    EXPECT_EQ(total.atk, 100);
    EXPECT_EQ(total.def, 4);
    EXPECT_EQ(total.hp, 20);
    EXPECT_EQ(total.total, 124);
    EXPECT_EQ(total.weaponCost, 5);
    UserEquipmentOparation::addTotalEquipStatus(total, equipment(2).get(), false);
    UserEquipmentOparation::addTotalEquipStatus(total, equipment(3).get(), false);
    UserEquipmentOparation::addTotalEquipStatus(total, equipment(4).get(), false);
    // One sub slot adds 30 atk, 1 def (4 x 0.3 = 1.2) and 6 hp, 37 in all. Three such items are
    // added.
    EXPECT_EQ(total.atk, 100 + 3 * 30);
    EXPECT_EQ(total.def, 4 + 3 * 1);
    EXPECT_EQ(total.hp, 20 + 3 * 6);
    // The minimum of 1 in a sub slot applies to positive stats only, so an sp of 0 stays 0.
    EXPECT_EQ(total.sp, 0);
    EXPECT_EQ(total.total, 124 + 3 * 37);
    EXPECT_EQ(total.clothesCost, 5);
    EXPECT_EQ(total.accessoryCost, 5);
    EXPECT_EQ(total.weaponCost, 5) << "a hair adds no cost";
    UserEquipmentOparation::addTotalEquipStatus(total, nullptr, true);
    EXPECT_EQ(total.total, 124 + 3 * 37);
}

TEST_F(EquipmentRulesTest, StoredTablesOfTheWrongShapeReadAsNothing)
{
    // In turn: text or a list in place of a row map, values that are no numbers, an id that is no
    // number, and a negative id. The root is a map in all of them, so json() passes them on and
    // the readers have to cope.
    const char* const stored[] = {
        R"({"1": "text"})",
        R"({"1": [100, 300]})",
        R"({"1": {"1": "abc", "2": {"x": 1}}})",
        R"({"x": {"1": 100}})",
        R"({"-1": {"1": 100}})",
    };
    for (const char* text : stored) {
        ASSERT_TRUE(EquipmentExpTable::writeData(json(text))) << text;
        ASSERT_TRUE(EquipmentIntimacy::writeData(json(text))) << text;
        // Only bounds are checked here, since they must hold however a bad row is read.
        EXPECT_GE(EquipmentExpTableOperation::getExpLevel(1000, 1), 1) << text;
        const float ratio = EquipmentExpTableOperation::getExpRatio(1, 10, 50u, 1);
        // A ratio that is no number fails as well, because both comparisons are then false.
        EXPECT_TRUE(ratio >= 0 && ratio <= 1) << text;
        // None of the inner keys has the intimacy_lv_up_ prefix, so there is no step and the gauge
        // is exactly 0.
        EXPECT_FLOAT_EQ(EquipmentIntimacyOperation::getExpRatio(1, 10, 1), 0.0f) << text;
    }
    // The first text has the wrong type for both sections; the others keep the shape but carry
    // text for numbers, a number for the name, or a slot number and uid out of range.
    const char* const saves[] = {
        R"({"equip_save_data": "x", "add_save_slot_data": [1]})",
        R"({"equip_save_data": {"0": {"slot_id": "x", "weapon_u_id_1": "abc", "name": 5}}})",
        R"({"equip_save_data": {"0": {"slot_id": 300, "weapon_u_id_1": -5}}})",
    };
    for (const char* text : saves) {
        ASSERT_TRUE(EquipmentSave::writeData(json(text))) << text;
        // The loop may have nothing to visit, as for the first text. Any set that is read must
        // still have all its slots, since callers index them without asking.
        for (const auto& [slot, set] : EquipmentSave::getEquipmentSaveSlotData())
            EXPECT_EQ(set.weapon.size(), 5u) << text;
        EXPECT_GE(EquipmentSave::getEquipmentSaveTotalPoint(1).total, 0) << text;
    }
}

TEST_F(EquipmentRulesTest, ThePowerUpSnapshotTakesEveryFieldFromTheItem)
{
    const engine::RefPtr<UserEquipment> item = owned(json(R"({"u_id": 41, "lv": 7, "lv_max": 30, "exp": 900,
        "skill_lv": 3, "awakening_atk": 4, "awakening_def": 5, "awakening_hp": 6, "awakening_sp": 8,
        "skill_data": {"skill_id": 2, "name": "斬撃", "detail": ""},
        "ability_data": {"ability_id": 5, "name": "守り", "detail": "防御+10"}})"));
    EquipPowerupBeforeBaseData before;
    // The assignment takes a raw item pointer and copies the values out of it.
    before = item.get();
    EXPECT_EQ(before.uid, 41u);
    EXPECT_EQ(before.skillName, "斬撃");
    EXPECT_EQ(before.skillLv, 3);
    EXPECT_EQ(before.abilityName, "守り");
    EXPECT_EQ(before.detail, "防御+10") << "a skill without a detail leaves the ability's";
    EXPECT_EQ(before.lv, 7);
    EXPECT_EQ(before.lvMax, 30);
    // The item gives no plain atk or def, so the snapshot is compared with what the item's own
    // getters return.
    EXPECT_EQ(before.atk, item->getAtk());
    EXPECT_EQ(before.def, item->getDef());
    EXPECT_EQ(before.awakeningHp, 6);
    EXPECT_EQ(before.awakeningSp, 8);
    EXPECT_EQ(before.exp, 900u);

    // The temporary item is released when this statement ends, so the checks below hold only if
    // the snapshot keeps its own copies. The ability name from item 41 must be gone too.
    before = owned(json(R"({"u_id": 42, "skill_data": {"skill_id": 2, "name": "x", "detail": "速さ"}})")).get();
    EXPECT_EQ(before.detail, "速さ");
    EXPECT_EQ(before.abilityName, "");
    // The cast gives the null the type of an item pointer, so the assignment from an item is the
    // one that runs. It clears what item 42 left.
    before = static_cast<const UserEquipment*>(nullptr);
    EXPECT_EQ(before.uid, 0u) << "no item, the empty snapshot";
    EXPECT_EQ(before.detail, "");
}

} // namespace
