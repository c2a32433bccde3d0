// The battle record DefineBattle and its drop between battles.

#include "data/DefineBattle.h"
#include "data/DefineFieldReader.h"

#include "data/DefineFieldSamples.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DefineBattleTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The holder outlives a single test, so it is dropped on both sides and no record passes
        // from one test to its neighbour.
        DefineBattleUtil::delInstance();
        DefineFieldReader::setLogSink([](const std::string&) {});
    }
    void TearDown() override
    {
        DefineFieldReader::setLogSink(nullptr);
        DefineBattleUtil::delInstance();
    }
};

TEST_F(DefineBattleTest, EveryKeyRoundTripsThroughItsField)
{
    std::vector<support::DefineField<DefineBattle>> fields;
#define VELMORA_DEFINE_FIELD(type, read, key) VELMORA_DEFINE_FIELD_SAMPLES_ENTRY(DefineBattle, type, read, key)
#include "data/define/DefineBattleFields.inc"
#undef VELMORA_DEFINE_FIELD
    // Stops here on a wrong count, because front() and back() on an empty vector are undefined.
    // The count and the two end keys pin the table's extent; the round trip alone would accept a
    // table with an entry missing.
    ASSERT_EQ(fields.size(), 116u);
    EXPECT_EQ(fields.front().key, "DEF_BATTLE_SKILL_EFFECT_BIT");
    EXPECT_EQ(fields.back().key, "DEF_BATTLE_SUPPORT_SCORE_JUDGE_TIME");
    support::expectDefineRoundTrip<DefineBattleUtil>(fields);
}

TEST_F(DefineBattleTest, DroppedAtTheEndOfABattleItReadsZeroUntilTheNextDownload)
{
    DefineBattleUtil::getInstance()->setDefineContents(VariantMap {
        { "DEF_BATTLE_AILMENT_PARAILYSIS", 2 },
        { "DEF_BATTLE_SKILL_SUB_ATTACK_CONSECTIVE", 300 },
        { "DEF_BATTLE_SUPPORT_SCORE_JUDGE_TIME", 90000 },
    });
    DefineBattle battle = DefineBattleUtil::getDefine();
    EXPECT_EQ(battle.DEF_BATTLE_AILMENT_PARAILYSIS, 2);
    // 300 doesn't fit the field and is held at the top of its range, 255; keeping the low 8 bits
    // would give 44 instead.
    EXPECT_EQ(battle.DEF_BATTLE_SKILL_SUB_ATTACK_CONSECTIVE, 255);
    EXPECT_EQ(battle.DEF_BATTLE_SUPPORT_SCORE_JUDGE_TIME, 90000);

    // As the battle controller's destructor does.
    DefineBattleUtil::delInstance();
    EXPECT_FALSE(DefineBattleUtil::hasInstance());
    // battle is a copy taken before the drop, so it has to be fetched again: the old copy would
    // still hold 2 and 90000.
    battle = DefineBattleUtil::getDefine();
    EXPECT_EQ(battle.DEF_BATTLE_AILMENT_PARAILYSIS, 0);
    EXPECT_EQ(battle.DEF_BATTLE_SUPPORT_SCORE_JUDGE_TIME, 0);

    // A "battle" map without the judge time leaves it 0.
    DefineBattleUtil::getInstance()->setDefineContents(VariantMap { { "DEF_BATTLE_AI_RANDOM", 6 } });
    EXPECT_EQ(DefineBattleUtil::getDefine().DEF_BATTLE_SUPPORT_SCORE_JUDGE_TIME, 0);
    EXPECT_EQ(DefineBattleUtil::getDefine().DEF_BATTLE_AI_RANDOM, 6);
}

} // namespace
