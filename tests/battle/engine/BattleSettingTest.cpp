/*
 * Checks how BattleSetting turns the server's JSON into a record and into lookups that answer for
 * the client's numeric constants. The fixture installs kDefine in DefineUtil, parse makes a
 * VariantMap of a JSON text, setData takes it, and the assertions read either the record from
 * getData or a lookup such as getEnemyDiffAtk. A new setData replaces what came before, which lets
 * one test load many texts in a row. A factor such as getEnemyDiffAtk's reads 1.0 when the data
 * lacks it, while integers outside their range end at its nearer bound.
 */
#include "battle/engine/BattleSetting.h"

#include "battle/engine/BattleCommon.h"

#include "core/RapidJsonEx.h"
#include "core/Variant.h"
#include "data/Define.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <string>

namespace {

// Constants far apart, so that a value stored under the wrong one shows.
const VariantMap kDefine {
    { "DEF_WEAPON_KIND_SWORD", 1 }, { "DEF_WEAPON_KIND_SPEAR", 2 }, { "DEF_WEAPON_KIND_AXE", 3 },
    { "DEF_WEAPON_KIND_BOW", 4 }, { "DEF_WEAPON_KIND_GUN", 5 }, { "DEF_WEAPON_KIND_THROW", 6 },
    { "DEF_WEAPON_KIND_CANE", 7 }, { "DEF_WEAPON_KIND_MUSICAL", 8 }, { "DEF_WEAPON_KIND_MEDICINE", 9 },
    { "DEF_ENEMY_KIND_HUMAN", 11 }, { "DEF_ENEMY_KIND_DOG", 12 }, { "DEF_ENEMY_KIND_BIRD", 13 },
    { "DEF_ENEMY_KIND_FLOAT", 14 }, { "DEF_ENEMY_SIZE_SMALL", 21 }, { "DEF_ENEMY_SIZE_MIDDLE", 22 },
    { "DEF_ENEMY_SIZE_LARGE", 23 }, { "DEF_SPECIALTY_VANGUARD", 31 }, { "DEF_SPECIALTY_REARGUARD", 32 },
    { "DEF_SPECIALTY_HEAL", 33 }, { "DEF_QUEST_DIFFICULTY_NORMAL", 41 }, { "DEF_QUEST_DIFFICULTY_HARD", 42 },
    { "DEF_QUEST_DIFFICULTY_VERY_HARD", 43 }, { "DEF_RARE_N", 51 }, { "DEF_RARE_R", 52 }, { "DEF_RARE_SR", 53 },
    { "DEF_RARE_UR", 54 },
};

// Besides plain values it has a number sent as text (crit_medicine), integers too large for their
// fields (cooltime_rand 70000, energy_add_combo_base 300), numbered tables whose keys are out of
// order, and gaps: no diff_def, no critical value for guns, no third enemy size. The first three
// tests share it, so a changed value has to be followed through their expectations.
const char* const kSetting = R"({
  "double_speed": {"1": 1.5},
  "character": {"cooltime_rand": 70000, "damage_rand": 0.1},
  "avatar": {
    "sp_heal_time": 90, "vanguard_charge_time": 30, "change_time": 120,
    "crit_sword": 50, "crit_medicine": "75",
    "spec_cor_enemy_dog": {"0": 1.2, "1": 0.8, "2": 1.0},
    "stamp_lottery_prob": {"0": 10, "1": 20, "2": 30},
    "energy_max": 100, "energy_add_max": 20, "energy_add_clashing_base": 3,
    "energy_add_clashing_large": 2.5,
    "energy_add_combo_base": 300, "energy_add_combo_cor": 2.75,
    "combo_time": 180, "combo_max": 30,
    "dam_guard": 0.5, "dam_charge_action": 1.5, "dam_charge_skill": 2.0,
    "npc_skill": 400, "npc_cooltime": 1.25,
    "npc_auto_timing": {"2": {"0": 0.1, "1": 3}, "0": {"0": 0.5, "1": 1}, "1": {"0": 0.3, "1": 2}}
  },
  "enemy": {
    "heal_min_prob": 100, "diff_atk": {"0": 1.0, "1": 1.5, "2": 2.0},
    "burst": {"0": 500, "1": 2, "2": 3}, "time_burst_charge": 240,
    "dam_burst_mag_size": {"0": 1.1, "1": 1.3},
    "dam_burst_reduce": {"1": {"0": 600, "1": 500}, "0": {"0": 900, "1": 250}, "2": {"0": 300, "1": 1000}}
  },
  "skill": {"match_heal": 1.1, "match_status": 1.2},
  "ability": {"every_wave_max": 1.3, "every_wave_min": 1.05},
  "guardian_support": {"n": 1.01, "n_max": 1.02, "ur": 1.2, "ur_max": 1.5},
  "guardian_summon": {"wait_time": 300, "human_1": 10, "float_3": 99}
})";

