// `deckline deal LEVEL.json [--data DIR]` (or `deckline deal --daily YYYY-MM-DD`): prints the board a level record deals, as one JSON
// object on one line, right after the board is built:
//   {"level": "Level_01", "seed": 1101, "width": 3, "height": 7, "spawned": 21, "cells": [
//     {"x": 0, "y": 0, "value": "Two", "offset": [0.25, -0.5], "yaw": 12.5}, ...,
//     {"x": 2, "y": 6, "value": null}]}
// one entry per cell in the board's order; a cell with a card gives its value, its resting offset
// (x, z) and its yaw in degrees, a blank cell a null value. Numbers read back to the same
// single-precision values. The level is loaded through the level loader of a headless game scene
// with its progress in memory, so the board is exactly the one the game deals. The records the
// level names (its card settings) come from the data folder.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

namespace CLI {
class App;
}

struct DealOptions {
    std::filesystem::path levelFile;
    std::filesystem::path dataFolder;
    std::string dailyDate{}; // "YYYY-MM-DD": the daily puzzle of that date instead of a record
};

// Exit status 0 with the board on `out`; 2 when the record or its card settings do not load,
// with the problems on `err`. Warnings and errors met on the way go to `err` as well.
int Deal(const DealOptions& options, std::ostream& out, std::ostream& err);

// Adds the verb to the program, filling `options` when it is given.
CLI::App& AddDealCommand(CLI::App& program, DealOptions& options);
