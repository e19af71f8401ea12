// The seeded pseudo-random generator that deals the boards: a subtractive generator with a
// 55-entry table. The same seed always gives the same sequence, which is what makes a level
// deal the same board every time it is loaded. It is a plain value: copying it copies its
// position in the sequence. Not shared between threads.
#pragma once

#include <array>
#include <cstdint>

class SubtractiveRandom {
public:
    // Starts the sequence of `seed`. A negative seed gives the sequence of its absolute value;
    // -2147483648 gives the sequence of 2147483647.
    explicit SubtractiveRandom(std::int32_t seed);

    // Starts from a seed drawn from a process-wide entropy source: not reproducible, and two
    // generators made one after the other get different seeds.
    SubtractiveRandom();

    // Uniform in [0, 2147483647).
    std::int32_t NextRaw();

    // Uniform in [0, max). A negative max is a programming error: it logs an error, draws
    // nothing and returns 0.
    std::int32_t NextBelow(std::int32_t max);

    // Uniform in [min, max); min == max gives min and still draws once. Ranges wider than
    // 2147483647 draw twice. min > max is a programming error: it logs an error, draws nothing
    // and returns min.
    std::int32_t NextInRange(std::int32_t min, std::int32_t max);

    // Uniform in [0, 1).
    double NextUnit();

private:
    static constexpr std::int32_t kModulus = 2147483647; // 2^31 - 1
    static constexpr std::int32_t kSeedBase = 161803398;

    std::int32_t Step();
    double Sample();
    double WideSample();

    std::array<std::int32_t, 56> table_{}; // entry 0 is never used
    std::int32_t nextIndex_ = 0;
    std::int32_t laggedIndex_ = 21;
};