// A text that does not parse fails the test without stopping it. A root that is no map comes back
// as an empty map, so getMap is called on maps only.
VariantMap parse(const std::string& json)
{
    Variant value;
    EXPECT_TRUE(RapidJsonEx::parseJson(json, value));
    return value.isMap() ? value.getMap() : VariantMap {};
}

// Passed to getGuardianSupport as the guardian; the lookup needs nothing of it but these three
// getters. The tests fill it by position, so the fields must stay in the order rarity, level,
// maximum level.
struct Guardian {
    std::uint8_t getRareId() const { return rare; }
    std::uint32_t getLv() const { return lv; }
    std::uint32_t getLvMax() const { return lvMax; }
    std::uint8_t rare;
    std::uint32_t lv;
    std::uint32_t lvMax;
};

class BattleSettingTest : public ::testing::Test {
protected:
    // Both singletons live on between tests, so each test starts from new ones, with the constants
    // in place before its first setData.
    void SetUp() override
    {
        DefineUtil::delInstance();
        BattleSetting::delInstance();
        DefineUtil::getInstance()->setDefineContents(kDefine);
    }
    void TearDown() override
    {
        BattleSetting::delInstance();
        DefineUtil::delInstance();
    }
    static BattleSetting* setting() { return BattleSetting::getInstance(); }
};

// The lookups take constants from kDefine while the JSON uses names and the keys "0", "1", "2", so
// an expectation joins the two: getAvatarSpecialtyBuf(12, 32) means dog and rearguard, which reads
// key "1" of spec_cor_enemy_dog, 0.8.
TEST_F(BattleSettingTest, FillsTheRecordUnderTheServerConstants)
{
    setting()->setData(parse(kSetting));
    const BattleSetting::AllData data = setting()->getData();
    EXPECT_FLOAT_EQ(data.doubleSpeed, 1.5f);
    EXPECT_EQ(data.cooltimeRand, 65535); // held within its width
    EXPECT_FLOAT_EQ(data.spHealTime, 1.5f); // frames / 60
    EXPECT_FLOAT_EQ(data.changeTime, 2.0f);
    EXPECT_FLOAT_EQ(setting()->getWeaponCritical(1), 50.0f);
    EXPECT_FLOAT_EQ(setting()->getWeaponCritical(9), 75.0f);
    EXPECT_FLOAT_EQ(setting()->getWeaponCritical(5), 0.0f); // sent nothing: the lookup's 0
    EXPECT_FLOAT_EQ(setting()->getWeaponCritical(200), 0.0f); // no such kind
    EXPECT_FLOAT_EQ(setting()->getAvatarSpecialtyBuf(12, 31), 1.2f);
    EXPECT_FLOAT_EQ(setting()->getAvatarSpecialtyBuf(12, 32), 0.8f);
    EXPECT_FLOAT_EQ(setting()->getAvatarSpecialtyBuf(12, 99), 1.0f);
    EXPECT_FLOAT_EQ(setting()->getAvatarSpecialtyBuf(99, 31), 1.0f);
    EXPECT_EQ(data.stampLotteryProb, (std::vector<std::uint16_t> { 10, 20, 30 }));
    EXPECT_FLOAT_EQ(setting()->getAvatarAddClashingEnergy(23), 2.5f);
    EXPECT_FLOAT_EQ(setting()->getAvatarAddClashingEnergy(99), 1.0f);
    EXPECT_EQ(data.energyAddComboBase, 255);
    EXPECT_FLOAT_EQ(data.energyAddComboCor, 2.0f); // read as an integer
    EXPECT_EQ(data.comboMax, 30);
    EXPECT_FLOAT_EQ(data.damGuard, 0.5f);
    EXPECT_FLOAT_EQ(data.damChargeAction, 1.5f);
    EXPECT_FLOAT_EQ(data.damChargeSkill, 2.0f);

    // In the order "0", "1", "2" whatever order the map had.
    ASSERT_EQ(data.npcAutoTiming.size(), 3u);
    EXPECT_FLOAT_EQ(data.npcAutoTiming[0].threshold, 0.5f);
    EXPECT_EQ(data.npcAutoTiming[1].value, 2);
    EXPECT_FLOAT_EQ(data.npcAutoTiming[2].threshold, 0.1f);

    EXPECT_FLOAT_EQ(setting()->getEnemyDiffAtk(42), 1.5f);
    EXPECT_FLOAT_EQ(setting()->getEnemyDiffDef(42), 1.0f); // group sent without it
    // Here key "0" stands for middle, not small: this table begins one size later than the enemy
    // sizes do.
    EXPECT_FLOAT_EQ(setting()->getEnemyBurstSizeBuf(22), 1.1f);
    EXPECT_FLOAT_EQ(setting()->getEnemyBurstSizeBuf(21), 1.0f); // small has no entry
    EXPECT_EQ(data.enemyBurst[0], 500);
    EXPECT_FLOAT_EQ(data.skillMatchStatus, 1.2f);
    EXPECT_FLOAT_EQ(data.abilityEveryWaveMin, 1.05f);
    EXPECT_EQ(data.guardianSummonWaitTime, 300);
    // human_1 lands at index 0 and float_3 at index 11, which fits four enemy kinds with three
    // numbered slots each.
    EXPECT_EQ(data.guardianSummon[0], 10);
    EXPECT_EQ(data.guardianSummon[11], 99);
}

