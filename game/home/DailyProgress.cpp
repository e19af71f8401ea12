#include "game/home/DailyProgress.h"

#include "engine/services/DatePicker.h"
#include "game/levels/DailyPuzzles.h"
#include "game/levels/LevelDataBase.h"

namespace DailyProgress {

namespace {

// The stored progress of a day's puzzle: its stars, and its unlocked flag for a day bought.
LevelDataBase Day(const engine::DateTime& date) {
    return LevelDataBase(KV::LevelManagement::DailyPuzzles::LevelName(date));
}

// Far more than any calendar reaches back; keeps a long history from being walked for ever.
constexpr int longestStreak = 100000;

} // namespace

bool IsWon(const engine::DateTime& date) {
    return Day(date).StarCount() > 0;
}

int Streak(const engine::DateTime& today) {
    engine::DateTime day = IsWon(today) ? today : engine::AddDays(today, -1);
    int streak = 0;
    while (streak < longestStreak && IsWon(day)) {
        ++streak;
        const engine::DateTime before = engine::AddDays(day, -1);
        if (before == day) {
            break; // the first day of the calendar
        }
        day = before;
    }
    return streak;
}

Access AccessFor(const engine::DateTime& date, const engine::DateTime& today, int pickableDays) {
    const long long back = engine::DayNumber(today) - engine::DayNumber(date);
    if (back < 0) {
        return Access::NotYet;
    }
    if (back > pickableDays) {
        return Access::TooOld;
    }
    if (back <= 1 || IsWon(date) || Day(date).Unlocked()) {
        return Access::Free;
    }
    return Access::Costs;
}

void MarkBought(const engine::DateTime& date) {
    Day(date).SetUnlocked(true);
}

} // namespace DailyProgress
