// The experience gauge's count: level-ups, the cap, the end of the table,
// and tables that cannot carry a run.

#include "ui/KitTest.h"

#include "ui/ExpGauge.h"

#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

class ExpGaugeTest : public kittest::KitTest {
protected:
    struct Run {
        std::vector<std::uint64_t> rankups; // the total at each level-up callback
        std::vector<std::uint64_t> ends;    // the total at each end callback
    };

    ExpGauge* make(std::uint64_t total, std::uint32_t target, std::uint16_t level, std::uint16_t cap,
        const ExpGauge::Table& table, Run& run)
    {
        ExpGauge* gauge = ExpGauge::create(total, target, level, cap, table);
        if (gauge == nullptr)
            return nullptr;
        gauge->setRankupCallback([gauge, &run] { run.rankups.push_back(gauge->getTotal()); });
        gauge->setEndCallback([gauge, &run] { run.ends.push_back(gauge->getTotal()); });
        scene->addChild(gauge);
        return gauge;
    }
    static float fillFraction(const ExpGauge* gauge)
    {
        return gauge->getFill()->getTextureRect().size.width / gauge->getFill()->getTexture()->getContentSize().width;
    }
};

TEST_F(ExpGaugeTest, CountsUpThroughLevelsToTheTargetOrTheEndOfTheTable)
{
    struct Case {
        const char* name;
        std::uint32_t target;
        std::uint16_t cap;
        ExpGauge::Table table;
        std::uint64_t endTotal;
        std::uint16_t endLevel;
        float endFill;
    };
    const std::vector<Case> cases {
        { "target inside level 2", 250, 5, { { 1, 100 }, { 2, 300 }, { 3, 600 } }, 250, 2, 150.0f / 200 },
        { "level 3 has no entry", 250, 5, { { 1, 100 }, { 2, 300 } }, 100, 2, 1 },
        { "level-up onto the cap", 1000, 2, { { 1, 100 }, { 2, 300 }, { 3, 600 } }, 100, 2, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run run;
        ExpGauge* gauge = make(90, c.target, 1, c.cap, c.table, run);
        ASSERT_NE(gauge, nullptr);
        EXPECT_FLOAT_EQ(fillFraction(gauge), 0.9f);
        gauge->playAnim();
        step(120);
        EXPECT_EQ(run.rankups, std::vector<std::uint64_t> { 100 });
        EXPECT_EQ(run.ends, std::vector<std::uint64_t> { c.endTotal });
        EXPECT_EQ(gauge->getLevel(), c.endLevel);
        EXPECT_NEAR(fillFraction(gauge), c.endFill, 1e-4);
        gauge->removeFromParent();
    }
}

TEST_F(ExpGaugeTest, EachPointTakesOneSpanthOfASecond)
{
    Run run;
    ExpGauge* gauge = make(90, 250, 1, 5, { { 1, 100 }, { 2, 300 }, { 3, 600 } }, run);
    ASSERT_NE(gauge, nullptr);
    gauge->playAnim();
    // 10 points at 1/100 s, then 150 at 1/200 s: 0.85 s in all.
    step(45);
    EXPECT_TRUE(run.ends.empty());
    step(12);
    EXPECT_EQ(run.ends.size(), 1u);
}

TEST_F(ExpGaugeTest, ALevelWithoutAnEntryEndsAtOnceWithAFullBar)
{
    Run run;
    ExpGauge* gauge = make(700, 900, 4, 5, { { 3, 600 } }, run);
    ASSERT_NE(gauge, nullptr);
    gauge->playAnim();
    EXPECT_EQ(run.ends, std::vector<std::uint64_t> { 700 });
    EXPECT_FLOAT_EQ(fillFraction(gauge), 1);
    step(10);
    EXPECT_EQ(run.ends.size(), 1u);
    EXPECT_EQ(gauge->getTotal(), 700u);
}

TEST_F(ExpGaugeTest, TablesThatCannotCarryTheRunAreRefused)
{
    struct Case {
        std::uint16_t level;
        ExpGauge::Table table;
    };
    const std::vector<Case> bad {
        { 3, { { 3, 600 } } },                         // no level 2 below the start
        { 1, { { 1, 100 }, { 2, 100 }, { 3, 600 } } }, // level 2 spans nothing
        { 1, { { 1, 100 }, { 2, 300 }, { 3, 200 } } }, // level 3 would span less than nothing
        { 1, { { 1, 0 }, { 2, 300 } } },               // level 1 spans nothing
    };
    for (const Case& c : bad)
        EXPECT_EQ(ExpGauge::create(0, 500, c.level, 5, c.table), nullptr);
    // Levels below the start are never reached and do not matter.
    EXPECT_NE(ExpGauge::create(350, 500, 3, 5, { { 1, 0 }, { 2, 300 }, { 3, 600 } }), nullptr);
}

TEST_F(ExpGaugeTest, AStartOutsideItsLevelShowsWithinTheBar)
{
    const ExpGauge::Table table { { 1, 100 }, { 2, 300 }, { 3, 600 } };
    Run run;
    // Below the level's beginning: counted from the beginning, not wrapped round.
    ExpGauge* below = make(50, 400, 2, 5, table, run);
    ASSERT_NE(below, nullptr);
    EXPECT_EQ(below->getInLevel(), 0u);
    EXPECT_FLOAT_EQ(fillFraction(below), 0);
    // Past the level's end: a full bar, and the first tick steps the level.
    ExpGauge* past = make(350, 400, 2, 5, table, run);
    ASSERT_NE(past, nullptr);
    EXPECT_FLOAT_EQ(fillFraction(past), 1);
    past->playAnim();
    step(2);
    EXPECT_EQ(past->getLevel(), 3);
}

TEST_F(ExpGaugeTest, TheEndCallbackMayDropTheGauge)
{
    Run run;
    ExpGauge* gauge = make(95, 98, 1, 5, { { 1, 100 }, { 2, 300 } }, run);
    ASSERT_NE(gauge, nullptr);
    gauge->setEndCallback([gauge, &run] {
        run.ends.push_back(gauge->getTotal());
        gauge->removeFromParent();
    });
    gauge->playAnim();
    step(30);
    EXPECT_EQ(run.ends, std::vector<std::uint64_t> { 98 });
}

} // namespace