// Reductions are numbered from 1 in the client but from "0" in the JSON: key 1 holds entry "0",
// whose 250 per mille becomes the factor 0.25. That leaves key 0 to mean that there is none, and
// keys 0 and 4 read the neutral 1.0.
TEST_F(BattleSettingTest, BurstReductionsStartAtKeyOne)
{
    setting()->setData(parse(kSetting));
    EXPECT_FLOAT_EQ(setting()->getEnemyBurstReduce(1), 0.25f);
    EXPECT_FLOAT_EQ(setting()->getEnemyBurstReduce(2), 0.5f);
    EXPECT_FLOAT_EQ(setting()->getEnemyBurstReduce(3), 1.0f);
    EXPECT_FLOAT_EQ(setting()->getEnemyBurstReduce(0), 1.0f);
    EXPECT_FLOAT_EQ(setting()->getEnemyBurstReduce(4), 1.0f);
    // Thresholds 900, 600, 300: the first below the roll, else the last.
    const std::pair<int, int> rolls[] = { { 1000, 1 }, { 950, 1 }, { 900, 2 }, { 650, 2 }, { 301, 3 }, { 300, 3 },
        { 100, 3 }, { 1, 3 } };
    // A roll equal to a threshold does not pass it: 900 skips the entry at 900 and takes the one
    // at 600, key 2. No threshold lies below 300, so 300, 100 and 1 fall to the last entry, key 3.
    for (const auto& [roll, key] : rolls)
        EXPECT_EQ(setting()->getBurstReduceKey(roll), key) << roll;
    // An empty load drops the former reductions, and a roll with no entry to choose from gives key
    // 0.
    setting()->setData({});
    EXPECT_EQ(setting()->getBurstReduceKey(500), 0);
}

