// The special-event points of a battle: the formulas (hand-computed in
// single precision below each case), the counters, and the per-room entries
// of "SEBDa.plist" in the avatar's database, hostile contents included.

#include "battle/engine/BattleEvaluation.h"
#include "battle/engine/BattlePointAggregateData.h"
#include "battle/engine/BattleTimer.h"

#include "core/CryptoEx.h"
#include "data/Database.h"
#include "data/Define.h"
#include "data/DefineBattle.h"
#include "data/FileAsync.h"
#include "support/DatabaseTestEnv.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Points = BattlePointAggregateData;
// Must equal the "DEF_QUEST_FLG_RAID" that define sets, since a raid is recognised by comparing
// with that value.
constexpr std::uint8_t kRaid = 3;

// Each test starts with the default factors, a timer at zero and a table to store the file in.
class BattlePointAggregateDataTest : public support::DatabaseTestEnv {
protected:
    void SetUp() override
    {
        support::DatabaseTestEnv::SetUp();
        // The heal formula divides by a value that grows with battle time, so the hand-computed
        // results hold only at 0 seconds.
        BattleTimer::reset();
        define({});
        Database* database = Database::createInstance(21);
        ASSERT_NE(database, nullptr);
        ASSERT_TRUE(createSimpleTable(database));
    }
    void TearDown() override
    {
        // The factors live in singletons. Dropping them keeps a changed factor from reaching the
        // next test.
        DefineUtil::delInstance();
        DefineBattleUtil::delInstance();
        support::DatabaseTestEnv::TearDown();
    }
    // The factors, some of them replaced.
    static void define(const VariantMap& changes)
    {
        // Every call starts again from the full set of factors, so replacements made by an earlier
        // call do not linger.
        VariantMap contents { { "DEF_QUEST_FLG_RAID", kRaid }, { "DEF_EVENT_PT_DAMAGE_BASE_FIXED_VALUE", "0.5" },
            { "DEF_EVENT_PT_DAMAGE_HP_OVER_BASE_FIXED_VALUE", "0.3" }, { "DEF_EVENT_PT_HEAL_HEAL_VALUE", "2.0" },
            { "DEF_EVENT_PT_HEAL_BASE_FIXED_VALUE", "1.0" }, { "DEF_EVENT_PT_HEAL_QUEST_LV_FIXED_VALUE", "10" },
            { "DEF_EVENT_PT_HEAL_QUEST_LV_FIXED_VALUE2", "20" }, { "DEF_EVENT_PT_BUFF_QUEST_LV_FIXED_VALUE", "1.5" },
            { "DEF_EVENT_PT_BUFF_BASE_FIXED_VALUE", "2.0" }, { "DEF_EVENT_PT_DEBUFF_QUEST_LV_FIXED_VALUE", "0.5" },
            { "DEF_EVENT_PT_DEBUFF_BASE_FIXED_VALUE", "1.0" } };
        for (const auto& [key, value] : changes)
            contents[key] = value;
        DefineUtil::getInstance()->setDefineContents(contents);
    }
    // Stores the map exactly as given, without the encoding that readable contents need. This is
    // how unreadable files get in place.
    static void writeRaw(const VariantMap& stored) { FileAsync::getInstance()->writeValueMap(Points::kFileName, stored, false); }
};

TEST_F(BattlePointAggregateDataTest, EachDeedGivesItsPointsAndNeverFewerThanOne)
{
    // damage: 1000 × (0.5 + 250/1000) = 750; over: 100 × (0.3 + 0.25) = 55.000001 → 55
    EXPECT_EQ(Points::getDamagePointCalc(1000, 250), 750u);
    EXPECT_EQ(Points::getDamageHpOverPointCalc(100, 250), 55u);
    // heal: x = 50 × 2 × (1 + 0) = 100; y = 10 + (20 / 5) × 0 s = 10 → 10
    EXPECT_EQ(Points::getHealPointCalc(50, 5, 0), 10u);
    // A heal of 0 HP still gives one point.
    EXPECT_EQ(Points::getHealPointCalc(0, 5, 0), 1u);
    // buff: b = (unsigned)(7 × 1.5) = 10; 10 × (2 + 0.5) = 25
    EXPECT_EQ(Points::getBuffPointCalc(7, 500), 25u);
    // debuff: b = (unsigned)(7 × 0.5) = 3; 3 × (1 + 0.5) = 4.5 → 4
    EXPECT_EQ(Points::getDeBuffPointCalc(7, 500), 4u);
    // 0 × (0.5 + 0) is 0, raised to the least point.
    EXPECT_EQ(Points::getDamagePointCalc(0, 0), 1u);
    EXPECT_EQ(Points::minEventPt(0), 1u);
    EXPECT_EQ(Points::minEventPt(9), 9u);
}

