// The daily puzzle: one level per date, the same everywhere, drawn through the week's bands and
// kept within the shipped base level of its band.
#include "game/levels/DailyPuzzles.h"

#include "engine/scene/Log.h"
#include "engine/services/DatePicker.h"
#include "game/levels/LevelLibrary.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>

namespace {

using KV::LevelManagement::DailyPuzzles;
using KV::LevelManagement::LevelLibrary;

// Makes daily puzzles from the shipped records and checks that they depend on the date alone and
// stay within the level their weekday is based on. The level library loads first, because the
// daily records are loaded against it, and each puzzle is then asked for by date. Later tests need
// no fixture: they try the date reader on well-formed and malformed text, and load deliberately
// broken records to see which file and field the error names.
class DailyPuzzlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These checks stand in SetUp and not in a constructor, because a fatal assertion returns
        // from its function and so needs one that returns void.
        ASSERT_TRUE(levels.Load(DECKLINE_DATA_DIR));
        auto loaded = DailyPuzzles::Load(DECKLINE_DATA_DIR, levels);
        ASSERT_TRUE(loaded.has_value());
        daily = std::move(*loaded);
    }

    LevelLibrary levels;
    DailyPuzzles daily;
};

// Every field the board and the rules read.
void ExpectSameLevel(const LevelData& a, const LevelData& b) {
    // Expectations and not assertions, so one run reports every field that differs.
    EXPECT_EQ(a.Name(), b.Name());
    EXPECT_EQ(a.Seed(), b.Seed());
    EXPECT_EQ(a.Width(), b.Width());
    EXPECT_EQ(a.Height(), b.Height());
    EXPECT_EQ(a.SpawnQuantityLimit(), b.SpawnQuantityLimit());
    EXPECT_EQ(a.MinValue(), b.MinValue());
    EXPECT_EQ(a.MaxValue(), b.MaxValue());
    EXPECT_EQ(a.InventorySize(), b.InventorySize());
    EXPECT_EQ(a.BombRate(), b.BombRate());
    EXPECT_EQ(a.FreezeRate(), b.FreezeRate());
    EXPECT_EQ(a.ScrollSpeed(), b.ScrollSpeed());
    EXPECT_EQ(a.GameTime(), b.GameTime());
}

TEST_F(DailyPuzzlesTest, ADateGivesOneRecordAndItsSeedComesFromTheDateAlone) {
    const engine::DateTime christmas{2026, 12, 25};
    // The formula the README gives, worked out apart from the game for this date.
    EXPECT_EQ(DailyPuzzles::Seed(christmas), 419817988);
    EXPECT_EQ(DailyPuzzles::Seed({2026, 12, 25, 18, 30, 5}), 419817988) << "the time of day plays no part";

    const auto first = daily.Make(christmas);
    const auto again = daily.Make(christmas);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(first->Name(), "Daily_2026-12-25");
    ExpectSameLevel(*first, *again);
    // Make is compared by content, but Puzzle by address: asking twice for one date must give the
    // very same object.
    const LevelData* kept = daily.Puzzle(christmas);
    EXPECT_EQ(kept, daily.Puzzle(christmas)) << "made once and kept";
    ExpectSameLevel(*first, *kept);

    // A fresh load of the records makes the same puzzle (another run of the game).
    LevelLibrary otherLevels;
    ASSERT_TRUE(otherLevels.Load(DECKLINE_DATA_DIR));
    auto other = DailyPuzzles::Load(DECKLINE_DATA_DIR, otherLevels);
    ASSERT_TRUE(other.has_value());
    ExpectSameLevel(*first, *other->Make(christmas));
}

TEST_F(DailyPuzzlesTest, NeighbouringDaysGetDifferentPuzzles) {
    // A set drops repeats, so two days with the same seed would leave fewer than 365 entries.
    std::set<std::int32_t> seeds;
    const engine::DateTime start{2026, 1, 1};
    // 2026 is not a leap year, so 365 days from 1 January end on 31 December.
    for (int day = 0; day < 365; ++day) {
        const auto level = daily.Make(engine::AddDays(start, day));
        ASSERT_NE(level, nullptr);
        seeds.insert(level->Seed());
    }
    EXPECT_EQ(seeds.size(), 365u) << "each day of a year deals from a seed of its own";
}

