#pragma once

// Number-to-text forms shared by the JSON writer, getKey and the typed text
// readers: the printf "%d" and "%f" forms, written without printf.
//
// appendFixed gives exactly the bytes that printf "%f" gives in the "C"
// locale with round-to-nearest: six decimals, no exponent, the exact binary
// value rounded half to even ("0.007812" for 1/128), a "-" for every value
// with the sign bit set ("-0.000000" for -0.0 and for -1e-9), "inf", "-inf",
// "nan" and "-nan" for the special values.

#include <cstdint>
#include <string>

class NumberFormat final {
public:
    // printf "%f" of the value (a float is widened first, as printf does).
    static void appendFixed(std::string& out, double value);
    static std::string fixed(double value);

    // Decimal, "%d" / "%lld" / "%u" form.
    static void appendInt(std::string& out, std::int64_t value);
    static void appendUint(std::string& out, std::uint64_t value);

    // Longest text appendFixed writes: "-" + 309 integer digits + "." + 6.
    static constexpr std::size_t kMaxFixedLength = 317;

    // Writes the "%f" form into buf (at least kMaxFixedLength bytes, not
    // terminated) and answers its length.
    static std::size_t writeFixed(char* buf, double value);
};
