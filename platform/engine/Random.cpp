/*
 * Draws integers and reals from one Mersenne Twister. All draws go through next32, so the number
 * of outputs each takes determines what later calls return.
 */
#include "engine/Random.h"

#include <bit>
#include <cmath>
#include <utility>

namespace engine {

Random::Random(std::uint32_t seed)
    : m_engine(seed)
{
}

Random& Random::shared()
{
    static Random generator;
    return generator;
}

void Random::seed(std::uint32_t seed) { m_engine.seed(seed); }

std::uint32_t Random::next32() { return static_cast<std::uint32_t>(m_engine()); }

std::int32_t Random::next31() { return static_cast<std::int32_t>(next32() & 0x7FFFFFFFu); }

std::int32_t Random::uniformInt(std::int32_t min, std::int32_t max)
{
    // The arithmetic below is unsigned, so wide ranges wrap instead of overflowing: -5..5 gives
    // count 11.
    if (min > max)
        std::swap(min, max);
    // Number of values, modulo 2^32: 0 stands for the full range.
    const std::uint32_t count = static_cast<std::uint32_t>(max) - static_cast<std::uint32_t>(min) + 1u;
    if (count == 1u)
        return min;
    if (count == 0u)
        return static_cast<std::int32_t>(next32());
    const int bits = std::bit_width(count - 1u); // 1 .. 32
    // Shifting a 32-bit value by 32 is undefined, hence the separate case.
    const std::uint32_t mask = bits >= 32 ? 0xFFFFFFFFu : ((1u << bits) - 1u);
    std::uint32_t draw = 0;
    do {
        draw = next32() & mask;
    } while (draw >= count);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(min) + draw);
}

double Random::uniformReal()
{
    // Separate statements fix the order of the two draws.
    const double low = next32();
    const double high = next32();
    double value = (low + high * 4294967296.0) / 18446744073709551616.0;
    if (value >= 1.0)
        value = std::nextafter(1.0, 0.0);
    return value;
}

double Random::uniformReal(double min, double max) { return min + (max - min) * uniformReal(); }

} // namespace engine
