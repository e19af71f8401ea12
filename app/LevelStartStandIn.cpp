/*
 * Listens to the level-load event while enabled and passes each loaded record to the bar, then to
 * the board; a null record is ignored, and an empty handle skips only its own step.
 */
#include "app/LevelStartStandIn.h"

#include "game/board/GridManager.h"
#include "game/cards/InventoryManager.h"
#include "game/core/Channels.h"

void LevelStartStandIn::OnEnable() {
    KV::LevelManagement::LevelLoaderEvents::OnLoadLevelData.Subscribe(this,
                                                                      &LevelStartStandIn::OnLoadLevelData);
}

// Mirrors OnEnable, so that loads are not handled while this is disabled.
void LevelStartStandIn::OnDisable() {
    KV::LevelManagement::LevelLoaderEvents::OnLoadLevelData.Unsubscribe(this,
                                                                        &LevelStartStandIn::OnLoadLevelData);
}

void LevelStartStandIn::OnLoadLevelData(const LevelData* levelData) {
    if (levelData == nullptr) {
        return;
    }
    if (KV::Grid::InventoryManager* bar = inventory.Get()) {
        bar->Initialize(*levelData);
    }
    if (KV::Grid::GridManager* board = grid.Get()) {
        board->Initialize(*levelData);
    }
}
