/*
 * Keeps one optional generator in the registered instance; Initialize replaces it, and NextFloat
 * reaches it through RNG().
 */
#include "game/core/RandomManager.h"

#include "engine/scene/Log.h"
#include "game/levels/LevelData.h"

namespace KV {

void RandomManager::Initialize(const LevelData& levelData) {
    _rng.emplace(levelData.Seed());
}

SubtractiveRandom* RandomManager::RNG() {
    RandomManager* instance = Instance();
    if (instance == nullptr || !instance->_rng) {
        return nullptr;
    }
    return &*instance->_rng;
}

float RandomManager::NextFloat(float min, float max) {
    SubtractiveRandom* rng = RNG();
    if (rng == nullptr) {
        engine::Log::Error("The level random source is used before any level was loaded.");
        return min;
    }
    // One draw is used up even when min equals max, so the sequence still advances.
    const double draw = rng->NextUnit();
    // With min 2, max 4 and a draw of 0.25: 0.25 * 2 + 2 = 2.5.
    const auto span = static_cast<double>(max - min);
    return static_cast<float>(draw * span + static_cast<double>(min));
}

} // namespace KV
