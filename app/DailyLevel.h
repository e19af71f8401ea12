// The daily puzzle for the command-line verbs: `deal --daily`, `simulate --daily` and
// `levels check` make a date's puzzle exactly as the game does, from the records of a data
// folder, so that the daily levels can be checked like the shipped ones.
#pragma once

#include "engine/services/DateTime.h"

#include <memory>
#include <optional>
#include <string>

class LevelData;
struct GameRecords;

// Reads "YYYY-MM-DD"; none, with an error logged that names `option`, for anything else.
std::optional<engine::DateTime> ReadDailyDate(const std::string& text, const std::string& option);

// The puzzle of `date` made from the daily records read with the others; nullptr, with the problem
// logged, when they did not load.
std::unique_ptr<LevelData> MakeDailyLevel(const GameRecords& records, const engine::DateTime& date);
