// An authoring record grouping the levels of a generated flow with the randomizer that fills
// them. It has no operations of its own.
#pragma once

#include "game/levels/LevelDataRandomizer.h"

#include <vector>

class LevelData;

namespace KV::Scripts::LevelManagement {

struct ProceduralLevelFlow {
    const LevelDataRandomizer* randomizer = nullptr;
    std::vector<LevelData*> levelData;
};

} // namespace KV::Scripts::LevelManagement
