// The daily puzzle: every calendar date has one level, the same for every player on every
// machine. It is drawn by the procedural level tool from the shipped difficulty bands, with a
// random source seeded from the date alone (Seed below). The day of the week picks the band
// through the daily flow, Monday first (easy early in the week, hardest at the weekend), and
// every number the draw gives is then kept within a shipped level of that band that players
// clear (the band's base level): no more lanes, values, slots, special cards or cards than it
// has, and its rows, speed and countdown. A day that no check has played is as safe as the
// ones that were.
//
// Authored as data/daily/Daily.json:
//   { "flow": "Daily",                  data/flows/Daily.json: the bands and the week's flow
//     "easyLevel": "Level_05", "mediumLevel": "Level_09", "hardLevel": "Level_14",
//     "pickableDays": 30,               how far back the calendar offers days
//     "missedDayCost": 100 }            coins to play a missed day older than yesterday
//
// A puzzle is a level outside the main list, named "Daily_2026-12-25"; its stars are stored
// under that name as any level's are (ProgressionData_Daily_2026-12-25__StarCount).
#pragma once

#include "engine/services/DateTime.h"
#include "game/levels/LevelData.h"
#include "game/levels/ProceduralRandomizer.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KV::LevelManagement {

class LevelLibrary;

class DailyPuzzles {
public:
    // The seed of a date's puzzle: k = year * 10000 + month * 100 + day (20261225), then, in
    // unsigned 32-bit arithmetic, k ^= k >> 16; k *= 0x85ebca6b; k ^= k >> 13; k *= 0xc2b2ae35;
    // k ^= k >> 16; and the seed is k / 2 (0 to 2^31 - 1).
    static std::int32_t Seed(const engine::DateTime& date);
    // "Daily_2026-12-25".
    static std::string LevelName(const engine::DateTime& date);
    // The date as the puzzle's name and the command line write it: "2026-12-25".
    static std::string DateText(const engine::DateTime& date);
    // Reads "YYYY-MM-DD"; none for anything else or a date that does not exist.
    static std::optional<engine::DateTime> ParseDate(const std::string& text);
    // The place of the date's weekday in the daily flow: Monday 0 to Sunday 6.
    static int FlowIndex(const engine::DateTime& date);

    // Reads data/daily/Daily.json and the flow it names against the bands of `levels`; a base
    // level is taken from its main list, else read from data/levels; none, with each problem logged and added
    // to `errors` when given, when the records cannot be used.
    static std::optional<DailyPuzzles> Load(const std::filesystem::path& dataFolder,
                                            const LevelLibrary& levels,
                                            std::vector<std::string>* errors = nullptr);

    // The puzzle of `date`, made on first use and kept (the pointer stays valid for the life
    // of this object); nullptr, with an error logged, for a date that does not exist.
    const LevelData* Puzzle(const engine::DateTime& date) const;
    // The same record made afresh, not kept.
    std::unique_ptr<LevelData> Make(const engine::DateTime& date) const;

    int PickableDays() const { return pickableDays_; }
    int MissedDayCost() const { return missedDayCost_; }
    const ProceduralRandomizer& Flow() const { return flow_; }

private:
    ProceduralRandomizer flow_;
    // The base level of each band, by DifficultySetting::Difficulty: the main list's record, or
    // one read here from data/levels and kept.
    std::map<int, const LevelData*> bases_;
    std::vector<std::unique_ptr<LevelData>> ownBases_;
    int pickableDays_ = 30;
    int missedDayCost_ = 100;
    mutable std::map<long long, std::unique_ptr<LevelData>> made_; // by day number, made on first use
};

} // namespace KV::LevelManagement
