/*
 * Writes a level record as JSON text, reads it with the game's own record reader, and steps a
 * whole game scene until that level is in play. The constructor works in a fixed order and stops
 * at the first failure, leaving the reason in error_. Ready() has to be tested before the game is
 * used, since game_ stays null when the record does not read.
 */
#include "bench/app/BoardBench.h"

#include "engine/records/RecordReader.h"
#include "engine/scene/Scene.h"
#include "game/board/GridCell.h"
#include "game/board/GridManager.h"
#include "game/cards/Item.h"
#include "game/core/GameManager.h"
#include "game/levels/LevelLoader.h"

#include <fmt/core.h>
#include <iostream>

namespace bench {

std::unique_ptr<LevelData> MakeBoardLevel(int width, int height) {
    // The record text below goes through fmt, so a literal JSON brace is doubled and {0}, {1}, {2}
    // take the arguments by position: 10 by 30 gives a spawnQuantityLimit of 300.
    const std::string name = fmt::format("Board_{}x{}", width, height);
    // The shipped levels' spacing and bar; a crawl instead of their speed.
    const std::string json = fmt::format(R"({{
        "seed": 4711,
        "width": {0},
        "height": {1},
        "spawnQuantityLimit": {2},
        "scrollSpeed": 0.001,
        "itemSettings": "default",
        "minValue": "Ace",
        "maxValue": "King",
        "gameTime": 86400,
        "lifeCount": 3,
        "inventorySize": 3
    }})",
                                         width, height, width * height);
    auto level = std::make_unique<LevelData>(name);
    auto reader = engine::RecordReader::FromText(name + ".json", json);
    level->Read(reader);
    if (!reader.Finish()) {
        for (const std::string& error : reader.Errors()) {
            std::cerr << error << '\n';
        }
        return nullptr;
    }
    return level;
}

BoardInPlay::BoardInPlay(int width, int height, int warmFrames) : level_(MakeBoardLevel(width, height)) {
    if (level_ == nullptr) {
        error_ = "the board record does not read";
        return;
    }
    game_ = std::make_unique<GameScene>(GameSceneOptions{DECKLINE_DATA_DIR, {}, {}});
    if (!game_->RecordsLoaded()) {
        error_ = "the shipped records do not load: " + game_->RecordErrors().front();
        return;
    }
    Step(); // the game enters play on the level loaded last
    game_->Loader().LoadLevel(level_.get());
    for (int i = 0; i < warmFrames; ++i) {
        Step();
    }
    // Tested after the warm-up, so a game that left play during those frames is reported too.
    if (GameManager::CurrentState() != GameState::InGame) {
        error_ = "the level is not in play";
    }
}

BoardInPlay::~BoardInPlay() {
    game_.reset();
}

int BoardInPlay::CardCount() const {
    int cards = 0;
    for (const KV::Grid::GridCell* cell : game_->Grid().Cells()) {
        Item* card = nullptr;
        // Null cells are skipped, and a cell counts only when GetEntity succeeds for an Item.
        if (cell != nullptr && cell->GetEntity(card)) {
            ++cards;
        }
    }
    return cards;
}

void BoardInPlay::Step() {
    game_->Scene().Step(frameStep);
}

} // namespace bench
