/*
 * Checks how one battle's evaluation record keeps count: the death count wraps at a byte, elapsed
 * times add up to the clear time, and cooperation flags exist only for the ids in the defines that
 * SetUp loads before each test.
 */
#include "battle/engine/BattleEvaluation.h"

#include "data/DefineBattle.h"

#include "engine/AutoreleasePool.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <map>

namespace {

class BattleEvaluationTest : public testing::Test {
protected:
    void SetUp() override
    {
        DefineBattleUtil::getInstance()->setDefineContents(VariantMap { { "DEF_BATTLE_COOPERATION_COMBO", 1 },
            { "DEF_BATTLE_COOPERATION_SUMMON", 2 }, { "DEF_BATTLE_COOPERATION_BURST", 3 },
            { "DEF_BATTLE_COOPERATION_STAMP", 4 } });
    }
    void TearDown() override
    {
        engine::AutoreleasePool::getInstance()->clear();
        DefineBattleUtil::delInstance();
    }
};

TEST_F(BattleEvaluationTest, CountsWrapAtEightBitsAndOnlyTheFourCooperationKindsAreKept)
{
    engine::RefPtr<BattleEvaluation> evaluation = BattleEvaluation::create("room1", 0);
    EXPECT_EQ(evaluation->getClearTime(), 0);
    EXPECT_EQ(evaluation->getCoopFlg(), (std::map<std::uint8_t, bool> { { 1, false }, { 2, false }, { 3, false }, { 4, false } }));
    evaluation->addDeadNum(200);
    evaluation->addDeadNum(100);
    // 200 + 100 = 300 does not fit in eight bits, so 300 − 256 = 44 is left.
    EXPECT_EQ(evaluation->getDeadNum(), 44);
    // Kind 9 is not among the four defined ids, so it adds no key and changes no flag; only 3
    // turns true.
    evaluation->setCoopFlg(9);
    evaluation->setCoopFlg(3);
    EXPECT_EQ(evaluation->getCoopFlg(), (std::map<std::uint8_t, bool> { { 1, false }, { 2, false }, { 3, true }, { 4, false } }));
    evaluation->clearCoopFlg();
    EXPECT_FALSE(evaluation->getCoopFlg().at(3));
    evaluation->addElapsedTime(12);
    evaluation->addElapsedTime(30);
    EXPECT_EQ(evaluation->getClearTime(), 42);
}

} // namespace
