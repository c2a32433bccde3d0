/*
 * Drives the stored side of equipment: the owned and warehouse tables, the file of pending outfit
 * changes, and the rules that calculate stats, costs and labels from them. The table tests write
 * maps in the server's shape through EquipmentData and read them back through it, or count rows
 * directly. The rule tests mostly call one function with numbers worked out from the defines of
 * the fixture. Tables and defines are made anew for each test, while within a test the writes
 * build on one another.
 */
#include "equip/EquipTestEnv.h"

#include "equip/data/AwakeningBase.h"
#include "equip/data/EquipmentBase.h"
#include "equip/data/EquipmentData.h"
#include "equip/data/EquipmentOperation.h"
#include "equip/data/UserEquipment.h"

#include "core/ServerResponse.h"
#include "data/FileAsync.h"
#include "ui/NamedColor.h"

#include "engine/Label.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

namespace {

using equiptest::kAvatar;

class EquipmentDataTest : public equiptest::EquipTestEnv { };

TEST_F(EquipmentDataTest, replacingTheOwnedTableKeepsOnlyItemsWithAUid)
{
    // Adding keeps what is there and writing replaces it, so uid 9 is stored first to show that
    // the second call removes it.
    ASSERT_TRUE(EquipmentData::addWriteUserEquipment({ { "a", item(9) } }));
    // The apostrophes would end an SQL text early if the name were not escaped or bound.
    ASSERT_TRUE(EquipmentData::writeUserEquipment({ { "a", item(5, { { "name", "O'Brien's" } }) }, { "b", item(0) } }));
    const VariantMap rows = EquipmentData::readUserEquipment(kAvatar);
    ASSERT_EQ(rows.size(), 1u);
    // The rows come back keyed by their position as text, starting at "0".
    const VariantMap row = ServerResponse::getMap(rows, "0");
    EXPECT_EQ(ServerResponse::getIVal(row, "u_id", 0), 5);
    EXPECT_EQ(ServerResponse::getString(row, "name", ""), "O'Brien's");
    // The item is sent with a skill_json text and read back with a parsed map under skill_data.
    EXPECT_EQ(ServerResponse::getIVal(ServerResponse::getMap(row, "skill_data"), "skill_id", 0), 7);
}

// Texts that are no JSON object give nothing for the row, a quote inside
// one survives, and the rest of the write still lands.
TEST_F(EquipmentDataTest, jsonTextsThatAreMissingOrBadAreStoredAsNothing)
{
    const struct {
        const char* name;
        Variant skill;
        bool stored;
    } cases[] = {
        { "missing", Variant(), false },
        { "empty", std::string(), false },
        { "malformed", std::string("{\"skill_id\": "), false },
        { "quote", std::string("{\"name\": \"it's\"}"), true },
        { "array", std::string("[1,2]"), false },
        { "number", 12, false },
    };
    VariantMap items;
    std::int32_t uid = 1;
    for (const auto& testCase : cases) {
        VariantMap one = item(uid++);
        // The default item brings a good skill_json, which has to go so that the "missing" case
        // really has none.
        one.erase("skill_json");
        if (!testCase.skill.isNone())
            one["skill_json"] = testCase.skill;
        // Each item also carries a good ability, to show that a bad skill text does not take its
        // neighbour in the row with it.
        one["ability_json"] = std::string("{\"ability_id\": 3}");
        items[testCase.name] = one;
    }
    ASSERT_TRUE(EquipmentData::writeUserEquipment(items));
    const VariantMap rows = EquipmentData::readUserEquipment(kAvatar);
    ASSERT_EQ(rows.size(), std::size(cases));
    for (const auto& [index, value] : rows) {
        const VariantMap row = ServerResponse::getMap(value);
        // The uids were given out from 1 in the order of the cases, so uid 4 is cases[3]. The
        // items' map keys are names and say nothing about that order.
        const auto& testCase = cases[ServerResponse::getIVal(row, "u_id", 0) - 1];
        EXPECT_EQ(row.count("skill_data"), testCase.stored ? 1u : 0u) << testCase.name;
        EXPECT_EQ(ServerResponse::getIVal(ServerResponse::getMap(row, "ability_data"), "ability_id", 0), 3);
    }
    // u_id 4, the fourth row.
    EXPECT_EQ(ServerResponse::getString(
                  ServerResponse::getMap(ServerResponse::getMap(rows, "3"), "skill_data"), "name", ""),
        "it's");
}

// A refused write keeps the old rows and says so.
TEST_F(EquipmentDataTest, aRefusedReplacementKeepsTheOldRows)
{
    ASSERT_TRUE(EquipmentData::addWriteUserEquipment({ { "a", item(9) }, { "b", item(10) } }));
    // The trigger makes SQLite refuse uid 66 alone. Item 5 would be accepted by itself, so finding
    // two rows that begin with uid 9 shows that the deletion and any insert before the failure
    // were both undone.
    ASSERT_TRUE(database->execQuery("create trigger refuse before insert on user_equip when new.u_id = 66 "
                                    "begin select raise(abort, 'refused'); end"));
    EXPECT_FALSE(EquipmentData::writeUserEquipment({ { "a", item(5) }, { "b", item(66) } }));
    EXPECT_EQ(rowCount(), 2);
    EXPECT_EQ(ServerResponse::getIVal(ServerResponse::getMap(EquipmentData::readUserEquipment(kAvatar), "0"), "u_id", 0), 9);
}

TEST_F(EquipmentDataTest, removalTakesOnlyWholeNumbers)
{
    ASSERT_TRUE(EquipmentData::addWriteUserEquipment({ { "a", item(9) }, { "b", item(10) }, { "c", item(11) } }));
    // A text that tries to widen the statement reads as its leading number.
    EXPECT_TRUE(EquipmentData::removeWriteUserEquipment({ { "0", 9 }, { "1", std::string("10) or (1=1") }, { "2", Variant() }, { "3", VariantMap {} } }));
    // 9 and 10 are gone and 11 is left. The text was read as 10, and the empty value and the map
    // removed nothing; had the text entered the statement whole, its condition would have matched
    // all the rows.
    EXPECT_EQ(rowCount(), 1);
    // Takes the last row away, so the next write also shows that an emptied table still accepts
    // items.
    EXPECT_TRUE(EquipmentData::removeWriteUserEquipment({ { "0", 11 } }));
    EXPECT_TRUE(EquipmentData::addWriteUserEquipment({ { "a", item(12) } }));
    const VariantMap rows = EquipmentData::readUserEquipment(kAvatar);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(ServerResponse::getIVal(ServerResponse::getMap(rows, "0"), "u_id", 0), 12);
}

TEST_F(EquipmentDataTest, warehouseRowsAndTheirCopyFollowEachOther)
{
    // The slot number is given twice, as the argument and as slot_id inside each item, and both
    // agree.
    ASSERT_TRUE(EquipmentData::addWriteUserEquipmentDeposit(
        2, kAvatar, { { "a", item(5, { { "slot_id", 2 } }) }, { "b", item(6, { { "slot_id", 2 } }) } }));
    ASSERT_TRUE(EquipmentData::addWriteUserEquipmentDeposit(3, kAvatar, { { "a", item(7, { { "slot_id", 3 } }) } }));
    VariantMap copy = EquipmentData::readUserEquipmentDeposit(2, kAvatar);
    ASSERT_EQ(copy.size(), 2u);
    // Warehouse rows are keyed from "1", unlike the owned rows, which start at "0".
    EXPECT_EQ(ServerResponse::getString(ServerResponse::getMap(copy, "1"), "u_id", ""), "5");
    ASSERT_TRUE(EquipmentData::removeWriteUserEquipmentDeposit(2, kAvatar, { { "0", 5 } }));
    copy = EquipmentData::readUserEquipmentDeposit(2, kAvatar);
    ASSERT_EQ(copy.size(), 1u);
    // The keys are positions and not fixed names: once 5 is removed, uid 6 moves from "2" to "1".
    EXPECT_EQ(ServerResponse::getString(ServerResponse::getMap(copy, "1"), "u_id", ""), "6");
    // Item 6 in slot 2 and item 7 in slot 3 remain, so removing from one slot leaves the other
    // alone.
    EXPECT_EQ(rowCount("user_equip_deposit"), 2);
    EXPECT_TRUE(EquipmentData::readUserEquipmentDeposit(4, kAvatar).empty());
}

// All nineteen slots come back, 0 for those not stored.
TEST_F(EquipmentDataTest, pendingOutfitChangesReadAsAllNineteenSlots)
{
    using Changes = std::map<std::uint16_t, std::int32_t>;
    // Spreads the few slots a case names over the full set from 0 to 18: a single { 7, 1200 }
    // becomes nineteen entries, with 0 in the other eighteen.
    const auto nineteen = [](Changes stored) {
        Changes all;
        for (std::uint16_t slot = 0; slot <= 18; ++slot)
            all[slot] = stored.contains(slot) ? stored[slot] : 0;
        return all;
    };
    // Dropping reports false when there was no file to drop.
    EXPECT_FALSE(EquipmentData::dropFopperyUpdateFile());
    EXPECT_EQ(EquipmentData::readFopperyUpdateFile(), nineteen({})) << "no file";

    struct Case {
        const char* name;
        VariantMap stored;
        Changes expected;
    };
    // Reading is stricter here than in the removal of items: "12a" counts as 0, not as 12. A -1 is
    // kept as it is, since it means taking a part off, which differs from the 0 of a slot without
    // a change.
    const Case cases[] = {
        { "one slot", { { "7", "1200" } }, { { 7, 1200 } } },
        { "a take-off and the hidden flag", { { "10", "-1" }, { "18", "1" } }, { { 10, -1 }, { 18, 1 } } },
        { "slots past 18 are none", { { "25", "3" }, { "19", "4" } }, {} },
        { "texts that are no number read as 0",
            { { "6", "x" }, { "3", "" }, { "4", "12a" }, { "2", Variant(VariantMap {}) }, { "18", "1" } },
            { { 18, 1 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is written directly and not through writeFopperyUpdateFile, since these texts
        // and slot numbers would not fit its numeric map.
        ASSERT_TRUE(FileAsync::getInstance()->writeValueMap(EquipmentData::kFopperyUpdateFile, c.stored, true));
        EXPECT_EQ(EquipmentData::readFopperyUpdateFile(), nineteen(c.expected));
    }

    ASSERT_TRUE(EquipmentData::writeFopperyUpdateFile({ { 7, 1200 }, { 10, -1 } }));
    // Answers whether a file is there; it turns false again once the file is dropped.
    EXPECT_TRUE(EquipmentData::getFopperyUpdateFile());
    EXPECT_EQ(EquipmentData::readFopperyUpdateFile(), nineteen({ { 7, 1200 }, { 10, -1 } }));
    EXPECT_TRUE(EquipmentData::dropFopperyUpdateFile());
    EXPECT_FALSE(EquipmentData::getFopperyUpdateFile());
}

TEST_F(EquipmentDataTest, appearanceMapsConvertBothWays)
{
    // Three entries go in and nineteen come out: 40 is no slot and is dropped, and the slots not
    // given are filled with 0.
    const auto named = EquipmentOperation::changeEquipDataForStringKey({ { 7, 5 }, { 18, 2 }, { 40, 9 } });
    ASSERT_EQ(named.size(), 19u);
    EXPECT_EQ(named.at("weapon"), 5u);
    EXPECT_EQ(named.at("head_acc_off"), 2u);
    EXPECT_EQ(named.at("hair_front"), 0u);
    // Going back by number also gives all nineteen, and the dropped 40 does not return.
    const auto numbered = EquipmentOperation::changeEquipDataForIntKey(named);
    ASSERT_EQ(numbered.size(), 19u);
    EXPECT_EQ(numbered.at(7), 5u);
    EXPECT_EQ(numbered.count(40), 0u);
}

// --- Rules ---

TEST_F(EquipmentDataTest, subSlotCorrectionNeverZeroesAPositiveStat)
{
    // The correction is 30 percent: 100 gives 30, and 3 gives 0.9, which comes out as 1 and not 0.
    // A stat of 0 stays 0.
    EXPECT_EQ(EquipmentData::getSubCorrectionStatus(100), 30u);
    EXPECT_EQ(EquipmentData::getSubCorrectionStatus(3), 1u);
    EXPECT_EQ(EquipmentData::getSubCorrectionStatus(0), 0u);
}

TEST_F(EquipmentDataTest, limitBreaksLeftAndAwakeningLevels)
{
    // For UR the levels still open are divided by the 5 a limit break adds: (80 - 60) / 5 = 4, and
    // at 80 none are left. The unknown rarity 7 gives 0 instead of failing.
    EXPECT_EQ(EquipmentData::getRemainingLimitOverNum(4, 60), 4);
    EXPECT_EQ(EquipmentData::getRemainingLimitOverNum(4, 80), 0);
    EXPECT_EQ(EquipmentData::getLimitOverNum(7), 0);
    // The first argument is the awakening's index: 0 gives the common first level of 10, 1 the
    // rarity's own maximum, 60 for UR.
    EXPECT_EQ(EquipmentData::getAwakingLv(0, 4), 10);
    EXPECT_EQ(EquipmentData::getAwakingLv(1, 4), 60);
    EXPECT_EQ(EquipmentData::getAwakingLv(1, 7), 0);
}

// The growth values are picked so that a result shows where it came from: 2 and 1 for a normal
// level, 20 and 10 for one past the normal maximum, 300 and 200 for each limit break.
VariantMap levelled(std::int32_t lv, std::int32_t rare, VariantMap awakenings)
{
    return VariantMap { { "lv", lv }, { "rare_id", rare }, { "atk", 100 }, { "def", 50 }, { "atk_up", 2 },
        { "def_up", 1 }, { "atk_exceed_up", 20 }, { "def_exceed_up", 10 }, { "atk_exceed_add", 300 },
        { "def_exceed_add", 200 }, { "awakening_data", std::move(awakenings) } };
}

// Each step adds its growth, and an awakening is added when its level is reached. From 9 to 11
// makes two steps of 2 and passes level 10, so 100 + 4 + 1000. Starting at 10, that awakening is
// already in the stats and is not added again, which leaves 102.
TEST_F(EquipmentDataTest, levelUpStatsWalkTheLevels)
{
    const VariantMap first { { "awakening_id", 1 }, { "atk_add", 1000 }, { "def_add", 500 } };
    const VariantMap second { { "awakening_id", 2 }, { "atk_add", 7000 }, { "def_add", 3000 } };
    const struct {
        std::int32_t from;
        std::uint16_t to;
        std::uint8_t exceed;
        VariantMap awakenings;
        std::uint32_t atk;
        std::uint32_t def;
    } cases[] = {
        { 5, 5, 0, {}, 100, 50 },
        // Through the first awakening once.
        { 9, 11, 0, { { "1", first } }, 100 + 4 + 1000, 50 + 2 + 500 },
        { 10, 11, 0, { { "1", first } }, 102, 51 },
        // Without a second entry the second level adds nothing (UR: 60).
        { 59, 60, 0, { { "1", first } }, 102, 51 },
        { 59, 60, 0, { { "1", first }, { "2", second } }, 102 + 7000, 51 + 3000 },
        // UR normal maximum 80 - 4 * 5 = 60: 60 still grows normally, 61 by the exceed values.
        { 60, 61, 0, {}, 120, 60 },
        { 59, 60, 2, {}, 102 + 600, 51 + 400 },
    };
    for (const auto& testCase : cases) {
        EquipmentBase* record = EquipmentBase::create(levelled(testCase.from, 4, testCase.awakenings));
        // The third argument is the number of limit breaks being added: 2 give 2 * 300 = 600
        // attack and 2 * 200 = 400 defence on top of the levels.
        const auto stats = EquipmentData::getLevelUpStatus(record, testCase.to, testCase.exceed);
        EXPECT_EQ(stats.at("atk"), testCase.atk) << testCase.from << "->" << testCase.to;
        EXPECT_EQ(stats.at("def"), testCase.def) << testCase.from << "->" << testCase.to;
    }
}

TEST_F(EquipmentDataTest, totalsCountTheMainSlotInFullAndSubSlotsCorrected)
{
    // Item 5 goes into the main weapon slot below, 6 into a sub slot, and 7, an accessory, into
    // slot 2. Its defence of 3 is small enough to meet the rule that a positive stat does not
    // become 0.
    ASSERT_TRUE(EquipmentData::addWriteUserEquipment({ { "a", item(5, { { "atk", 100 }, { "def", 10 }, { "cost", 4 }, { "awaking_hp", 20 } }) },
            { "b", item(6, { { "atk", 100 }, { "def", 10 }, { "cost", 3 } }) },
            { "c", item(7, { { "equip_kind", 3 }, { "atk", 0 }, { "def", 3 }, { "cost", 2 } }) } }));
    ASSERT_TRUE(EquipmentData::writeAvatarEquip(kAvatar,
        { { "0", VariantMap { { "equip_kind", 1 }, { "slot_id", 0 }, { "equip_u_id", 5 } } },
            { "1", VariantMap { { "equip_kind", 1 }, { "slot_id", 1 }, { "equip_u_id", 6 } } },
            { "2", VariantMap { { "equip_kind", 3 }, { "slot_id", 2 }, { "equip_u_id", 7 } } },
            // Worn but not owned: counts nothing.
            { "3", VariantMap { { "equip_kind", 2 }, { "slot_id", 0 }, { "equip_u_id", 99 } } } }));
    const TotalEquipStatusData total = EquipmentData::createTotalParam(kAvatar);
    // The main weapon counts its full 100, the sub weapon 30 percent of it.
    EXPECT_EQ(total.atk, 100 + 30);
    // 10 from the main slot, 3 from the sub weapon's 10, and 1 from the accessory's 3, where 0.9
    // is raised to 1.
    EXPECT_EQ(total.def, 10 + 3 + 1);
    EXPECT_EQ(total.hp, 20);
    // Costs are not corrected for sub slots: 4 + 3 = 7.
    EXPECT_EQ(total.weaponCost, 7);
    EXPECT_EQ(total.accessoryCost, 2);
    // The worn clothes name uid 99, which is not in the owned table, so they add no cost.
    EXPECT_EQ(total.clothesCost, 0);
    EXPECT_EQ(total.total, total.atk + total.def + total.hp + total.sp);
}

// The maximum's colour says how many limit breaks are left.
TEST_F(EquipmentDataTest, theLevelLabelColoursItsMaximumByTheLimitBreaksLeft)
{
    // The item is UR with a limit of 80: a maximum of 80 has no limit break left, 60 has (80 - 60)
    // / 5 = 4 left, and 55 lies below the normal maximum of 60.
    const struct {
        std::uint16_t lvMax;
        engine::Color3B colour;
    } cases[] = { { 80, NamedColor::SKYBLUE }, { 55, NamedColor::WHITE }, { 60, NamedColor::YELLOW } };
    for (const auto& testCase : cases) {
        engine::RefPtr<engine::Node> node(EquipmentData::getLevelSignage(12, testCase.lvMax, 4, 14, NamedColor::YELLOW));
        // The children's order matters to the lookups below: the maximum is the first child and
        // the current level the third.
        ASSERT_EQ(node->getChildrenCount(), 3u);
        auto* maximum = dynamic_cast<engine::Label*>(node->getChildren()[0]);
        auto* level = dynamic_cast<engine::Label*>(node->getChildren()[2]);
        ASSERT_NE(maximum, nullptr);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(maximum->getString(), std::to_string(testCase.lvMax));
        EXPECT_EQ(level->getString(), "12");
        EXPECT_TRUE(maximum->getColor() == testCase.colour) << testCase.lvMax;
        // The level has to end up at or to the left of the node's origin.
        EXPECT_LE(level->getPositionX(), 0.0f);
    }
}

TEST_F(EquipmentDataTest, namesOfPartsRaritiesAndSortOrders)
{
    // The first number is the kind, the second the kind within it. An unknown weapon kind such as
    // 200 falls back to the general name, while an unknown special kind gives an empty text.
    EXPECT_EQ(EquipmentData::getPartsName(1, 1), "剣");
    EXPECT_EQ(EquipmentData::getPartsName(1, 200), "武器");
    EXPECT_EQ(EquipmentData::getPartsName(8, 3), "限界突破");
    EXPECT_EQ(EquipmentData::getPartsName(8, 200), "");
    EXPECT_EQ(EquipmentData::getPartsNameSimple(8), "特殊素材");
    EXPECT_EQ(EquipmentData::getRarityName(4), "UR");
    EXPECT_EQ(EquipmentData::getRarityName(0), "");
    // No file has been written yet, so this is the default order. The file is read again on each
    // call, so the choice stored next shows at once.
    EXPECT_EQ(EquipmentData::getNowSortTypeName("SMTELiEDat.plist"), "入手順");
    ASSERT_TRUE(FileAsync::getInstance()->writeValueMap("SMTELiEDat.plist", { { "select_item", 4 } }, true));
    EXPECT_EQ(EquipmentData::getNowSortTypeName("SMTELiEDat.plist"), "攻撃");
}

} // namespace
