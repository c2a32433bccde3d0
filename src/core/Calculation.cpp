/*
 * Clamps ratios, makes random draws against a rate and converts numbers to and from digits; the
 * functions share nothing but the random generators' state.
 */
#include "core/Calculation.h"

#include "engine/Random.h"

#include <cmath>
#include <cstdlib>

float Calculation::getRatio(float a, float b)
{
    const float ratio = a / b;
    // 0 / 0 is NaN, which fails every comparison, so it is tested by itself; 5 / 0 is infinity and
    // ends as 1.
    if (std::isnan(ratio) || ratio <= 0.0f) {
        return 0.0f;
    }
    if (ratio >= 1.0f) {
        return 1.0f;
    }
    return ratio;
}

std::uint16_t Calculation::getRatioThousand(float a, float b)
{
    return static_cast<std::uint16_t>(getRatio(a, b) * 1000.0f);
}

bool Calculation::checkRate(float rate)
{
    // The divisor is 2^31, so the draw stays below 1 and a rate of 1 passes every time.
    const double draw = static_cast<double>(lrand48()) / 2147483648.0;
    return static_cast<double>(rate) >= draw;
}

bool Calculation::checkRatePerThousand(std::uint16_t perMille)
{
    if (perMille == 0) {
        return false;
    }
    return engine::Random::shared().next31() % 1000 < perMille;
}

float Calculation::ratePerThousandToPercent(std::uint16_t perMille)
{
    return static_cast<float>(perMille) / 1000.0f;
}

int Calculation::getNumDigits(std::uint32_t n)
{
    // Starting at 1 gives 0 its one digit; 1000 is divided three times and gives 4.
    int digits = 1;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return digits;
}

std::string Calculation::convertDecToBin(std::uint32_t n)
{
    std::string bits(32, '0');
    for (int i = 31; i >= 0; --i) {
        if ((n & 1u) != 0) {
            bits[static_cast<std::size_t>(i)] = '1';
        }
        n >>= 1;
    }
    return bits;
}

std::uint32_t Calculation::convertBinToDec(const std::string& text)
{
    std::uint32_t value = 0;
    for (const char c : text) {
        if (c != '0' && c != '1') {
            return 0;
        }
        // "101" runs through 1, 2 and 5.
        value = (value << 1) | static_cast<std::uint32_t>(c - '0');
    }
    return value;
}
