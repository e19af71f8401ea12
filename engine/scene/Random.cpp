#include "engine/scene/Random.h"

#include <random>

namespace engine {

namespace {

std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

} // namespace

void Random::Seed(std::uint32_t seed) {
    Generator().seed(seed);
}

float Random::Value() {
    // The top 24 bits of one draw, scaled by 2^-24: every float step in [0, 1) that a float
    // can represent evenly, and never 1 (library real distributions may round up to it).
    const std::uint32_t bits = static_cast<std::uint32_t>(Generator()()) >> 8U;
    return static_cast<float>(bits) * (1.0f / 16777216.0f);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    std::uniform_int_distribution<int> distribution(minInclusive, maxExclusive - 1);
    return distribution(Generator());
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

} // namespace engine