// The at-maximum value applies from lv == lvMax upward: 49 of 50 reads ur, 1.2, while 50 and 51
// read ur_max, 1.5. Rarity 52 is known but was not sent, 99 is not known; both read 1.0.
TEST_F(BattleSettingTest, GuardianSupportByRarityAndLevel)
{
    setting()->setData(parse(kSetting));
    struct Case {
        Guardian guardian;
        float expected;
    };
    const Case cases[] = {
        { { 54, 49, 50 }, 1.2f },
        { { 54, 50, 50 }, 1.5f },
        { { 54, 51, 50 }, 1.5f },
        { { 51, 1, 30 }, 1.01f },
        { { 52, 30, 30 }, 1.0f }, // rarity sent without values
        { { 51, 29, 30 }, 1.01f },
        { { 99, 1, 30 }, 1.0f }, // unknown rarity
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(setting()->getGuardianSupport(c.guardian), c.expected) << int(c.guardian.rare);
}

// Groups of the wrong type, entries with useless names and numbers far outside their fields must
// neither stop the load nor move a lookup from its default. The texts are loaded one after another
// into the same instance, without a reset between them.
TEST_F(BattleSettingTest, HostileOrMissingGroupsReadAsDefaults)
{
    const char* const cases[] = {
        R"({})",
        R"({"enemy": "text", "avatar": 5, "ability": [], "guardian_support": null})",
        R"({"avatar": {"npc_auto_timing": {"x": 1, "y": {"0": "a"}}, "stamp_lottery_prob": "1,2,3"},
            "enemy": {"dam_burst_reduce": {"5": {"0": 10}, "a": 3}, "burst": {"0": -1, "1": 1e30}}})",
        R"({"avatar": {"energy_max": -70000, "combo_max": 9999999999, "sp_heal_time": -60}})",
    };
    for (const char* json : cases) {
        SCOPED_TRACE(json);
        setting()->setData(parse(json));
        const BattleSetting::AllData data = setting()->getData();
        // Every lookup at its default, every field read through the record at 0.
        for (const std::uint8_t key : { 41, 42, 43, 7 }) {
            EXPECT_FLOAT_EQ(setting()->getEnemyDiffAtk(key), 1.0f);
            EXPECT_FLOAT_EQ(setting()->getEnemyDiffDef(key), 1.0f);
            EXPECT_FLOAT_EQ(setting()->getEnemyBurstDiffBuf(key), 1.0f);
        }
        for (const std::uint8_t size : { 21, 22, 23 }) {
            EXPECT_FLOAT_EQ(setting()->getEnemyBurstSizeBuf(size), 1.0f);
            EXPECT_FLOAT_EQ(setting()->getAvatarAddClashingEnergy(size), 1.0f);
        }
        EXPECT_FLOAT_EQ(setting()->getAvatarSpecialtyBuf(11, 31), 1.0f);
        EXPECT_FLOAT_EQ(setting()->getGuardianSupport(Guardian { 51, 1, 2 }), 1.0f);
        EXPECT_FLOAT_EQ(setting()->getGuardianSupport(Guardian { 54, 2, 2 }), 1.0f);
        for (const std::uint8_t key : { 0, 1, 2, 3 })
            EXPECT_FLOAT_EQ(setting()->getEnemyBurstReduce(key), 1.0f);
        EXPECT_FLOAT_EQ(data.enemyDamAtkAttr, 0.0f);
        EXPECT_TRUE(data.enemyDiffAtk.empty());
        // The list keeps its three places even when the group is a number or the field a text, so
        // its size does not depend on what was sent here.
        EXPECT_EQ(data.stampLotteryProb.size(), 3u);
        // Entries that are no maps add none.
        EXPECT_TRUE(data.npcAutoTiming.empty());
        // Reductions are sought by name, from "0" up to the count of entries less one. The third
        // text has two entries, "5" and "a", so "0" and "1" are sought and neither is there.
        EXPECT_TRUE(data.enemyBurstReduce.empty());
    }
    // Out-of-width integers are held at their bounds, never cut.
    const BattleSetting::AllData data = setting()->getData();
    EXPECT_EQ(data.energyMax, 1);
    EXPECT_EQ(data.comboMax, 255);
    EXPECT_FLOAT_EQ(data.spHealTime, 0.0f);
}

