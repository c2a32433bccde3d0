/*
 * Checks Calculation's arithmetic helpers against fixed tables and its two random checks against
 * seeded generators. The ratio, digit and binary-text tests are pure input and output. The random
 * tests lean on state that outlives a call: checkRate draws from the C library's lrand48 sequence,
 * checkRatePerThousand from engine::Random::shared(). So a seed is set before draws are compared,
 * and the last test ends by putting the shared generator's default seed back.
 */
#include "core/Calculation.h"

#include "engine/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

TEST(CalculationTest, GetRatio)
{
    struct Case {
        float a;
        float b;
        float expected;
    };
    const Case cases[] = {
        { 5, 10, 0.5f },
        { 15, 10, 1.0f },
        { -1, 10, 0.0f },
        { 0, 10, 0.0f },
        { 10, 10, 1.0f },
        { 1, 0, 1.0f }, // +inf, limited
        { -1, 0, 0.0f }, // -inf, limited
        { 0, 0, 0.0f }, // NaN: no caller passes it; 0 here
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Calculation::getRatio(c.a, c.b), c.expected) << c.a << "/" << c.b;
    }
}

TEST(CalculationTest, GetRatioThousand)
{
    EXPECT_EQ(Calculation::getRatioThousand(5, 10), 500);
    EXPECT_EQ(Calculation::getRatioThousand(1, 3), 333);
    // 2/3 of a thousand is 666.67, and the result is cut, not rounded.
    EXPECT_EQ(Calculation::getRatioThousand(2, 3), 666);
    EXPECT_EQ(Calculation::getRatioThousand(20, 10), 1000);
    EXPECT_EQ(Calculation::getRatioThousand(-5, 10), 0);
    // Because the result is cut, a product a hair under 999 would come out as 998.
    EXPECT_EQ(Calculation::getRatioThousand(999, 1000), 999);
}

TEST(CalculationTest, RatePerThousandToPercentIsAFraction)
{
    EXPECT_FLOAT_EQ(Calculation::ratePerThousandToPercent(0), 0.0f);
    EXPECT_FLOAT_EQ(Calculation::ratePerThousandToPercent(250), 0.25f);
    EXPECT_FLOAT_EQ(Calculation::ratePerThousandToPercent(1000), 1.0f);
    // No upper limit applies here, unlike in getRatio: the largest 16-bit rate passes through.
    EXPECT_FLOAT_EQ(Calculation::ratePerThousandToPercent(65535), 65.535f);
}

TEST(CalculationTest, GetNumDigits)
{
    struct Case {
        std::uint32_t n;
        int digits;
    };
    // The values sit on both sides of a power of ten, where a count is easily off by one. Zero
    // still has one digit.
    const Case cases[] = {
        { 0, 1 },
        { 9, 1 },
        { 10, 2 },
        { 99, 2 },
        { 100, 3 },
        { 999999999, 9 },
        { 1000000000, 10 },
        { std::numeric_limits<std::uint32_t>::max(), 10 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Calculation::getNumDigits(c.n), c.digits) << c.n;
    }
}

TEST(CalculationTest, ConvertDecToBin)
{
    EXPECT_EQ(Calculation::convertDecToBin(0), std::string(32, '0'));
    EXPECT_EQ(Calculation::convertDecToBin(5), std::string(29, '0') + "101");
    EXPECT_EQ(Calculation::convertDecToBin(0x80000000u), "1" + std::string(31, '0'));
    EXPECT_EQ(Calculation::convertDecToBin(0xFFFFFFFFu), std::string(32, '1'));
}

TEST(CalculationTest, ConvertBinToDec)
{
    struct Case {
        const char* text;
        std::uint32_t value;
    };
    // One bad character makes the whole text 0; the good digits before it don't count, so "102" is
    // 0 and not 2.
    const Case cases[] = {
        { "", 0 },
        { "0", 0 },
        { "1", 1 },
        { "101", 5 },
        { "102", 0 },
        { " 101", 0 },
        { "-1", 0 },
        { "0000000101", 5 },
        { "11111111111111111111111111111111", 0xFFFFFFFFu },
        { "100000000000000000000000000000001", 1 }, // 33 digits: the low 32 bits
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Calculation::convertBinToDec(c.text), c.value) << c.text;
    }
    // The last value has its top bit set, so the round trip also covers numbers above the signed
    // range.
    for (const std::uint32_t n : { 0u, 1u, 12345u, 0x89ABCDEFu }) {
        EXPECT_EQ(Calculation::convertBinToDec(Calculation::convertDecToBin(n)), n);
    }
}

TEST(CalculationTest, CheckRate)
{
    // A fixed seed makes the count repeatable. 10000 draws at 0.25 should hit about 2500 times,
    // and the bounds leave 300 either way.
    srand48(42);
    int hits = 0;
    for (int i = 0; i < 10000; ++i) {
        EXPECT_TRUE(Calculation::checkRate(1.0f));
        EXPECT_FALSE(Calculation::checkRate(-0.5f));
        if (Calculation::checkRate(0.25f)) {
            ++hits;
        }
    }
    EXPECT_GT(hits, 2200);
    EXPECT_LT(hits, 2800);

    // The draw is lrand48 x 2^-31, compared with "at least".
    srand48(7);
    const double draw = static_cast<double>(lrand48()) / 2147483648.0;
    // Seeding again replays the draw just taken, so checkRate meets a known number. The 1e-6
    // margin is wider than a float's rounding below 1.
    srand48(7);
    EXPECT_TRUE(Calculation::checkRate(static_cast<float>(draw) + 1e-6f));
    srand48(7);
    EXPECT_FALSE(Calculation::checkRate(static_cast<float>(draw) - 1e-6f));
}

TEST(CalculationTest, CheckRatePerThousand)
{
    auto& shared = engine::Random::shared();
    // Each draw is the shared generator's next31() modulo 1000, compared with "below".
    for (const std::uint16_t rate : { 1, 250, 500, 999, 1000, 1001, 65535 }) {
        shared.seed(99);
        // The mirror has the same seed and stays in step as long as a check takes exactly one
        // draw.
        engine::Random mirror(99);
        for (int i = 0; i < 200; ++i) {
            const bool expected = mirror.next31() % 1000 < rate;
            EXPECT_EQ(Calculation::checkRatePerThousand(rate), expected) << rate;
        }
        // A remainder is at most 999, so rates from 1000 up cannot miss.
        if (rate >= 1000) {
            shared.seed(5);
            for (int i = 0; i < 1000; ++i) {
                EXPECT_TRUE(Calculation::checkRatePerThousand(rate));
            }
        }
    }

    // A rate of 0 is false and takes no draw.
    shared.seed(3);
    engine::Random mirror(3);
    for (int i = 0; i < 100; ++i) {
        EXPECT_FALSE(Calculation::checkRatePerThousand(0));
    }
    // Had a rate of 0 taken draws, the shared generator would be ahead of the mirror here.
    EXPECT_EQ(shared.next32(), mirror.next32());

    shared.seed(11);
    int hits = 0;
    for (int i = 0; i < 10000; ++i) {
        hits += Calculation::checkRatePerThousand(250) ? 1 : 0;
    }
    EXPECT_GT(hits, 2200);
    EXPECT_LT(hits, 2800);
    shared.seed(engine::Random::kDefaultSeed);
}

} // namespace
