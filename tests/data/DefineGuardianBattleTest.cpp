// The guardian-battle record DefineGuardianBattle.

#include "data/DefineGuardianBattle.h"
#include "data/DefineFieldReader.h"

#include "data/DefineFieldSamples.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the guardian-battle record in two ways: the field list is expanded into a table of
// samples that a shared helper sends through the holder, and a small start-data map is stored and
// read back. The holder is static state that outlives a test, so the fixture deletes it before and
// after each one. Log lines go to an empty sink meanwhile.
class DefineGuardianBattleTest : public testing::Test {
protected:
    void SetUp() override
    {
        DefineGuardianBattleUtil::delInstance();
        DefineFieldReader::setLogSink([](const std::string&) {});
    }
    void TearDown() override
    {
        DefineFieldReader::setLogSink(nullptr);
        DefineGuardianBattleUtil::delInstance();
    }
};

TEST_F(DefineGuardianBattleTest, EveryKeyRoundTripsThroughItsField)
{
    std::vector<support::DefineField<DefineGuardianBattle>> fields;
// The included list is expanded through this macro, so it has to be defined before the include and
// is dropped after it.
#define VELMORA_DEFINE_FIELD(type, read, key) VELMORA_DEFINE_FIELD_SAMPLES_ENTRY(DefineGuardianBattle, type, read, key)
#include "data/define/DefineGuardianBattleFields.inc"
#undef VELMORA_DEFINE_FIELD
    ASSERT_EQ(fields.size(), 34u);
    EXPECT_EQ(fields.front().key, "DEF_GUARDIAN_BATTLE_SKILL_ATTACK");
    EXPECT_EQ(fields.back().key, "DEF_GUARDIAN_BATTLE_MANUAL_TUTORIAL");
    support::expectDefineRoundTrip<DefineGuardianBattleUtil>(fields);
}

TEST_F(DefineGuardianBattleTest, FilledFromTheStartDataAndDroppedWithTheBattle)
{
    // The guardian battle model hands over the "guardian_battle_define" map.
    const VariantMap startData {
        { "guardian_battle_define",
            VariantMap { { "DEF_GUARDIAN_BATTLE_MAIN_MIDIUM1", 4 }, { "DEF_GUARDIAN_BATTLE_MANUAL", "1" } } },
    };
    DefineGuardianBattleUtil::makeInstance();
    DefineGuardianBattleUtil::getInstance()->setDefineContents(startData.at("guardian_battle_define").getMap());
    EXPECT_EQ(DefineGuardianBattleUtil::getDefine().DEF_GUARDIAN_BATTLE_MAIN_MIDIUM1, 4);
    EXPECT_EQ(DefineGuardianBattleUtil::getDefine().DEF_GUARDIAN_BATTLE_MANUAL, 1);

    DefineGuardianBattleUtil::delInstance();
    // Reading after the deletion makes a new holder, so the 4 stored above is gone and the field
    // is back at 0.
    EXPECT_EQ(DefineGuardianBattleUtil::getDefine().DEF_GUARDIAN_BATTLE_MAIN_MIDIUM1, 0);
}

} // namespace