// A table sent in part: what it holds is taken, what it lacks reads the
// lookup's default; a value that is no number counts as missing.
TEST_F(BattleSettingTest, TablesSentInPartKeepTheDefaultsOfWhatTheyLack)
{
    setting()->setData(parse(R"({
      "avatar": {"spec_cor_enemy_human": {"1": 0.5}, "spec_cor_enemy_bird": {},
                 "energy_add_clashing_small": {"x": 1}, "energy_add_clashing_middle": null,
                 "npc_auto_timing": {"0": {"0": 0.4, "1": 5}, "1": 7, "2": {"0": 0.2, "1": 6}}},
      "enemy": {"diff_atk": {"2": 3.0}, "diff_def": {}, "dam_burst_mag_diff": {"0": [1]},
                "dam_burst_mag_size": {"1": "1.75"},
                "dam_burst_reduce": {"0": {"0": 800, "1": 500}, "2": {"0": 100, "1": 900}}},
      "guardian_support": {"r_max": 1.4}
    })"));
    const BattleSetting::AllData data = setting()->getData();
    // Specialties: human sent its rearguard alone, bird an empty table.
    EXPECT_FLOAT_EQ(setting()->getAvatarSpecialtyBuf(11, 32), 0.5f);
    EXPECT_FLOAT_EQ(setting()->getAvatarSpecialtyBuf(11, 31), 1.0f);
    EXPECT_FLOAT_EQ(setting()->getAvatarSpecialtyBuf(13, 31), 1.0f);
    EXPECT_FLOAT_EQ(setting()->getAvatarAddClashingEnergy(21), 1.0f);
    EXPECT_FLOAT_EQ(setting()->getAvatarAddClashingEnergy(22), 1.0f);
    // Difficulties: only very hard was sent.
    EXPECT_FLOAT_EQ(setting()->getEnemyDiffAtk(41), 1.0f);
    EXPECT_FLOAT_EQ(setting()->getEnemyDiffAtk(42), 1.0f);
    EXPECT_FLOAT_EQ(setting()->getEnemyDiffAtk(43), 3.0f);
    EXPECT_FLOAT_EQ(setting()->getEnemyDiffDef(43), 1.0f);
    EXPECT_FLOAT_EQ(setting()->getEnemyBurstDiffBuf(41), 1.0f);
    EXPECT_FLOAT_EQ(setting()->getEnemyBurstSizeBuf(22), 1.0f);
    EXPECT_FLOAT_EQ(setting()->getEnemyBurstSizeBuf(23), 1.75f);
    // Burst reductions: two entries are named "0" and "1"; "1" is missing
    // and "2" lies past the count, so key 1 (threshold 800) stands alone:
    // every roll chooses it and keys 2 and 3 read 1.0.
    EXPECT_EQ(data.enemyBurstReduce.size(), 1u);
    EXPECT_FLOAT_EQ(setting()->getEnemyBurstReduce(1), 0.5f);
    EXPECT_FLOAT_EQ(setting()->getEnemyBurstReduce(2), 1.0f);
    EXPECT_FLOAT_EQ(setting()->getEnemyBurstReduce(3), 1.0f);
    // 900 lies above the threshold 800; 500 does not, but the only entry is also the last, so both
    // give key 1.
    EXPECT_EQ(setting()->getBurstReduceKey(900), 1);
    EXPECT_EQ(setting()->getBurstReduceKey(500), 1);
    // Computer timings: the entry that is no map adds none.
    ASSERT_EQ(data.npcAutoTiming.size(), 2u);
    EXPECT_FLOAT_EQ(data.npcAutoTiming[0].threshold, 0.4f);
    // Entry "2", with the value 6, moves up to index 1 because "1" was no map. An index into
    // npcAutoTiming is therefore not the name of the entry.
    EXPECT_EQ(data.npcAutoTiming[1].value, 6);
    // Rarity r sent its at-maximum value alone.
    EXPECT_FLOAT_EQ(setting()->getGuardianSupport(Guardian { 52, 1, 30 }), 1.0f);
    EXPECT_FLOAT_EQ(setting()->getGuardianSupport(Guardian { 52, 30, 30 }), 1.4f);
}