TEST_F(BattlePointAggregateDataTest, ADivisorOfZeroOrACorruptFactorGivesTheLeastPoint)
{
    // Each case replaces some factors and sets the quest level. The healed amount is 50 and the
    // time 0 throughout, so x is 100 unless the heal factor itself changes.
    struct Case {
        const char* what;
        VariantMap changes;
        std::uint8_t questLv;
        std::uint32_t expected;
    };
    const Case cases[] = {
        // y = 0 + 0: no division by zero, one point.
        { "both heal level factors 0", { { "DEF_EVENT_PT_HEAL_QUEST_LV_FIXED_VALUE", "0" },
            { "DEF_EVENT_PT_HEAL_QUEST_LV_FIXED_VALUE2", "0" } }, 5, 1 },
        // No level to divide by: y = 10 alone, 100 / 10.
        { "quest level 0", {}, 0, 10 },
        { "quest level 0 and no fixed part", { { "DEF_EVENT_PT_HEAL_QUEST_LV_FIXED_VALUE", "0" } }, 0, 1 },
        { "a negative divisor", { { "DEF_EVENT_PT_HEAL_QUEST_LV_FIXED_VALUE", "-10" } }, 5, 1 },
        { "a negative heal factor", { { "DEF_EVENT_PT_HEAL_HEAL_VALUE", "-2" } }, 5, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        define(c.changes);
        // With the negative divisor y is -10 + (20 / 5) × 0 = -10 and 100 / -10 = -10; with the
        // negative heal factor x is -100 and -100 / 10 = -10. Both end as one point.
        EXPECT_EQ(Points::getHealPointCalc(50, c.questLv, 0), c.expected);
    }
    // 1000 × (-3 + 0) = -3000, which has to be caught before it is turned into an unsigned number.
    define({ { "DEF_EVENT_PT_DAMAGE_BASE_FIXED_VALUE", "-3" } });
    EXPECT_EQ(Points::getDamagePointCalc(1000, 0), 1u) << "a negative result does not wrap round";
}

TEST_F(BattlePointAggregateDataTest, CountersAddUpBuffsByTheirLevelFactorAndOthersApart)
{
    engine::RefPtr<Points> points = Points::create("roomA", 0);
    points->addDamage(300, 20);
    points->addDamage(200, 5);
    points->addHeal(40, 3);
    // (unsigned)(0 + 3 × 1.5) = 4, then (unsigned)(4 + 4.5) = 8.
    points->addBuff(3, 7);
    // The fraction is cut off after each addition, so two buffs of 3 give 8, while a single buff
    // of 6 would give (unsigned)(6 × 1.5) = 9.
    points->addBuff(3, 7);
    // (unsigned)(5 × 0.5) = 2.
    points->addDebuff(5, 1);
    // The last argument is the key of the entry: damage and heal for 20 share one, the buff for 30
    // opens another. The own counters checked below stay as they were.
    points->addDamageOther(90, 9, 20);
    points->addHealOther(10, 1, 20);
    points->addBuffOther(2, 2, 30);
    EXPECT_EQ(points->getDamage(), 500u);
    EXPECT_EQ(points->getDamagePoint(), 25u);
    EXPECT_EQ(points->getHeal(), 40u);
    EXPECT_EQ(points->getHealPoint(), 3u);
    EXPECT_EQ(points->getBuff(), 8u);
    EXPECT_EQ(points->getBuffPoint(), 14u);
    EXPECT_EQ(points->getDebuff(), 2u);
    EXPECT_EQ(points->getDebuffPoint(), 1u);
    const Points::OtherMap others = points->getOtherBattlePointAggregateParam();
    ASSERT_EQ(others.size(), 2u);
    EXPECT_EQ(others.at(20).damage, 90u);
    EXPECT_EQ(others.at(20).heal, 10u);
    // The level factor applies to others too: 2 × 1.5 = 3.
    EXPECT_EQ(others.at(30).buff, 3u);
    // The values are decimal text, and the entries of others are not part of this map.
    EXPECT_EQ(points->getValueMap(),
        (VariantMap { { "damage", "500" }, { "heal", "40" }, { "buff", "8" }, { "debuff", "2" },
            { "damage_point", "25" }, { "heal_point", "3" }, { "buff_point", "14" }, { "debuff_point", "1" } }));
}

TEST_F(BattlePointAggregateDataTest, ARaidResumesItsRoomsEntryAndOtherBattlesNeverReadIt)
{
    engine::RefPtr<Points> first = Points::create("roomA", kRaid);
    // The largest 32-bit value; read as a signed number it is -1, so it shows whether reading back
    // keeps all the bits.
    first->addDamage(4294967295u, 7);
    Points::writeData(first->getValueMap(), "roomA");
    // An entry may hold just some of the counters. Writing it must leave roomA's entry in place.
    Points::writeData(VariantMap { { "heal", "12" } }, "roomB");

    engine::RefPtr<Points> again = Points::create("roomA", kRaid);
    EXPECT_EQ(again->getDamage(), 4294967295u) << "the full 32 bits come back from the file's \"%d\"";
    EXPECT_EQ(again->getDamagePoint(), 7u);
    EXPECT_EQ(Points::create("roomB", kRaid)->getHeal(), 12u);
    EXPECT_EQ(Points::create("roomA", 0)->getDamage(), 0u) << "not a raid: the entry is not read";

    Points::dropData("roomA");
    EXPECT_TRUE(Points::readData("roomA").empty());
    EXPECT_EQ(Points::readData("roomB"), (VariantMap { { "heal", "12" } }));
    // Dropping a room that has no entry leaves the others as they are.
    Points::dropData("missing");
    EXPECT_EQ(Points::readData("roomB"), (VariantMap { { "heal", "12" } }));
}

TEST_F(BattlePointAggregateDataTest, AHostileFileReadsAsEmptyOrAsZeroCounters)
{
    // From the outside in: no data, text that cannot be decoded, data that is not text, then
    // properly encoded contents whose room entry is not a map, and one whose counters are not
    // numbers.
    const VariantMap hostile[] = {
        VariantMap {},
        VariantMap { { "data", "not base64 at all!" } },
        VariantMap { { "data", 17 } },
        CryptoEx::encode(VariantMap { { "roomA", "text where a map stands" } }),
        CryptoEx::encode(VariantMap { { "roomA", VariantMap { { "damage", "abc" }, { "heal", VariantMap {} } } } }),
    };
    for (const VariantMap& stored : hostile) {
        // Replaces the whole file, so the readable entry written at the end of the previous round
        // is gone.
        writeRaw(stored);
        engine::RefPtr<Points> points = Points::create("roomA", kRaid);
        ASSERT_TRUE(points);
        EXPECT_EQ(points->getDamage(), 0u);
        EXPECT_EQ(points->getHeal(), 0u);
        // The next write replaces what could not be read.
        Points::writeData(VariantMap { { "heal", "5" } }, "roomA");
        EXPECT_EQ(Points::create("roomA", kRaid)->getHeal(), 5u);
    }
}

TEST_F(BattlePointAggregateDataTest, TheEvaluationHoldsTheAggregateOfItsRoom)
{
    // Written before the evaluation is created, because the aggregate reads its room's entry on
    // creation.
    Points::writeData(VariantMap { { "buff_point", "6" } }, "roomR");
    engine::RefPtr<BattleEvaluation> evaluation = BattleEvaluation::create("roomR", kRaid);
    ASSERT_NE(evaluation->getBattlePointAggregateData(), nullptr);
    EXPECT_EQ(evaluation->getBattlePointAggregateData()->getRoomName(), "roomR");
    EXPECT_EQ(evaluation->getBattlePointAggregateData()->getBuffPoint(), 6u);
}

} // namespace