TEST_F(DailyPuzzlesTest, TheWeekGrowsHarderAndNoDayGoesBeyondItsBaseLevel) {
    // Monday 2027-01-04 to Sunday 2027-01-10: Easy, Easy, Medium, Medium, Medium, Hard, Hard.
    const char* bases[] = {"Level_05", "Level_05", "Level_09", "Level_09",
                           "Level_09", "Level_14", "Level_14"};
    for (int week = 0; week < 52; ++week) {
        for (int weekday = 0; weekday < 7; ++weekday) {
            // Week 1 with weekday 2 is 9 days after the first Monday, which is Wednesday 13
            // January.
            const engine::DateTime date = engine::AddDays({2027, 1, 4}, week * 7 + weekday);
            // The index counts from Monday as 0 to Sunday as 6, and so matches the order of bases.
            ASSERT_EQ(DailyPuzzles::FlowIndex(date), weekday);
            const auto level = daily.Make(date);
            ASSERT_NE(level, nullptr);
            const LevelData& base = *levels.FindLevel(bases[weekday]);
            SCOPED_TRACE(level->Name());
            EXPECT_LE(level->Width(), base.Width());
            EXPECT_LE(level->InventorySize(), base.InventorySize());
            EXPECT_LE(static_cast<int>(level->MaxValue()), static_cast<int>(base.MaxValue()));
            EXPECT_LE(level->BombRate(), base.BombRate());
            EXPECT_LE(level->FreezeRate(), base.FreezeRate());
            // Multiplied crosswise to compare cards per lane without division. 50 cards on 4 lanes
            // against 60 on 5 gives 250 against 240 and fails, as 12.5 is more than 12;
            // whole-number division would make both 12 and let it pass.
            EXPECT_LE(level->SpawnQuantityLimit() * base.Width(), base.SpawnQuantityLimit() * level->Width())
                << "no more cards a lane than the base level";
            // There must be at least one card for every cell: 4 lanes of height 6 need 24.
            EXPECT_GE(level->SpawnQuantityLimit(), level->Width() * level->Height());
            EXPECT_EQ(level->Height(), base.Height());
            EXPECT_EQ(level->ScrollSpeed(), base.ScrollSpeed());
            EXPECT_EQ(level->GameTime(), base.GameTime());
            EXPECT_EQ(level->UIFtueName(), "") << "no tutorial on a daily puzzle";
        }
    }
    // The Hard band draws four lanes or more; the weekend shows it.
    EXPECT_GE(daily.Make({2027, 1, 9})->Width(), 4);
}

TEST(DailyDateTest, DatesAreReadStrictly) {
    struct Case {
        const char* text;
        bool valid;
    };
    // February 29 is valid in 2024 and not in 2023. The entries with a sign or a stray letter have
    // the right length and dashes in the right places, so only a check of each digit turns them
    // away; a lenient number reader would accept "+5".
    const Case cases[] = {
        {"2026-12-25", true}, {"2024-02-29", true},  {"2023-02-29", false}, {"2026-13-01", false},
        {"2026-1-05", false}, {"26-12-25", false},   {"2026/12/25", false}, {"2026-12-2x", false},
        {"", false},          {"-202-12-25", false}, {"2026-12-+5", false}, {"0000-01-01", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DailyPuzzles::ParseDate(c.text).has_value(), c.valid) << c.text;
    }
    // Reading and writing must mirror each other, leading zero included.
    const auto read = DailyPuzzles::ParseDate("2024-02-29");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(DailyPuzzles::DateText(*read), "2024-02-29");
}

TEST(DailyRecordTest, ABrokenDailyRecordIsRefusedNamingItsFileAndField) {
    // The shipped levels are used as they are, so the daily record is the only thing that can be
    // wrong.
    LevelLibrary levels;
    ASSERT_TRUE(levels.Load(DECKLINE_DATA_DIR));
    engine::LogCapture log;
    struct Case {
        const char* record;
        const char* expected; // in the first error
    };
    // In order: a level the library lacks, a missing field, a flow given as a path, and a negative
    // count. From inside the flows folder that path leads back to the flow the other records name,
    // so it has to be refused for its form.
    const Case cases[] = {
        {R"({"flow": "Daily", "easyLevel": "Level_99", "mediumLevel": "Level_09", "hardLevel": "Level_14"})",
         "easyLevel"},
        {R"({"flow": "Daily", "easyLevel": "Level_05", "mediumLevel": "Level_09"})", "hardLevel"},
        {R"({"flow": "../flows/Daily", "easyLevel": "Level_05", "mediumLevel": "Level_09", "hardLevel": "Level_14"})",
         "flow"},
        {R"({"flow": "Daily", "easyLevel": "Level_05", "mediumLevel": "Level_09", "hardLevel": "Level_14",
            "pickableDays": -1})",
         "pickableDays"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so no record is left over from the one before.
        engine::testing::TempFolder data;
        std::filesystem::create_directories(data.Path() / "daily");
        // Real flows are copied in, so a missing flow file cannot be the cause of the error.
        std::filesystem::copy(std::filesystem::path(DECKLINE_DATA_DIR) / "flows", data.Path() / "flows");
        // The unnamed stream closes at the end of this statement, so the record is fully written
        // before Load reads it.
        std::ofstream(data.Path() / "daily" / "Daily.json") << c.record;
        std::vector<std::string> errors;
        EXPECT_FALSE(DailyPuzzles::Load(data.Path(), levels, &errors).has_value()) << c.record;
        // Stops here when the list is empty, since front() may not be called on an empty vector.
        ASSERT_FALSE(errors.empty()) << c.record;
        EXPECT_NE(errors.front().find("Daily.json"), std::string::npos) << errors.front();
        EXPECT_NE(errors.front().find(c.expected), std::string::npos) << errors.front();
    }
}

} // namespace
