/*
 * Pins the random generator to exact sequences, so that a seed gives the same numbers everywhere.
 * Raw outputs are compared with known values and with std::mt19937; integer and real draws are
 * then checked against rules applied to that reference. Since each draw moves the shared state on,
 * the tests also fix how many outputs a call consumes.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <numeric>
#include <random>

using engine::Random;

namespace {

// The documented rule, applied to a reference std::mt19937.
std::int32_t referenceUniformInt(std::mt19937& mt, std::int32_t min, std::int32_t max)
{
    // Unsigned arithmetic keeps the difference from overflowing: -35..35 gives 71. The full int
    // range has 2 to the power 32 values, so its count wraps to 0.
    std::uint32_t count = std::uint32_t(max) - std::uint32_t(min) + 1u;
    if (count == 1u)
        return min;
    if (count == 0u)
        return std::int32_t(std::uint32_t(mt()));
    // For 0..100 the count is 101 and 100 needs 7 bits, so the mask is 127 and draws from 101 to
    // 127 are repeated. With a power of two as count nothing is ever repeated.
    int bits = std::bit_width(count - 1u);
    // Shifting a 32-bit value by 32 is undefined, so the full mask is written out.
    std::uint32_t mask = bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1u;
    std::uint32_t draw;
    do
        draw = std::uint32_t(mt()) & mask;
    while (draw >= count);
    return std::int32_t(std::uint32_t(min) + draw);
}

TEST(RandomTest, RawOutputsAreTheStandardMersenneTwister)
{
    Random random;
    const std::array<std::uint32_t, 6> expected { 3499211612u, 581869302u, 3890346734u, 3586334585u, 545404204u,
        4161255391u };
    for (auto value : expected)
        EXPECT_EQ(random.next32(), value);

    // Starts the sequence again, so that the loop ends on exactly the 10000th output.
    random.seed(Random::kDefaultSeed);
    std::uint32_t last = 0;
    for (int i = 0; i < 10000; ++i)
        last = random.next32();
    EXPECT_EQ(last, 4123659995u); // the standard's check value for mt19937

    Random seeded(42);
    std::mt19937 reference(42);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(seeded.next32(), std::uint32_t(reference()));
}

TEST(RandomTest, The31BitDrawIsTheLow31Bits)
{
    // A mask, not a shift.
    Random random;
    // The first raw output 3499211612 loses its top bit and gives 1351727964; 581869302 is below 2
    // to the power 31 and stays the same.
    const std::array<std::int32_t, 6> expected { 1351727964, 581869302, 1742863086, 1438850937, 545404204,
        2013771743 };
    for (auto value : expected)
        EXPECT_EQ(random.next31(), value);

    Random a(7), b(7);
    std::mt19937 reference(7);
    for (int i = 0; i < 1000; ++i) {
        auto raw = std::uint32_t(reference());
        ASSERT_EQ(a.next31(), std::int32_t(raw & 0x7FFFFFFFu));
        // This range has 2 to the power 31 values, so it takes 31 bits, never redraws and equals
        // next31.
        ASSERT_EQ(b.uniformInt(0, INT32_MAX), std::int32_t(raw & 0x7FFFFFFFu));
    }
}

TEST(RandomTest, IntegerRangesTakeTheLowBitsAndRedraw)
{
    // 0..100: 7 bits per try, redrawn above 100.
    Random random;
    // The first raw output has 92 in its low 7 bits. The next three have 118, 110 and 121 and are
    // redrawn, so the second result, 44, comes from the fifth output.
    const std::array<int, 8> zeroToHundred { 92, 44, 95, 5, 97, 58, 43, 99 };
    for (int value : zeroToHundred)
        EXPECT_EQ(random.uniformInt(0, 100), value);

    // 100000..999999: the low 20 bits, redrawn above 899999 (the game's seed).
    random.seed(Random::kDefaultSeed);
    const std::array<int, 8> seeds { 213500, 229774, 304665, 244684, 605823, 296613, 472705, 250458 };
    for (int value : seeds)
        EXPECT_EQ(random.uniformInt(100000, 999999), value);

    // The ranges the game uses, against the rule on a reference twister.
    const std::pair<int, int> ranges[] = { { 1, 360 }, { -35, 35 }, { 20, 50 }, { 0, 180 }, { 0, 999 }, { 0, 1 },
        { 0, 2 }, { INT_MIN, INT_MAX }, { INT_MIN, 0 }, { -1, INT_MAX }, { 0, 65536 } };
    for (auto [min, max] : ranges) {
        // Both generators start afresh for each range, so a mismatch in one does not carry over to
        // the next.
        Random mine(2024);
        std::mt19937 reference(2024);
        for (int i = 0; i < 2000; ++i) {
            int value = mine.uniformInt(min, max);
            ASSERT_EQ(value, referenceUniformInt(reference, min, max)) << min << ".." << max;
            ASSERT_GE(value, min);
            ASSERT_LE(value, max);
        }
    }
}

TEST(RandomTest, OneValueRangesUseNoDrawAndReversedEndsAreSwapped)
{
    Random random;
    EXPECT_EQ(random.uniformInt(5, 5), 5);
    EXPECT_EQ(random.uniformInt(-9, -9), -9);
    EXPECT_EQ(random.next32(), 3499211612u); // still the first output

    Random a(3), b(3);
    // Swapped ends must also use up the same draws, or the two generators would drift apart.
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(a.uniformInt(10, 1), b.uniformInt(1, 10));
}

TEST(RandomTest, RealsAreGenerateCanonicalOverTwoOutputs)
{
    Random random;
    std::mt19937 reference;
    for (int i = 0; i < 5000; ++i) {
        double value = random.uniformReal();
        // One real takes two 32-bit outputs, the first as the low half. The extra parentheses keep
        // the macro from splitting at the template's comma.
        ASSERT_EQ(value, (std::generate_canonical<double, 53>(reference)));
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 1.0);
    }
    random.seed(Random::kDefaultSeed);
    EXPECT_DOUBLE_EQ(random.uniformReal(), 0.1354770042967805);
    EXPECT_DOUBLE_EQ(random.uniformReal(), 0.8350085899945795);

    // In a range: min + (max - min) * u, with the same draws.
    Random ranged;
    Random unit;
    for (int i = 0; i < 1000; ++i) {
        double u = unit.uniformReal();
        double value = ranged.uniformReal(-1.0, 1.0);
        // Compared exactly, so the order of the arithmetic matters as well as the draws.
        ASSERT_EQ(value, -1.0 + 2.0 * u);
        ASSERT_GE(value, -1.0);
        ASSERT_LT(value, 1.0);
    }
}

TEST(RandomTest, SeedingRepeatsTheSequence)
{
    Random& shared = Random::shared();
    EXPECT_EQ(&shared, &Random::shared());
    shared.seed(99);
    std::vector<std::uint32_t> first;
    for (int i = 0; i < 50; ++i)
        first.push_back(shared.next32());
    shared.seed(99);
    for (auto value : first)
        ASSERT_EQ(shared.next32(), value);
    Random separate(99);
    for (auto value : first)
        ASSERT_EQ(separate.next32(), value);
    // The shared generator outlives this test, so it is put back to the default seed and one draw
    // is checked.
    shared.seed(Random::kDefaultSeed);
    EXPECT_EQ(shared.next32(), 3499211612u);
}

TEST(RandomTest, WorksWithStandardAlgorithms)
{
    std::vector<int> a(20), b(20);
    std::iota(a.begin(), a.end(), 0);
    std::iota(b.begin(), b.end(), 0);
    Random first(5), second(5);
    std::shuffle(a.begin(), a.end(), first);
    std::shuffle(b.begin(), b.end(), second);
    // Two shuffles are compared with each other, not with a fixed list, because the order
    // std::shuffle produces depends on the standard library.
    EXPECT_EQ(a, b);
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(20);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected);
}

TEST(RandomTest, IntegerDrawsAreUniform)
{
    Random random(12345);
    std::array<int, 10> counts {};
    const int draws = 100000;
    for (int i = 0; i < draws; ++i)
        ++counts[static_cast<size_t>(random.uniformInt(0, 9))];
    for (int count : counts) {
        // The expected count is 10000 and the bounds are 9500 and 10500, more than five standard
        // deviations of about 95 away. The fixed seed makes the outcome the same on every run.
        EXPECT_GT(count, draws / 10 * 95 / 100);
        EXPECT_LT(count, draws / 10 * 105 / 100);
    }
}

} // namespace
