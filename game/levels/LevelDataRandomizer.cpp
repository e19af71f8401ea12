#include "game/levels/LevelDataRandomizer.h"

#include "engine/scene/Random.h"
#include "game/core/SubtractiveRandom.h"

namespace KV::Scripts::LevelManagement {

void LevelDataRandomizer::Randomize(LevelData& /*levelData*/) const {
    // The count is drawn, as the authoring tools expect, but nothing in a record holds it yet.
    [[maybe_unused]] const int count = maxObjectCount > minObjectCount
                                           ? engine::Random::Range(minObjectCount, maxObjectCount + 1)
                                           : minObjectCount;
}

double LevelDataRandomizer::GetRandomRange(SubtractiveRandom& random, double minimum, double maximum) {
    return (maximum - minimum) * random.NextUnit() + minimum;
}

} // namespace KV::Scripts::LevelManagement
