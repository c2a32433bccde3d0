#include "battle/engine/MyRandomizer.h"

#include "engine/AutoreleasePool.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// The golden values come from my_randomizer_vectors.py beside this file,
// which computes the generator apart from this code.

namespace {

constexpr int kTopDraw = 2147483647;
constexpr int kFirstRoundingUp = kTopDraw - 63; // 2^31 − 64

// Owns one generator; the frame's pool is drained as the engine would.
struct RandomizerHolder {
    RandomizerHolder()
        : randomizer(MyRandomizer::create())
    {
        engine::AutoreleasePool::getInstance()->clear();
    }
    MyRandomizer* operator->() const { return randomizer.get(); }
    engine::RefPtr<MyRandomizer> randomizer;
};

TEST(MyRandomizerTest, SeededRunsMatchTheIndependentVectors)
{
    struct Case {
        std::int32_t seed;
        int first;
        std::vector<int> next;
    };
    const Case cases[] = {
        { 0, 1573356726, { 846582011, 1048527972, 790947330 } },
        { 123456, 266443474, { 506943998, 405210897, 1012171582 } },
        { -1, 1576565897, { 843720899, 1048527972, 790947330 } },
        { 2147483647, 365756042, { 1437454776, 909931242, 930540472 } },
        { INT32_MIN, 1702953648, { 1166157709, 968754412, 655693771 } },
        { 42, 135956929, { 795440280, 1857898830, 936003530 } },
        // x ^ seed is zero: the seed is dropped and the run is that of seed 0.
        { 123456789, 1573356726, { 846582011, 1048527972, 790947330 } },
    };
    RandomizerHolder generator;
    RandomizerHolder other;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        // Whatever the generator drew before, the run depends on the seed alone.
        generator->get();
        EXPECT_EQ(generator->start(c.seed), c.first);
        EXPECT_EQ(other->start(c.seed), c.first);
        for (int expected : c.next) {
            EXPECT_EQ(generator->get(), expected);
            EXPECT_EQ(other->get(), expected);
        }
        generator->end();
        other->end();
    }
}

TEST(MyRandomizerTest, ScaledDrawsAfterASeedAndWithoutOne)
{
    RandomizerHolder generator;
    generator->start(123456);
    EXPECT_EQ(generator->get(1, 1000), 237);
    EXPECT_EQ(generator->get(1, 1000), 189);
    EXPECT_EQ(generator->get(1, 1000), 472);
    generator->end();

    RandomizerHolder fresh; // init state, no run
    EXPECT_EQ(fresh->get(), 677135405);
    EXPECT_EQ(fresh->get(), 504248951);
}

TEST(MyRandomizerTest, NoDrawIsNegativeAfterAnySeed)
{
    RandomizerHolder generator;
    for (std::int32_t seed : { -1, INT32_MIN, -123456, 0, 7, INT32_MAX }) {
        EXPECT_GE(generator->start(seed), 0);
        for (int i = 0; i < 2000; ++i) {
            const int draw = generator->get();
            ASSERT_GE(draw, 0) << "seed " << seed << " draw " << i;
        }
        generator->end();
    }
}

TEST(MyRandomizerTest, ScalingOfSingleDrawsAndTheLargestDraws)
{
    struct Case {
        int draw;
        int zeroToNine;
        int fiveToFive;
        float zeroToOne;
        float minusOneToOne;
    };
    const Case cases[] = {
        { 0, 0, 5, 0.0f, -1.0f },
        { 1, 0, 5, 4.656612873077393e-10f, -1.0f },
        { kFirstRoundingUp - 1, 9, 5, 0.9999999403953552f, 0.9999998807907104f },
        { kFirstRoundingUp, 10, 6, 1.0f, 1.0f },
        { kTopDraw, 10, 6, 1.0f, 1.0f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        EXPECT_EQ(MyRandomizer::scale(c.draw, 0, 9), c.zeroToNine);
        EXPECT_EQ(MyRandomizer::scale(c.draw, 5, 5), c.fiveToFive);
        EXPECT_EQ(MyRandomizer::scale_0_1(c.draw), c.zeroToOne);
        EXPECT_EQ(MyRandomizer::scale_minus1_1(c.draw), c.minusOneToOne);
    }
    // A span past the int range wraps instead of overflowing.
    EXPECT_EQ(MyRandomizer::scale(kTopDraw, INT32_MIN, INT32_MAX), INT32_MIN);
}

TEST(MyRandomizerTest, IndexDrawsStayInsideTheirEntries)
{
    // The scaled draw may answer count for the largest draws; an index never does.
    EXPECT_EQ(MyRandomizer::scale(kTopDraw, 0, 2), 3);
    RandomizerHolder generator;
    RandomizerHolder twin;
    for (int count : { 1, 2, 3, 7, 100 }) {
        generator->start(count);
        twin->start(count);
        for (int i = 0; i < 500; ++i) {
            const int index = generator->getIndex(count);
            ASSERT_GE(index, 0);
            ASSERT_LT(index, count);
            // Same draw count and value as the plain scaled draw within range.
            ASSERT_EQ(index, twin->get(0, count - 1));
        }
        generator->end();
        twin->end();
    }
    // No entries: nothing drawn.
    generator->start(5);
    twin->start(5);
    EXPECT_EQ(generator->getIndex(0), -1);
    EXPECT_EQ(generator->getIndex(-3), -1);
    EXPECT_EQ(generator->get(), twin->get());
    generator->end();
    twin->end();
}

} // namespace
