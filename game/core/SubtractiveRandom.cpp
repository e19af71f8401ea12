#include "game/core/SubtractiveRandom.h"

#include "engine/scene/Log.h"

#include <chrono>
#include <cstddef>
#include <random>

namespace {

// The generator's arithmetic is signed 32-bit and wraps around on overflow. Computing in
// unsigned 32-bit and converting back gives exactly that wrap without undefined behaviour.
std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::size_t At(std::int32_t index) {
    return static_cast<std::size_t>(index);
}

// Seeds for unseeded generators: one process-wide source, started from the operating system's
// entropy mixed with the clock, so that generators made in the same instant still differ.
std::int32_t NextEntropySeed() {
    static std::mt19937 source = [] {
        std::random_device device;
        const auto ticks =
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        std::seed_seq sequence{device(), device(), static_cast<std::uint32_t>(ticks),
                               static_cast<std::uint32_t>(ticks >> 32U)};
        return std::mt19937(sequence);
    }();
    // Non-negative, so that no two draws collapse onto the same sequence through the sign.
    return static_cast<std::int32_t>(source() & 0x7FFFFFFFU);
}

} // namespace

SubtractiveRandom::SubtractiveRandom(std::int32_t seed) {
    const std::int32_t s0 = seed == INT32_MIN ? kModulus : (seed < 0 ? -seed : seed);
    std::int32_t a = WrapSub(kSeedBase, s0);
    table_[55] = a;
    std::int32_t b = 1;
    for (std::int32_t i = 1; i < 55; ++i) {
        const std::int32_t k = (21 * i) % 55;
        table_[At(k)] = b;
        b = WrapSub(a, b);
        if (b < 0) {
            b = WrapAdd(b, kModulus);
        }
        a = table_[At(k)];
    }
    for (int pass = 0; pass < 4; ++pass) {
        for (std::int32_t i = 1; i < 56; ++i) {
            std::int32_t& entry = table_[At(i)];
            entry = WrapSub(entry, table_[At(1 + (i + 30) % 55)]);
            if (entry < 0) {
                entry = WrapAdd(entry, kModulus);
            }
        }
    }
    nextIndex_ = 0;
    laggedIndex_ = 21;
}

SubtractiveRandom::SubtractiveRandom() : SubtractiveRandom(NextEntropySeed()) {}

std::int32_t SubtractiveRandom::Step() {
    if (++nextIndex_ >= 56) {
        nextIndex_ = 1;
    }
    if (++laggedIndex_ >= 56) {
        laggedIndex_ = 1;
    }
    std::int32_t r = WrapSub(table_[At(nextIndex_)], table_[At(laggedIndex_)]);
    if (r == kModulus) {
        r = kModulus - 1;
    }
    if (r < 0) {
        r = WrapAdd(r, kModulus);
    }
    table_[At(nextIndex_)] = r;
    return r;
}

double SubtractiveRandom::Sample() {
    return Step() * (1.0 / kModulus);
}

// For ranges wider than the core step: two steps, the second one's parity giving the sign of
// the first, spread over [0, 1).
double SubtractiveRandom::WideSample() {
    std::int32_t p = Step();
    const std::int32_t q = Step();
    if (q % 2 == 0) {
        p = -p;
    }
    return (p + 2147483646.0) / 4294967293.0;
}

std::int32_t SubtractiveRandom::NextRaw() {
    return Step();
}

std::int32_t SubtractiveRandom::NextBelow(std::int32_t max) {
    if (max < 0) {
        engine::Log::Error("SubtractiveRandom.NextBelow: max {0} is negative; returning 0.", max);
        return 0;
    }
    return static_cast<std::int32_t>(Sample() * max);
}

std::int32_t SubtractiveRandom::NextInRange(std::int32_t min, std::int32_t max) {
    if (min > max) {
        engine::Log::Error("SubtractiveRandom.NextInRange: min {0} is greater than max {1}; returning min.",
                           min, max);
        return min;
    }
    const std::int64_t range = static_cast<std::int64_t>(max) - min;
    if (range <= kModulus) {
        return static_cast<std::int32_t>(static_cast<std::int64_t>(Sample() * static_cast<double>(range)) +
                                         min);
    }
    return static_cast<std::int32_t>(static_cast<std::int64_t>(WideSample() * static_cast<double>(range)) +
                                     min);
}

double SubtractiveRandom::NextUnit() {
    return Sample();
}
