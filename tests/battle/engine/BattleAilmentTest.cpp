/*
 * Checks how an ailment record becomes a timed effect: which kind it names, how its frame counts
 * become seconds, and how its parameter is read for each kind. Each case installs the four ailment
 * constants, builds ailments from small records and reads the result back, including records with
 * missing or malformed fields.
 */
#include "battle/engine/BattleAilment.h"

#include "data/DefineBattle.h"

#include "engine/AutoreleasePool.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Kind = OccEffectKind;

class BattleAilmentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DefineBattleUtil::getInstance()->setDefineContents(VariantMap { { "DEF_BATTLE_AILMENT_POISON", 1 },
            { "DEF_BATTLE_AILMENT_PARAILYSIS", 2 }, { "DEF_BATTLE_AILMENT_DARKNESS", 3 },
            { "DEF_BATTLE_AILMENT_SLOW", 4 } });
    }
    void TearDown() override
    {
        engine::AutoreleasePool::getInstance()->clear();
        DefineBattleUtil::delInstance();
    }
};

TEST_F(BattleAilmentTest, KindsTimesAndParameters)
{
    struct Case {
        int kind;
        Kind expected;
        float interval;
        float param;
    };
    // Every row uses the same parameter, 50, read by kind: 50 / 1000 = 0.05 for poison and
    // darkness, 1 + 0.05 = 1.05 for slow, and the neutral 1.0 where the kind takes none. Only
    // poison keeps the interval, 30 frames / 60 = 0.5 seconds.
    const Case cases[] = {
        { 1, Kind::Poison, 0.5f, 0.05f },
        { 2, Kind::Paralysis, 0.0f, 1.0f }, // no parameter
        { 3, Kind::Darkness, 0.0f, 0.05f }, // the miss chance
        { 4, Kind::Slow, 0.0f, 1.05f }, // a factor on action and SP times
        { 9, Kind::None, 0.0f, 1.0f }, // unknown: made, but changes nothing
        { 256 + 3, Kind::Darkness, 0.0f, 0.05f }, // the low byte
    };
    for (const Case& c : cases) {
        engine::RefPtr<BattleAilment> ailment = BattleAilment::create(VariantMap { { "ailment_id", 40 },
            { "kind", c.kind }, { "param", 50 }, { "eff_interval", 30 }, { "eff_frame", 300 } });
        ASSERT_NE(ailment, nullptr) << c.kind;
        EXPECT_EQ(ailment->getOccEffectKind(), c.expected) << c.kind;
        EXPECT_EQ(ailment->getOccEffectSource(), OccEffectSource::Ailment);
        EXPECT_EQ(ailment->getOccEffectTiming(), OccEffectTiming::Received);
        EXPECT_TRUE(ailment->getWithDeadline());
        // 300 frames at 60 a second make 5 seconds, the same for each kind.
        EXPECT_FLOAT_EQ(ailment->getOccEffectTime(), 5.0f);
        EXPECT_FLOAT_EQ(ailment->getOccEffectInterval(), c.interval) << c.kind;
        EXPECT_FLOAT_EQ(ailment->getEffectParamFloat(), c.param) << c.kind;
    }
    // The slow factor is param / 1000 + 1 for any param.
    EXPECT_FLOAT_EQ(BattleAilment::create(VariantMap { { "ailment_id", 1 }, { "kind", 4 }, { "param", 1500 } })
                        ->getEffectParamFloat(),
        2.5f);
    // A poison without an interval gets 0 seconds.
    EXPECT_FLOAT_EQ(BattleAilment::create(VariantMap { { "ailment_id", 1 }, { "kind", 1 } })->getOccEffectInterval(), 0.0f);
}

TEST_F(BattleAilmentTest, HostileRecords)
{
    struct Case {
        const char* name;
        VariantMap record;
        bool made;
    };
    // An id or kind that comes out as 0 refuses the record. The kind is cut to its low byte before
    // that test: 512 is 2 x 256, leaves 0 and is refused, while an unknown kind such as 9 passes.
    // Negative frames or a malformed parameter do not prevent the ailment from being made.
    const Case cases[] = {
        { "empty", {}, false },
        { "no id", { { "kind", 1 } }, false },
        { "no kind", { { "ailment_id", 3 } }, false },
        { "kind with a zero low byte", { { "ailment_id", 3 }, { "kind", 512 } }, false },
        { "id as text", { { "ailment_id", std::string("x") }, { "kind", 1 } }, false },
        { "negative frames", { { "ailment_id", 3 }, { "kind", 1 }, { "eff_frame", -60 }, { "eff_interval", -1 } }, true },
        { "param as a map", { { "ailment_id", 3 }, { "kind", 3 }, { "param", VariantMap {} } }, true },
    };
    for (const Case& c : cases) {
        engine::RefPtr<BattleAilment> ailment = BattleAilment::create(c.record);
        EXPECT_EQ(ailment != nullptr, c.made) << c.name;
    }
}

} // namespace
