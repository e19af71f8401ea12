// `deckline levels generate|check`: the level author's tools.
//
// `deckline levels generate --flow NAME --count N --out DIR [--prefix TEXT] [--seed N] [--force]
// [--data DIR]` makes level records by chance within the difficulty bands: the flow record
// data/flows/NAME.json gives the bands and the band of each level index, and index i (from 0)
// becomes the record DIR/<prefix><i + 1>.json (Level_01.json ...; the number has at least two
// digits), with every field the level loader reads. The fields the bands do not draw keep the
// defaults of a new record. Without --seed every level draws from a fresh unseeded generator, so
// two runs give different levels; with it one generator seeded with N draws the levels in index
// order, and the same seed gives the same records. A record name that is not a plain file name
// is refused. A record that exists already is never replaced without --force: without it
// nothing at all is written and each such file is named; with it each replaced file is named.
//   wrote out/Level_01.json: Easy band, 3 lanes, 12 rows, 3 slots, values Ace to Four, bomb 1%,
//   freeze 0%, 57 cells
//
// `deckline levels check [--runs N] [--daily-from DATE] [--days N] [--data DIR]` loads every record of the data folder (the
// level list and every level record, bands, flows, card and cell settings, curves, notification
// settings) and prints each problem with its file and field; then the greedy bot plays every
// level of the main list N times (run k with bot seed 1 + k, as `simulate` plays them) and a
// table gives, per level, its lanes, rows and card values, the cards dealt, the share of runs
// won, the mean game seconds of a run and the mean lives left at its end:
//   level     lanes  rows  values  spawned  win rate  mean seconds  mean lives
//   Level_01      3     4       3       18    100.0%         47.92        3.00
// Then the daily puzzles of --days dates from --daily-from (four weeks from Monday 2027-01-04
// unless told otherwise) are played the same way, a row each (Daily_2027-01-04 ...).
// The check fails when a record has a problem or a level of the list or a daily puzzle is never
// won.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace CLI {
class App;
}

struct LevelsGenerateOptions {
    std::string flow; // the name of a flow record of the data folder's flows/
    int count = 0;
    std::filesystem::path outFolder;
    std::string prefix = "Level_";
    std::optional<std::int32_t> seed;
    bool force = false;
    std::filesystem::path dataFolder;
};

// Exit status 0 with one line per record written on `out`; 2 when nothing was written: the flow
// or its bands do not load, a name is unsafe, a record exists already without `force`, or a
// level cannot be drawn (the problems on `err`). A file that cannot be written stops the run
// with status 2 as well, and the lines before it name the records that were written.
int GenerateLevels(const LevelsGenerateOptions& options, std::ostream& out, std::ostream& err);

// The most days of daily puzzles one check plays.
inline constexpr int maxDailyDays = 3660;

struct LevelsCheckOptions {
    int runs = 10;
    std::filesystem::path dataFolder;
    // The daily puzzles played after the main list: `days` dates from `dailyFrom`, a Monday,
    // four whole weeks by default.
    std::string dailyFrom = "2027-01-04";
    int days = 28;
};

// The header of the table, as printed (the level column widens for longer names).
inline constexpr std::string_view levelsTableColumns[] = {
    "level", "lanes", "rows", "values", "spawned", "win rate", "mean seconds", "mean lives"};

// Exit status 0 with the table on `out`; 1 when a record has a problem or a level is never won
// (each on `err`); 2 when no run is asked for.
int CheckLevels(const LevelsCheckOptions& options, std::ostream& out, std::ostream& err);

struct LevelsOptions {
    LevelsGenerateOptions generate;
    LevelsCheckOptions check;
};

// The verb and its two sub-verbs, to tell which one was given.
struct LevelsCommands {
    const CLI::App* levels = nullptr;
    const CLI::App* generate = nullptr;
    const CLI::App* check = nullptr;
};

// Adds the verb to the program, filling `options` when it is given.
LevelsCommands AddLevelsCommand(CLI::App& program, LevelsOptions& options);

// Runs the sub-verb that was given.
int Levels(const LevelsOptions& options, const LevelsCommands& commands, std::ostream& out,
           std::ostream& err);
