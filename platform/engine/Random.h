#pragma once

#include <cstdint>
#include <random>

namespace engine {

// A random generator over std::mt19937 (whose output the standard fixes),
// with draws whose mapping from the outputs is fixed here, so that test
// vectors hold on every standard library. Every integer draw masks the low
// bits of one output (never shifts): the game's seed draw depends on it. It
// meets UniformRandomBitGenerator, so std::shuffle and std::sample take it.
//
// Threads: one object is not guarded; shared() belongs to the main thread.
class Random final {
public:
    using result_type = std::uint32_t;
    static constexpr std::uint32_t kDefaultSeed = 5489u; // std::mt19937's default

    explicit Random(std::uint32_t seed = kDefaultSeed);

    // The engine-wide generator, seeded with kDefaultSeed when the program
    // starts, so that a headless run repeats; tests seed it as they need.
    static Random& shared();

    void seed(std::uint32_t seed);

    // One output as it is (getSeed's "& 0xFFFFF" takes it from here).
    std::uint32_t next32();
    // The low 31 bits of one output, never redrawn.
    std::int32_t next31();
    // Both ends included (min > max is swapped). With n values and w the bits
    // that n - 1 needs, each try is the low w bits of one output, redrawn
    // while n or more: 0..100 takes 7 bits and redraws above 100,
    // 100000..999999 the low 20 bits and redraws above 899999. n = 1 uses no
    // output; the full 32-bit range is the output as a signed value.
    std::int32_t uniformInt(std::int32_t min, std::int32_t max);
    // Two outputs x0, x1: (x0 + x1 * 2^32) / 2^64 in double, lowered below 1
    // when it rounds up to it, as std::generate_canonical<double, 53> gives.
    double uniformReal();
    // min + (max - min) * uniformReal().
    double uniformReal(double min, double max);

    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return 0xFFFFFFFFu; }
    result_type operator()() { return next32(); }

private:
    std::mt19937 m_engine;
};

} // namespace engine
