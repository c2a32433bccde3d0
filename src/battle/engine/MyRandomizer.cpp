#include "battle/engine/MyRandomizer.h"

#include <bit>

namespace {

constexpr std::int32_t kInitX = 123456789;
constexpr std::int32_t kInitY = 987654321;
constexpr std::int32_t kInitZ = 135792468;
constexpr std::int32_t kInitW = 246813579;

// 2^-31 and 2^-30, exact in single precision.
constexpr float kTwoPowMinus31 = 1.0f / 2147483648.0f;
constexpr float kTwoPowMinus30 = 1.0f / 1073741824.0f;

// Bits shifted out are dropped, as on every client.
std::int32_t shiftLeft(std::int32_t value, int bits)
{
    return std::bit_cast<std::int32_t>(std::bit_cast<std::uint32_t>(value) << bits);
}

// Sign-propagating, so the "or" of a rotation keeps ones above a negative seed.
std::int32_t shiftRight(std::int32_t value, int bits) { return value >> bits; }

std::int32_t mixedSeed(std::int32_t seed, int left, int right)
{
    return shiftLeft(seed, left) | shiftRight(seed, right);
}

} // namespace

bool MyRandomizer::init()
{
    m_x = kInitX;
    m_y = kInitY;
    m_z = kInitZ;
    m_w = kInitW;
    return true;
}

int MyRandomizer::start(std::int32_t seed)
{
    m_runLock.lock();
    init();
    m_x ^= seed;
    m_y ^= mixedSeed(seed, 17, 15);
    m_z ^= mixedSeed(seed, 31, 1);
    m_w ^= mixedSeed(seed, 18, 14);
    if (m_x == 0 || m_y == 0 || m_z == 0 || m_w == 0)
        init();
    for (int i = 0; i < 4; ++i)
        get();
    return get();
}

void MyRandomizer::end() { m_runLock.unlock(); }

int MyRandomizer::next()
{
    const std::int32_t t = m_x ^ shiftLeft(m_x, 11);
    m_x = m_y;
    m_y = m_z;
    m_z = m_w;
    m_w = (m_w ^ shiftRight(m_w, 19)) ^ (t ^ shiftRight(t, 8));
    return m_w;
}

int MyRandomizer::get()
{
    std::lock_guard<std::mutex> lock(m_drawLock);
    return next();
}

int MyRandomizer::get(std::int32_t lo, std::int32_t hi) { return scale(get(), lo, hi); }

int MyRandomizer::getIndex(int count)
{
    if (count < 1)
        return -1;
    const int index = get(0, count - 1);
    return index < count ? index : count - 1;
}

float MyRandomizer::get_0_1() { return scale_0_1(get()); }

float MyRandomizer::get_minus1_1() { return scale_minus1_1(get()); }

int MyRandomizer::scale(int draw, std::int32_t lo, std::int32_t hi)
{
    // hi - lo wraps like the 32-bit subtraction every client does.
    const auto difference = std::bit_cast<std::int32_t>(std::bit_cast<std::uint32_t>(hi) - std::bit_cast<std::uint32_t>(lo));
    const float span = static_cast<float>(difference) + 1.0f;
    const float factor = span * kTwoPowMinus31;
    // Through 64 bits, so that a span past the int range wraps instead of
    // overflowing; within the range this is the plain truncation.
    const auto offset = static_cast<std::int64_t>(static_cast<float>(draw) * factor);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(lo) + offset));
}

float MyRandomizer::scale_0_1(int draw) { return static_cast<float>(draw) * kTwoPowMinus31; }

float MyRandomizer::scale_minus1_1(int draw) { return static_cast<float>(draw) * kTwoPowMinus30 - 1.0f; }
