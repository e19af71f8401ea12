/*
 * Turns typed text into a date and a date into that day's level; each step logs its own failure
 * and returns an empty result, which the caller must test before going on.
 */
#include "app/DailyLevel.h"

#include "app/GameRecords.h"
#include "engine/scene/Log.h"
#include "game/levels/DailyPuzzles.h"

using KV::LevelManagement::DailyPuzzles;

std::optional<engine::DateTime> ReadDailyDate(const std::string& text, const std::string& option) {
    auto date = DailyPuzzles::ParseDate(text);
    if (!date) {
        engine::Log::Error("{0} takes a date written YYYY-MM-DD (for example 2026-12-25), not '{1}'.", option,
                           text);
    }
    return date;
}

// The caller owns the returned level.
std::unique_ptr<LevelData> MakeDailyLevel(const GameRecords& records, const engine::DateTime& date) {
    if (!records.daily) {
        engine::Log::Error("There is no daily puzzle: its records did not load (see above).");
        return nullptr;
    }
    return records.daily->Make(date);
}
