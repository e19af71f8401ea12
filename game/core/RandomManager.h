// The level random source: every level load re-creates the generator from the level's seed,
// so the same level always deals the same board. Board building and card placement draw only
// from it, in the order cells and cards are made; decorative randomness uses engine::Random.
#pragma once

#include "game/core/SingletonBehaviour.h"
#include "game/core/SubtractiveRandom.h"

#include <optional>

class LevelData;

namespace KV {

class RandomManager : public SingletonBehaviour<RandomManager> {
public:
    // Starts the sequence of the level's seed again; called by the level loader at every load.
    void Initialize(const LevelData& levelData);

    // The generator of the registered instance, or nullptr before the first level load.
    static SubtractiveRandom* RNG();

    // min + a uniform draw times (max - min): the span in single precision, the sum in double,
    // rounded to single precision at the end. Before any level load: an error, and min.
    static float NextFloat(float min, float max);

private:
    std::optional<SubtractiveRandom> _rng;
};

} // namespace KV