// Each value the server sends is held within the range its readers keep it
// in; these are the values that did harm when they were cut to the field's
// width or taken as sent, and the edges of their ranges.
TEST_F(BattleSettingTest, ValuesOutOfTheirReadersRangesAreHeldAtTheirBounds)
{
    using Read = std::function<double(const BattleSetting::AllData&)>;
    const Read speed = [](const BattleSetting::AllData& d) { return d.doubleSpeed; };
    const Read energyMax = [](const BattleSetting::AllData& d) { return d.energyMax; };
    const Read spread = [](const BattleSetting::AllData& d) { return d.cooltimeRand; };
    // Each row is loaded on its own, then one field is read. A number outside the range goes to
    // the nearer bound, while a value that is no number gives what a missing one does: 1.0 for the
    // speed, 1 for the energy maximum, 0 for the spread. Fractions sent for integer fields are
    // cut, so 12.9 gives 12. The bound applies to the number as sent, before scaling: change_time
    // 5e9 is held at 2147483647 frames and only then divided by 60.
    const struct {
        const char* json;
        // Every lambda has a type of its own, and some are generic; std::function gives them one
        // type, fixes the argument as AllData and widens each result to double.
        Read read;
        double expected;
    } cases[] = {
        // The speed button's factor: 0 stopped the battle, a negative one ran it backwards.
        { R"({"double_speed": {"1": 0}})", speed, 1.0 },
        { R"({"double_speed": {"1": -2}})", speed, 1.0 },
        { R"({"double_speed": {"1": "0.5"}})", speed, 1.0 },
        { R"({"double_speed": {"1": 1e30}})", speed, 4.0 },
        { R"({"double_speed": {"1": "fast"}})", speed, 1.0 },
        { R"({"double_speed": {"1": [2]}})", speed, 1.0 },
        { R"({})", speed, 1.0 },
        { R"({"double_speed": {"1": 4}})", speed, 4.0 },
        { R"({"double_speed": {"1": "2"}})", speed, 2.0 },
        // The energy maximum: 0 made the energy skill always ready, -1 read 65535.
        { R"({"avatar": {"energy_max": 0}})", energyMax, 1 },
        { R"({"avatar": {"energy_max": -1}})", energyMax, 1 },
        { R"({"avatar": {"energy_max": "-1"}})", energyMax, 1 },
        { R"({"avatar": {"energy_max": 65536}})", energyMax, 65535 },
        { R"({"avatar": {"energy_max": 65535}})", energyMax, 65535 },
        { R"({"avatar": {}})", energyMax, 1 },
        { R"({"avatar": "full"})", energyMax, 1 },
        { R"({"avatar": {"energy_max": 1}})", energyMax, 1 },
        // The cool-time spread: -1 read 65535 frames either way.
        { R"({"character": {"cooltime_rand": -1}})", spread, 0 },
        { R"({"character": {"cooltime_rand": 65536}})", spread, 65535 },
        { R"({"character": {"cooltime_rand": 65535}})", spread, 65535 },
        { R"({"character": {"cooltime_rand": 12.9}})", spread, 12 },
        { R"({"character": {"cooltime_rand": "many"}})", spread, 0 },
        // Bytes, frame counts and per-mille rates of every group.
        { R"({"avatar": {"combo_max": -1}})", [](const auto& d) { return d.comboMax; }, 0 },
        { R"({"avatar": {"combo_max": 256}})", [](const auto& d) { return d.comboMax; }, 255 },
        { R"({"avatar": {"energy_add_combo_base": 300}})", [](const auto& d) { return d.energyAddComboBase; }, 255 },
        { R"({"avatar": {"energy_add_max": -1}})", [](const auto& d) { return d.energyAddMax; }, 0 },
        { R"({"avatar": {"sp_heal_time": -60}})", [](const auto& d) { return d.spHealTime; }, 0 },
        { R"({"avatar": {"change_time": 5e9}})", [](const auto& d) { return d.changeTime; }, 2147483647.0 / 60 },
        { R"({"avatar": {"npc_skill": -1}})", [](const auto& d) { return d.npcSkill; }, 0 },
        { R"({"avatar": {"stamp_lottery_prob": {"0": 10, "1": -1, "2": 30}}})",
            [](const auto& d) { return d.stampLotteryProb.at(1); }, 0 },
        { R"({"avatar": {"npc_auto_timing": {"0": {"0": 0.5, "1": -1}}}})",
            [](const auto& d) { return d.npcAutoTiming.at(0).value; }, 0 },
        { R"({"enemy": {"burst": {"0": -1, "1": 2, "2": 70000}}})", [](const auto& d) { return d.enemyBurst[0]; }, 0 },
        { R"({"enemy": {"burst": {"0": -1, "1": 2, "2": 70000}}})", [](const auto& d) { return d.enemyBurst[2]; }, 65535 },
        { R"({"enemy": {"time_burst_wait": -1}})", [](const auto& d) { return d.enemyTimeBurstWait; }, 0 },
        { R"({"enemy": {"heal_min_decay_time": 1e12}})", [](const auto& d) { return d.enemyHealMinDecayTime; }, 65535 },
        { R"({"enemy": {"dam_burst_reduce": {"0": {"0": 70000, "1": -1}}}})",
            [](const auto& d) { return d.enemyBurstReduce.at(1).threshold; }, 65535 },
        { R"({"enemy": {"dam_burst_reduce": {"0": {"0": 900, "1": -1}}}})",
            [](const auto& d) { return d.enemyBurstReduce.at(1).factor; }, 0 },
        { R"({"guardian_summon": {"wait_time": -1}})", [](const auto& d) { return d.guardianSummonWaitTime; }, 0 },
        { R"({"guardian_summon": {"float_3": -1}})", [](const auto& d) { return d.guardianSummon[11]; }, 0 },
        // Factors: any finite float, a text by its number.
        { R"({"avatar": {"dam_guard": -0.5}})", [](const auto& d) { return d.damGuard; }, -0.5 },
        { R"({"avatar": {"dam_guard": "inf"}})", [](const auto& d) { return d.damGuard; }, FLT_MAX },
        { R"({"character": {"damage_rand": -1e300}})", [](const auto& d) { return d.damageRand; }, -FLT_MAX },
        { R"({"avatar": {"energy_add_combo_cor": 2.75}})", [](const auto& d) { return d.energyAddComboCor; }, 2 },
    };
    // There is no reset between rows: the text "fast" follows a row that left the speed at 4.0, so
    // an old value that stayed would fail the 1.0 expected.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        setting()->setData(parse(c.json));
        // Both sides go to float first: 2147483647 / 60 has no exact float, so a comparison in
        // double could miss by rounding alone.
        EXPECT_FLOAT_EQ(static_cast<float>(c.read(setting()->getData())), static_cast<float>(c.expected));
    }

    // The readers see the held values.
    setting()->setData(parse(R"({"double_speed": {"1": 0}, "avatar": {"crit_sword": -1}})"));
    // getBattleSpeed takes its factor from the same instance, so the 0 sent arrives as 1.0; the
    // sword's -1 arrives as 0.0.
    EXPECT_FLOAT_EQ(BattleCommon::getBattleSpeed(1), 1.0f);
    EXPECT_FLOAT_EQ(setting()->getWeaponCritical(1), 0.0f);
}

// Each value held says so, naming where it sat, what came and what it became.
TEST_F(BattleSettingTest, AHeldValueIsLogged)
{
    ::testing::internal::CaptureStderr();
    // The load runs between the two capture calls. Two of its values are out of range, energy_max
    // and the text "-7"; the others must stay silent.
    setting()->setData(parse(R"({"double_speed": {"1": 1.5}, "avatar": {"energy_max": -1, "combo_max": 9},
      "enemy": {"dam_burst_reduce": {"0": {"0": 900, "1": 500}, "1": {"0": 100, "1": "-7"}}}})"));
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[BattleSetting] avatar.energy_max: -1 is out of 1 .. 65535; held at 1\n"), std::string::npos) << log;
    // The path runs down to the entry and its field, here entry "1", field "1". A text is quoted
    // as it came, a number is not.
    EXPECT_NE(log.find("[BattleSetting] enemy.dam_burst_reduce.1.1: \"-7\" is out of 0 .. 65535; held at 0\n"),
        std::string::npos)
        << log;
    EXPECT_EQ(log.find("combo_max"), std::string::npos) << log;
    EXPECT_EQ(log.find("double_speed"), std::string::npos) << log;
}

} // namespace
