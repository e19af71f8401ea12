// The engine's general random source, shared by the whole process: for decorative randomness
// only (a picture, a sound, a wobble), never for anything that must replay from a seed. A
// game keeps its seeded sources itself. It starts from real entropy; tests call Seed to replay a
// sequence. Use it from the main thread only.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    Random() = delete;

    // Restarts the sequence from `seed`: the same seed always gives the same draws.
    static void Seed(std::uint32_t seed);

    // Uniform in [0, 1); 1 is never returned.
    static float Value();

    // Uniform integer in [minInclusive, maxExclusive). An empty range (maxExclusive <=
    // minInclusive) gives minInclusive and draws nothing.
    static int Range(int minInclusive, int maxExclusive);

    // Uniform number between min and max (min + (max - min) * Value()). Either order works;
    // min == max gives min.
    static float Range(float min, float max);
};

} // namespace engine
