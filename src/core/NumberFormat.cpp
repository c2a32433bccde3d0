/*
 * Writes numbers as decimal text, doubles with six decimals as "%f" does and integers in plain
 * digits. writeFixed does the floating-point work in the caller's buffer: non-finite values become
 * words, magnitudes below 2^63 go through integer arithmetic, and larger ones through to_chars.
 * Callers must use the returned length, because the text is normally not terminated.
 */
#include "core/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

__extension__ typedef unsigned __int128 Uint128;

constexpr std::uint64_t kMillion = 1000000;

// Six decimals of frac (below 10^6), zero-padded.
void writeSixDigits(char* p, std::uint32_t frac)
{
    // Filled from the right, so 42 gives "000042".
    for (int i = 5; i >= 0; --i) {
        p[i] = static_cast<char>('0' + frac % 10);
        frac /= 10;
    }
}

std::size_t writeUint(char* p, std::uint64_t value)
{
    // The largest 64-bit value has 20 digits, so this cannot fail, but p needs room for 20.
    const auto result = std::to_chars(p, p + 20, value);
    return static_cast<std::size_t>(result.ptr - p);
}

} // namespace

std::size_t NumberFormat::writeFixed(char* buf, double value)
{
    if (!std::isfinite(value)) {
        // "inf", "-inf", "nan", "-nan" exactly as printf writes them.
        const bool negative = std::signbit(value);
        const char* text = std::isnan(value) ? (negative ? "-nan" : "nan") : (negative ? "-inf" : "inf");
        const std::size_t length = std::strlen(text);
        std::memcpy(buf, text, length);
        return length;
    }

    char* p = buf;
    // Taken from the sign bit, so -0.0 and values that round to zero give "-0.000000", as printf
    // does.
    if (std::signbit(value)) {
        *p++ = '-';
    }
    const double magnitude = std::fabs(value);

    if (magnitude < 9223372036854775808.0) { // 2^63: exact integer arithmetic
        std::uint64_t whole = 0;
        std::uint32_t frac = 0;
        if (magnitude != 0.0) {
            // magnitude = mantissa * 2^shift, from the bits.
            std::uint64_t bits;
            std::memcpy(&bits, &magnitude, sizeof bits);
            // fabs cleared the sign bit, so only the exponent is left.
            const int biased = static_cast<int>(bits >> 52);
            std::uint64_t mantissa = bits & ((std::uint64_t { 1 } << 52) - 1);
            // Subnormals keep this shift and have no implicit leading bit.
            int shift = -1074;
            if (biased != 0) {
                mantissa |= std::uint64_t { 1 } << 52;
                // 1075 is the bias 1023 plus the 52 fraction bits: 0.5 has biased 1022, so shift
                // -53 and mantissa 2^52.
                shift = biased - 1075;
            }
            if (shift >= 0) {
                // Below 2^63 the shift is at most 10 and the mantissa below 2^53, so nothing
                // overflows.
                whole = mantissa << shift;
            } else {
                const int k = -shift;
                // scaled = mantissa * 10^6 / 2^k rounded half to even. The
                // product is below 2^73, so for k of 75 or more it is below
                // half of 2^k and rounds to 0.
                if (k < 75) {
                    const Uint128 product = static_cast<Uint128>(mantissa) * kMillion;
                    Uint128 q = product >> k;
                    const Uint128 rest = product - (q << k);
                    const Uint128 half = static_cast<Uint128>(1) << (k - 1);
                    // 0.0078125 scales to 7812.5, a tie with q even, and stays 7812; 0.0234375
                    // scales to 23437.5 and goes up to 23438.
                    if (rest > half || (rest == half && (q & 1) != 0)) {
                        ++q;
                    }
                    // Both branches give the same split; this one avoids the 128-bit division.
                    // Splitting after the rounding carries into the whole part: 0.9999999 becomes
                    // q = 1000000, so "1.000000".
                    if ((q >> 64) == 0) {
                        const auto q64 = static_cast<std::uint64_t>(q);
                        whole = q64 / kMillion;
                        frac = static_cast<std::uint32_t>(q64 % kMillion);
                    } else {
                        whole = static_cast<std::uint64_t>(q / kMillion);
                        frac = static_cast<std::uint32_t>(q % kMillion);
                    }
                }
            }
        }
        p += writeUint(p, whole);
        *p++ = '.';
        writeSixDigits(p, frac);
        p += 6;
        return static_cast<std::size_t>(p - buf);
    }

    // 2^63 and above: an integer; its exact decimal expansion.
    const auto result = std::to_chars(p, buf + kMaxFixedLength - 7, magnitude, std::chars_format::fixed, 0);
    if (result.ec != std::errc()) {
        // Cannot happen (the buffer fits DBL_MAX); printf as a last resort.
        return static_cast<std::size_t>(std::snprintf(buf, kMaxFixedLength, "%f", value));
    }
    p = result.ptr;
    // Uses the seven bytes held back from to_chars. Doubles this large have no fraction, so the
    // zeros are exact.
    std::memcpy(p, ".000000", 7);
    p += 7;
    return static_cast<std::size_t>(p - buf);
}

void NumberFormat::appendFixed(std::string& out, double value)
{
    char buf[kMaxFixedLength + 8];
    out.append(buf, writeFixed(buf, value));
}

std::string NumberFormat::fixed(double value)
{
    std::string out;
    appendFixed(out, value);
    return out;
}

void NumberFormat::appendInt(std::string& out, std::int64_t value)
{
    // The longest value, -9223372036854775808, takes 20 characters, so the result needs no error
    // check.
    char buf[24];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, static_cast<std::size_t>(result.ptr - buf));
}

void NumberFormat::appendUint(std::string& out, std::uint64_t value)
{
    char buf[24];
    out.append(buf, writeUint(buf, value));
}
