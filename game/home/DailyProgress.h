// What the player has done with the daily puzzles, kept in the progress store: which days were
// won (the stars of the day's puzzle, stored under its name as any level's stars are), the
// streak of days won in a row, and which missed days the player has bought the right to play.
//
// Today and yesterday are free to play. An older day within the calendar's reach is free once
// won or bought; until then it costs coins. Later days cannot be played yet.
#pragma once

#include "engine/services/DateTime.h"

namespace DailyProgress {

enum class Access {
    Free,   // today, yesterday, a day already won or bought
    Costs,  // a missed day older than yesterday, not bought yet
    NotYet, // after today
    TooOld, // beyond the days the calendar offers
};

// The puzzle of `date` was won at least once.
bool IsWon(const engine::DateTime& date);
// The days won in a row up to today: counted from today when today is won, else from
// yesterday (a streak still stands while today's puzzle waits).
int Streak(const engine::DateTime& today);
// Whether the puzzle of `date` can be played on `today`, the calendar reaching back
// `pickableDays` days before today.
Access AccessFor(const engine::DateTime& date, const engine::DateTime& today, int pickableDays);
// Stores the right to play the missed day `date`, at once.
void MarkBought(const engine::DateTime& date);

} // namespace DailyProgress
