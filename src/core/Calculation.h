#pragma once

// Small numeric helpers.

#include <cstdint>
#include <string>

class Calculation final {
public:
    // a / b limited to 0.0 ... 1.0 (0.0 when the quotient is not a number,
    // as for 0 / 0, which no caller passes).
    static float getRatio(float a, float b);
    // getRatio (a, b) x 1000, cut to a whole number: 0 ... 1000.
    static std::uint16_t getRatioThousand(float a, float b);
    // True when rate is at least a uniform draw in [0, 1) made with the
    // system's lrand48 (a 31-bit draw x 2^-31).
    static bool checkRate(float rate);
    // False for 0 (no draw); otherwise true when a draw of the engine's
    // shared generator (engine::Random::shared().next31(), 0 .. 2^31 - 1)
    // modulo 1000 is below the rate, so 1000 and more are always true.
    static bool checkRatePerThousand(std::uint16_t perMille);
    // The per-mille value / 1000 (a fraction, not a percentage).
    static float ratePerThousandToPercent(std::uint16_t perMille);
    // Decimal digits of n; 0 has one.
    static int getNumDigits(std::uint32_t n);
    // Exactly 32 characters "0" and "1", most significant bit first.
    static std::string convertDecToBin(std::uint32_t n);
    // The text read as a binary number; 0 when it holds any character other
    // than "0" and "1" (and for the empty text). Of a text of more than 32
    // digits the low 32 bits are kept.
    static std::uint32_t convertBinToDec(const std::string& text);
};
