/*
 * Turns a level record or a daily date into one line of JSON. The level is made first, then a
 * scene over the same data folder; the scene's loader deals the board into the grid, and the grid
 * is written out cell by cell. Problems are logged, and the sink set up at the start carries them
 * to the error stream. Each failure checked here returns 2 before anything is printed.
 */
#include "app/DealVerb.h"

#include "app/DailyLevel.h"
#include "app/GameRecords.h"
#include "app/GameScene.h"
#include "app/VerbSupport.h"
#include "engine/scene/Log.h"
#include "game/board/GridCell.h"
#include "game/board/GridManager.h"
#include "game/cards/Item.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelLibrary.h"
#include "game/levels/LevelLoader.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

namespace {

// A text as a JSON string, quotes and escapes included.
std::string Quoted(const std::string& text) {
    // Bytes that are not valid UTF-8 become replacement characters; the library's default handler
    // would throw on them.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Shortest text that reads back to the same single-precision number.
std::string Number(float value) {
    return fmt::format("{}", value);
}

std::string BoardJson(const LevelData& level, const KV::Grid::GridManager& grid) {
    std::string json = fmt::format(
        R"({{"level": {}, "seed": {}, "width": {}, "height": {}, "spawned": {}, "cells": [)",
        Quoted(level.Name()), level.Seed(), grid.Width(), grid.Height(), grid.ObjectSpawnedCount());
    bool first = true;
    for (const KV::Grid::GridCell* cell : grid.Cells()) {
        if (cell == nullptr) {
            continue;
        }
        // Null cells are skipped, so the comma depends on what has been written, not on the cell's
        // index.
        json += first ? "" : ", ";
        first = false;
        const glm::ivec2 position = cell->GridPosition();
        Item* card = nullptr;
        if (cell->GetEntity(card)) {
            json += fmt::format(R"({{"x": {}, "y": {}, "value": {}, "offset": [{}, {}], "yaw": {}}})",
                                position.x, position.y, Quoted(engine::NameOf(card->Value())),
                                Number(card->randomPosOffset.x), Number(card->randomPosOffset.z),
                                Number(card->randomRotOffset.y));
        } else {
            json += fmt::format(R"({{"x": {}, "y": {}, "value": null}})", position.x, position.y);
        }
    }
    json += "]}";
    return json;
}

} // namespace

int Deal(const DealOptions& options, std::ostream& out, std::ostream& err) {
    VerbLogSink sink(err, engine::LogLevel::Warning);
    // The two answers are equal when both sources are missing or both are given, and either is
    // refused.
    if (options.levelFile.empty() == options.dailyDate.empty()) {
        engine::Log::Error("deal takes a level record or --daily DATE, one of the two.");
        return 2;
    }
    std::unique_ptr<LevelData> level;
    std::shared_ptr<const GameRecords> records; // read here for a daily puzzle, by the scene otherwise
    if (!options.dailyDate.empty()) {
        const auto date = ReadDailyDate(options.dailyDate, "--daily");
        records = GameRecords::Load(options.dataFolder);
        // A date that could not be read makes no level and leaves through the null check below.
        level = date ? MakeDailyLevel(*records, *date) : nullptr;
    } else {
        level = KV::LevelManagement::LevelLibrary::LoadLevelFile(options.levelFile, options.dataFolder);
    }
    if (level == nullptr) {
        return 2; // its problems are in the log, hence on `err`
    }
    // Declared after the level, so the scene goes first.
    GameScene game(GameSceneOptions{options.dataFolder, {}, {}, {}, false, records});
    // Checked before the board is loaded, so that a level with missing card settings stops here
    // with a message naming both.
    if (game.Settings().FindCardSetting(level->ItemSettingsName()) == nullptr) {
        engine::Log::Error("{0}: the card settings '{1}' it names did not load from {2}.", level->Name(),
                           level->ItemSettingsName(), options.dataFolder.string());
        return 2;
    }
    // The loader gets a bare pointer; `level` keeps the ownership.
    game.Loader().LoadLevel(level.get());
    out << BoardJson(*level, game.Grid()) << '\n';
    return 0;
}

CLI::App& AddDealCommand(CLI::App& program, DealOptions& options) {
    CLI::App* deal = program.add_subcommand(
        "deal", "Print the board a level record deals, as one JSON object: every cell with its card's value, "
                "resting offset and yaw.");
    // CLI11 writes into `options` while parsing, after this function has returned, so `options`
    // must outlive the parse.
    deal->add_option("level", options.levelFile,
                     "The level record, a JSON file (for example "
                     "data/levels/Level_01.json).");
    deal->add_option("--daily", options.dailyDate,
                     "Instead of a record: the daily puzzle of a date, written YYYY-MM-DD.");
    // The help shows the value `dataFolder` holds at this moment, so a caller's default must be
    // set before.
    deal->add_option("--data", options.dataFolder,
                     "The data folder the records the level names come from (its card settings).")
        ->capture_default_str();
    return *deal;
}
