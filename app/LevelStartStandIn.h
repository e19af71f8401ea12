// Starts each loaded level until the level controller exists: on every LevelLoader.OnLoadLevelData
// it rebuilds the inventory bar and then deals the board, the order the level controller keeps
// (bar first, so that cards still in the bar go home before the board is dealt again). It does
// nothing else: no lives, no countdown, no win or loss. The level controller replaces it.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"

class LevelData;

namespace KV::Grid {
class GridManager;
class InventoryManager;
} // namespace KV::Grid

class LevelStartStandIn : public engine::Behaviour {
public:
    LevelStartStandIn() = default;

    // Set in the scene.
    engine::Handle<KV::Grid::InventoryManager> inventory;
    engine::Handle<KV::Grid::GridManager> grid;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLoadLevelData(const LevelData* levelData);
};
