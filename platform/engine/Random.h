#pragma once

#include <cstdint>
#include <random>

namespace engine {

// A random generator over the standard 32-bit Mersenne Twister (std::mt19937,
// whose output sequence the C++ standard fixes), with draws of its own whose
// mapping from the generator's outputs is fixed here, so that test vectors
// hold on every standard library.
//
// The mappings (each output is one 32-bit value x of the twister):
// - next32(): x as it is.
// - next31(): x & 0x7FFFFFFF, the low 31 bits (0 .. 2^31 - 1). One output per
//   draw, never redrawn.
// - uniformInt(min, max), both ends included: with n = max - min + 1 values
//   and w the number of bits that n - 1 needs, each try takes the low w bits
//   of one output (x & (2^w - 1)) and is redrawn while it is n or more; the
//   result is min + that. n = 1 answers min without using the generator;
//   the full 32-bit range answers the output as a signed value. So 0..100
//   takes 7 bits per try and redraws above 100; 100000..999999 takes the low
//   20 bits and redraws above 899999; 0 .. 2^31 - 1 is next31(). min > max
//   is swapped.
// - uniformReal(): two outputs x0, then x1; (x0 + x1 * 2^32) / 2^64 computed
//   in double (the sum rounded to nearest), lowered to the largest double
//   below 1 when it rounds up to 1; so [0, 1). This is what
//   std::generate_canonical<double, 53> gives over mt19937.
// - uniformReal(min, max): min + (max - min) * uniformReal(); in [min, max)
//   up to the rounding of that product and sum.
//
// The 31-bit draw is the low 31 bits of one output (a mask, not a shift), the
// same rule as every other integer range. The game relies on that rule for its
// 20-bit seed draw (the low 20 bits, drawn again while they exceed 899999) and
// for 0..100 (7 bits per try, tries above 100 rejected). Game code that wants
// the raw 32-bit output (getSeed's "& 0xFFFFF") uses next32().
//
// Random also meets UniformRandomBitGenerator (operator() is next32()), so
// std::shuffle and std::sample can take it.
//
// Threads: one object is not guarded; the engine-wide generator (shared())
// belongs to the main thread.
class Random final {
public:
    using result_type = std::uint32_t;
    static constexpr std::uint32_t kDefaultSeed = 5489u; // std::mt19937's default

    explicit Random(std::uint32_t seed = kDefaultSeed);

    // The engine-wide generator, seeded with kDefaultSeed when the program
    // starts, so that a headless run repeats; tests seed it as they need.
    static Random& shared();

    void seed(std::uint32_t seed);

    std::uint32_t next32();
    std::int32_t next31();
    std::int32_t uniformInt(std::int32_t min, std::int32_t max);
    double uniformReal();
    double uniformReal(double min, double max);

    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return 0xFFFFFFFFu; }
    result_type operator()() { return next32(); }

private:
    std::mt19937 m_engine;
};

} // namespace engine
