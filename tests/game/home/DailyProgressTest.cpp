// The daily puzzles' progress: days won, the streak across month ends and missed days, and which
// days are free, cost coins or cannot be played.
#include "game/home/DailyProgress.h"

#include "engine/services/DatePicker.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"

#include <gtest/gtest.h>

namespace {

using DailyProgress::Access;

// Checks the daily progress functions, which take a date and read the current engine::Storage,
// against a MemoryStore that starts empty in each test. Win writes a star count under the key of a
// date, and the tests then ask Streak, IsWon and AccessFor about fixed dates, so no clock is
// involved. The destructor unhooks the store before the member is destroyed. Wins add up within a
// test, so the order of the steps matters.
class DailyProgressTest : public ::testing::Test {
protected:
    DailyProgressTest() { engine::Storage::Use(&store); }
    ~DailyProgressTest() override { engine::Storage::Use(nullptr); }

    // A win of the day's puzzle, as the game stores it.
    void Win(engine::DateTime date, int stars = 2) {
        char key[64];
        // The zero padding is part of the key: 1 March 2027 gives 2027-03-01, and a key without
        // the zeros would be another entry.
        std::snprintf(key, sizeof key, "ProgressionData_Daily_%04d-%02d-%02d__StarCount", date.year,
                      date.month, date.day);
        engine::Storage::SetInt(key, stars);
    }

    engine::MemoryStore store;
};

TEST_F(DailyProgressTest, TheStreakCountsDaysWonInARowAcrossAMonthEnd) {
    const engine::DateTime today{2027, 3, 2};
    EXPECT_EQ(DailyProgress::Streak(today), 0);
    Win({2027, 2, 27});
    Win({2027, 2, 28});
    Win({2027, 3, 1});
    EXPECT_EQ(DailyProgress::Streak(today), 3) << "today not played yet: the streak still stands";
    Win(today);
    EXPECT_TRUE(DailyProgress::IsWon(today));
    EXPECT_EQ(DailyProgress::Streak(today), 4);
    // Neither 4 March nor the day before is won, so the four wins ending on 2 March no longer
    // count.
    EXPECT_EQ(DailyProgress::Streak({2027, 3, 4}), 0) << "a missed day (3 March) ends it";
    Win({2027, 2, 25});
    EXPECT_EQ(DailyProgress::Streak(today), 4) << "26 February was missed";
    Win({2024, 2, 28});
    Win({2024, 2, 29});
    Win({2024, 3, 1});
    EXPECT_EQ(DailyProgress::Streak({2024, 3, 1}), 3) << "over a leap day";
}

TEST_F(DailyProgressTest, TodayAndYesterdayAreFreeOlderMissedDaysCostUntilBoughtOrWon) {
    const engine::DateTime today{2027, 1, 1};
    struct Case {
        engine::DateTime date;
        Access expected;
    };
    // With a limit of 30 days, 2 December is exactly 30 days before 1 January and can still be
    // bought, while 1 December is 31 days back. The 2025 date shares today's month and day, so the
    // year has to count too.
    const Case cases[] = {
        {{2027, 1, 1}, Access::Free},   {{2026, 12, 31}, Access::Free},  {{2026, 12, 30}, Access::Costs},
        {{2026, 12, 2}, Access::Costs}, {{2026, 12, 1}, Access::TooOld}, {{2027, 1, 2}, Access::NotYet},
        {{2025, 1, 1}, Access::TooOld},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DailyProgress::AccessFor(c.date, today, 30), c.expected)
            << c.date.year << "-" << c.date.month << "-" << c.date.day;
    }
    DailyProgress::MarkBought({2026, 12, 30});
    EXPECT_EQ(DailyProgress::AccessFor({2026, 12, 30}, today, 30), Access::Free);
    EXPECT_TRUE(store.HasKey("ProgressionData_Daily_2026-12-30__Unlocked")) << "kept at once, in the store";
    Win({2026, 12, 10});
    EXPECT_EQ(DailyProgress::AccessFor({2026, 12, 10}, today, 30), Access::Free) << "a day won is free again";
    EXPECT_EQ(DailyProgress::AccessFor({2026, 12, 11}, today, 30), Access::Costs);
}

} // namespace
