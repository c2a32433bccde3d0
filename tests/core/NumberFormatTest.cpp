/*
 * Holds the number formatter to the C library: fixed() must give the same text as printf's "%f",
 * first for picked edge values and then for a large seeded random set. The integer functions are
 * compared with a literal, at the ends of their ranges.
 */
#include "core/NumberFormat.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

// The longest result is that of -DBL_MAX: a sign, 309 digits, the point and six decimals make 317
// characters, so 512 are enough and the returned length is the true one.
std::string printfFixed(double value)
{
    char buf[512];
    const int length = std::snprintf(buf, sizeof buf, "%f", value);
    return std::string(buf, static_cast<std::size_t>(length));
}

// Copying the bytes reads the pattern as a double without breaking the aliasing rules, as a
// pointer cast would.
double fromBits(std::uint64_t bits)
{
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

TEST(NumberFormatTest, FixedMatchesPrintfOnChosenValues)
{
    // An exact tie goes to the even last digit: 0.0078125 gives 0.007812 and 0.0234375 gives
    // 0.023438. Decimals such as 0.0000005 have no exact binary form, so the stored value decides
    // their rounding.
    const double values[] = {
        0.0,
        -0.0,
        1.0,
        1.5,
        -1.5,
        0.1,
        0.5,
        1.0 / 128, // 0.0078125: an exact tie, rounded to even
        3.0 / 128, // 0.0234375: an exact tie, rounded to even
        5.0 / 128,
        0.0000005,
        0.0000015,
        0.0000025,
        -0.0000005,
        0.9999995,
        0.99999949999,
        9.9999995,
        123456.1234565,
        -1e-9,
        1e-7,
        4.9e-324,
        DBL_MIN,
        2147483647.0,
        2147483648.0,
        -2147483649.0,
        9007199254740992.0, // 2^53
        9007199254740993.0,
        9223372036854775807.0, // rounds to 2^63
        9223372036854774784.0, // largest below 2^63
        18446744073709551616.0, // 2^64
        1e20,
        1e300,
        DBL_MAX,
        -DBL_MAX,
        3.14159265358979,
        static_cast<double>(1.1f),
        static_cast<double>(16777217.0f),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(),
        -std::numeric_limits<double>::quiet_NaN(),
    };
    for (const double value : values) {
        // Comparing texts rather than numbers also covers NaN, which equals nothing, and the sign
        // of -0.0.
        EXPECT_EQ(NumberFormat::fixed(value), printfFixed(value)) << "bits of " << printfFixed(value);
    }
}

TEST(NumberFormatTest, FixedMatchesPrintfOnRandomValues)
{
    // The seed is fixed, so a failing index can be reached again by another run.
    std::mt19937_64 random(12345);
    std::uniform_int_distribution<int> exponent(-30, 70);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<std::int64_t> whole(-100000000, 100000000);
    for (int i = 0; i < 100000; ++i) {
        // Any bit pattern, scaled values, values near six-decimal ties and
        // multiples of small powers of two (exact ties).
        const double values[] = {
            fromBits(random()),
            std::ldexp(unit(random), exponent(random)),
            static_cast<double>(whole(random)) / 1000000.0 + 5e-7,
            static_cast<double>(whole(random)) / 2097152.0,
            static_cast<double>(static_cast<float>(unit(random) * 1000.0)),
        };
        for (const double value : values) {
            // Stops at the first mismatch; a broken formatter could otherwise report up to 500000
            // of them.
            ASSERT_EQ(NumberFormat::fixed(value), printfFixed(value)) << i;
        }
    }
}

TEST(NumberFormatTest, IntegersAreDecimal)
{
    std::string out;
    NumberFormat::appendInt(out, 0);
    out += ' ';
    NumberFormat::appendInt(out, -2147483648LL);
    out += ' ';
    // The smallest 64-bit value has no positive counterpart, so a formatter that simply negates it
    // would overflow.
    NumberFormat::appendInt(out, std::numeric_limits<std::int64_t>::min());
    out += ' ';
    NumberFormat::appendUint(out, std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(out, "0 -2147483648 -9223372036854775808 18446744073709551615");
}

} // namespace
