// The level author's verbs: generate writes records that read back to exactly what the bands
// drew and never replaces a record unasked; check tells every record problem with its file and
// field, plays the main list with the greedy bot and fails on a level it never wins.
#include "app/LevelsVerb.h"

#include "app/DealVerb.h"
#include "app/SimulateVerb.h"
#include "engine/records/RecordReader.h"
#include "game/core/SubtractiveRandom.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelLibrary.h"
#include "game/levels/ProceduralRandomizer.h"
#include "tests/support/GameSceneTest.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using KV::LevelManagement::LevelLibrary;
using ::testing::HasSubstr;
using ::testing::Not;

// Tests only copy out of this folder; what they write goes to the temporary folder of the fixture.
const std::filesystem::path shippedData = DECKLINE_DATA_DIR;

// A small board that comes into reach at once: a run ends within a minute of game time.
constexpr std::string_view quickLevel =
    R"({"seed": 77, "width": 3, "height": 2, "spawnQuantityLimit": 6, "spawnOffset": 0.3,
        "scrollSpeed": 1.5, "minValue": "Ace", "maxValue": "Two", "gameTime": 40,
        "freezeRate": 0, "rewindRate": 0, "bombRate": 0})";

// Easy, then Hard twice: the bands differ in every bound, so a record drawn from the wrong band
// shows.
constexpr std::string_view flow =
    R"({"difficultySettings": ["Easy", "Hard"], "difficultyFlow": ["Easy", "Hard", "Hard"]})";

// What one call of a verb returned and printed. The tests index `lines` by row, so they first
// assert its size; err stays whole and is searched for substrings.
struct Outcome {
    int status = 0;
    std::string out;
    std::string err;
    std::vector<std::string> lines; // of out
};

Outcome Finish(int status, const std::ostringstream& out, const std::ostringstream& err) {
    Outcome outcome{status, out.str(), err.str(), {}};
    std::istringstream lines(outcome.out);
    // getline drops the line ends and yields no extra entry for a final newline, but a blank line
    // between two tables stays as an empty string. The daily puzzle test counts on that for
    // lines[2].
    for (std::string line; std::getline(lines, line);) {
        outcome.lines.push_back(line);
    }
    return outcome;
}

// Every field the loader reads.
auto Fields(const LevelData& level) {
    // make_tuple copies the values, so one EXPECT_EQ compares two levels field by field, floats
    // exactly. A field added to the level record must be added here too, or its loss on the way
    // through a file goes unnoticed. The level's name is not part of the tuple.
    return std::make_tuple(
        level.Seed(), level.Width(), level.Height(), level.SpawnQuantityLimit(), level.WidthSpacing(),
        level.HeightSpacing(), level.ScrollGrid(), level.ScrollSpeed(), level.AccelerationFactor(),
        level.InvertLevel(), level.SpawnOffset(), level.UIFtueName(), level.ItemSettingsName(),
        level.MinValue(), level.MaxValue(), level.PositionOffset(), level.RotationOffset(), level.GameTime(),
        level.LifeCount(), level.InventorySize(), level.InventorySpacing(), level.InventoryVerticalOffset(),
        level.FreezeRate(), level.RewindRate(), level.BombRate(), level.FreezeTime(), level.RewindTime(),
        level.RewindSpeed());
}

// Each test works on a data folder of its own: the shipped records but the levels and flows, a
// flow of its own, a main list of the quick level alone and daily puzzles kept within it.
class LevelsVerbTest : public GameSceneTest {
protected:
    // The copy has to come before the writes below: filesystem::copy throws when a target file
    // exists already, while Write may replace a copied daily/Daily.json with the one of this
    // fixture.
    LevelsVerbTest() {
        std::filesystem::create_directories(Data());
        for (const auto& entry : std::filesystem::directory_iterator(shippedData)) {
            const std::string kind = entry.path().filename().string();
            // Levels and flows are left out so that a check meets just the records written below,
            // and the tests can foretell its rows and its status. Files lying directly in the
            // shipped folder are not copied either.
            if (entry.is_directory() && kind != "levels" && kind != "flows") {
                std::filesystem::copy(entry.path(), Data() / kind, std::filesystem::copy_options::recursive);
            }
        }
        std::filesystem::create_directories(Data() / "levels");
        std::filesystem::create_directories(Data() / "flows");
        Write("levels/main.json", R"({"levels": ["Level_Quick"]})");
        Write("levels/Level_Quick.json", std::string(quickLevel));
        Write("flows/Test.json", std::string(flow));
        // The daily puzzles of this folder stay within the quick level.
        Write("daily/Daily.json",
              R"({"flow": "Test", "easyLevel": "Level_Quick", "mediumLevel": "Level_Quick",
                                      "hardLevel": "Level_Quick"})");
    }

    std::filesystem::path Data() const { return folder.Path() / "data"; }
    // The fixture does not create this folder, so a test can take its absence as proof that
    // generate wrote nothing.
    std::filesystem::path Out() const { return folder.Path() / "out"; }
    void Write(const std::string& file, const std::string& text) const {
        // Makes the parent folder first, so a test may write a record of a kind whose folder is
        // not there yet.
        std::filesystem::create_directories((Data() / file).parent_path());
        engine::testing::WriteBytes(Data() / file, text);
    }

    // The seed is the one the load-back test gives its own generator, so the two must change
    // together. Prefix and force keep their defaults, which the tests rely on for the names
    // Level_01, Level_02 and so on and for the refusal to overwrite.
    LevelsGenerateOptions Generation(int count) const {
        LevelsGenerateOptions options;
        options.flow = "Test";
        options.count = count;
        options.outFolder = Out();
        options.seed = 42;
        options.dataFolder = Data();
        return options;
    }

    static Outcome Generate(const LevelsGenerateOptions& options) {
        std::ostringstream out;
        std::ostringstream err;
        const int status = GenerateLevels(options, out, err);
        return Finish(status, out, err);
    }

    // The main list alone unless `days` of daily puzzles are asked for.
    Outcome Check(int runs = 1, int days = 0) const {
        // The start date is fixed, so the names of the daily rows are known beforehand: three days
        // from 2027-01-04 end with Daily_2027-01-06.
        std::ostringstream out;
        std::ostringstream err;
        const int status = CheckLevels(LevelsCheckOptions{runs, Data(), "2027-01-04", days}, out, err);
        return Finish(status, out, err);
    }

    // As a member it is built before the constructor body runs, which already writes into it
    // through Data().
    engine::testing::TempFolder folder;
};

// Draws the same levels a second time beside the verb and compares them with what the files load
// back as. Status and line count are asserted first, because the loop indexes the lines.
TEST_F(LevelsVerbTest, GenerateWritesRecordsThatLoadBackAsTheBandsDrewThem) {
    const Outcome outcome = Generate(Generation(3));
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    ASSERT_EQ(outcome.lines.size(), 3u) << outcome.out;

    LevelLibrary library;
    library.Load(Data());
    const auto drawer = ProceduralRandomizer::LoadFile(Data() / "flows" / "Test.json", library.Bands());
    ASSERT_TRUE(drawer.has_value());
    // One generator serves the three levels, as each draw moves its state on. The levels have to
    // be drawn in the order 0, 1, 2; a fresh generator per level, or another order, would give
    // other values from the second level on.
    SubtractiveRandom random(42);
    for (int index = 0; index < 3; ++index) {
        const std::string name = fmt::format("Level_{:02}", index + 1);
        LevelData expected(name);
        // The index picks the step of the flow: 0 is Easy, 1 and 2 are Hard. File names count from
        // one, so index 0 belongs to Level_01.
        ASSERT_TRUE(drawer->Randomize(expected, index, random));
        const auto file = Out() / (name + ".json");
        EXPECT_THAT(outcome.lines[static_cast<std::size_t>(index)],
                    ::testing::StartsWith(fmt::format("wrote {}: {} band, {} lanes", file.string(),
                                                      index == 0 ? "Easy" : "Hard", expected.Width())));
        std::vector<std::string> errors;
        // The record lies outside the data folder, so that folder is passed separately. The
        // collected errors are shown if the load returns null.
        const auto loaded = LevelLibrary::LoadLevelFile(file, Data(), &errors);
        ASSERT_NE(loaded, nullptr) << ::testing::PrintToString(errors);
        // Compared without a tolerance, so a number that loses digits when written as text fails
        // here.
        EXPECT_EQ(Fields(*loaded), Fields(expected)) << name;
    }
}

TEST_F(LevelsVerbTest, GenerateReplacesAnExistingRecordOnlyWhenForced) {
    std::filesystem::create_directories(Out());
    // The middle one of three targets exists. Had generate looked at each file just before writing
    // it, Level_01 would be on disk by the time Level_02 was refused; its absence below shows that
    // the targets are looked at before the first write.
    const auto kept = Out() / "Level_02.json";
    engine::testing::WriteBytes(kept, "hand-tuned");

    const Outcome refused = Generate(Generation(3));
    EXPECT_EQ(refused.status, 2);
    EXPECT_THAT(refused.err,
                HasSubstr(kept.string() + " exists already; nothing was written (--force replaces it)."));
    EXPECT_EQ(engine::testing::ReadBytes(kept), "hand-tuned");
    EXPECT_FALSE(std::filesystem::exists(Out() / "Level_01.json")) << "nothing at all is written";
    EXPECT_TRUE(refused.out.empty()) << refused.out;

    LevelsGenerateOptions options = Generation(3);
    options.force = true;
    const Outcome forced = Generate(options);
    ASSERT_EQ(forced.status, 0) << forced.err;
    ASSERT_EQ(forced.lines.size(), 3u);
    EXPECT_THAT(forced.lines[0], ::testing::StartsWith("wrote "));
    EXPECT_THAT(forced.lines[1], ::testing::StartsWith("replaced " + kept.string() + ": "));
    // The old text "hand-tuned" is no record at all, so a successful load proves that the contents
    // were replaced, not merely reported so.
    EXPECT_NE(LevelLibrary::LoadLevelFile(kept, Data()), nullptr);
}

// One call that generate must refuse. The name becomes part of the test's name, so it has to be
// made of letters and digits; the message is matched as a substring of the error output.
struct Refusal {
    const char* name;
    const char* flow;
    const char* prefix;
    const char* message;
};

class LevelsGenerateRefusalTest : public LevelsVerbTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(LevelsGenerateRefusalTest, WritesNothing) {
    LevelsGenerateOptions options = Generation(2);
    options.flow = GetParam().flow;
    options.prefix = GetParam().prefix;
    const Outcome outcome = Generate(options);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_THAT(outcome.err, HasSubstr(GetParam().message));
    EXPECT_FALSE(std::filesystem::exists(Out()));
    // With the prefix "../Level_" the first target would be out/../Level_01.json, which is this
    // path beside the out folder. Looking into Out() alone would miss a record written there.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Level_01.json"));
}

// The path flows/../flows/Test leads back to the flow that the fixture wrote, so that case is
// refused for its name and not because a file is missing. The flow "Nowhere" covers the missing
// file.
INSTANTIATE_TEST_SUITE_P(
    Generate, LevelsGenerateRefusalTest,
    ::testing::Values(Refusal{"UnsafeRecordName", "Test", "../Level_",
                              R"(The record name "../Level_01" is not a plain file name)"},
                      Refusal{"UnsafeFlowName", "../flows/Test", "Level_",
                              "No record file is looked up for flows/../flows/Test"},
                      Refusal{"MissingFlow", "Nowhere", "Level_", "there is no such record file"}),
    [](const ::testing::TestParamInfo<Refusal>& param) { return std::string(param.param.name); });

// Beyond 10,000 levels, generate refuses before it draws or writes anything (a count of
// 2147483647 once ran out of memory, and 1,000,000 filled a folder).
TEST_F(LevelsVerbTest, GenerateRefusesACountBeyondItsBoundAndWritesNothing) {
    // The first count past the bound, then the largest 32-bit int.
    for (const int count : {10001, 2147483647}) {
        const Outcome outcome = Generate(Generation(count));
        EXPECT_EQ(outcome.status, 2);
        EXPECT_THAT(outcome.err, HasSubstr(fmt::format("--count must be at most 10000, not {}", count)));
        EXPECT_FALSE(std::filesystem::exists(Out()));
    }
}

// Works out the expected row from two other verbs: win rate, seconds and lives come from simulate
// with the same level and number of runs, the spawned cards from deal. A change to the wording or
// layout of their output breaks the parsing here, even when the check itself is unchanged.
TEST_F(LevelsVerbTest, CheckPrintsTheTableOfTheBotsRuns) {
    const Outcome outcome = Check(2);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_TRUE(outcome.err.empty()) << outcome.err;
    ASSERT_EQ(outcome.lines.size(), 2u) << outcome.out;
    EXPECT_EQ(outcome.lines[0],
              "level        lanes  rows  values  spawned  win rate  mean seconds  mean lives");

    // The same runs as simulate plays them, and the cards of the board that deal gives.
    SimulateOptions simulate;
    simulate.level = "Level_Quick";
    simulate.runs = 2;
    simulate.dataFolder = Data();
    std::ostringstream simulateOut;
    std::ostringstream simulateErr;
    ASSERT_EQ(Simulate(simulate, simulateOut, simulateErr), 0) << simulateErr.str();
    std::vector<std::string> runs;
    std::istringstream simulated(simulateOut.str());
    for (std::string line; std::getline(simulated, line);) {
        runs.push_back(line);
    }
    // One line for each of the two runs, then the summary that the wins and the mean time are read
    // from.
    ASSERT_EQ(runs.size(), 3u);
    int lives = 0;
    for (std::size_t i = 0; i < 2; ++i) {
        const std::size_t at = runs[i].find(", lives ");
        ASSERT_NE(at, std::string::npos) << runs[i];
        // The 8 is the length of ", lives "; stoi reads the digits after it and stops at the first
        // other character.
        lives += std::stoi(runs[i].substr(at + 8));
    }
    int wins = 0;
    ASSERT_EQ(std::sscanf(runs[2].c_str(), "Level_Quick greedy: %d of 2 won", &wins), 1) << runs[2];
    const std::size_t meanAt = runs[2].find("mean time ");
    ASSERT_NE(meanAt, std::string::npos);
    // Skips the 10 characters of "mean time " and leaves off the last two of the line, hence 10 +
    // 2 = 12 in the length. The number stays text, so the table has to show the same digits as
    // simulate.
    const std::string meanSeconds = runs[2].substr(meanAt + 10, runs[2].size() - meanAt - 12);

    std::ostringstream dealOut;
    std::ostringstream dealErr;
    ASSERT_EQ(Deal(DealOptions{Data() / "levels" / "Level_Quick.json", Data()}, dealOut, dealErr), 0);
    int cards = 0;
    // Counts the cells whose value is a quoted string; the opening quote in the pattern keeps a
    // null value from counting. Each search starts one past the last match.
    for (std::size_t at = dealOut.str().find(R"("value": ")"); at != std::string::npos;
         at = dealOut.str().find(R"("value": ")", at + 1)) {
        ++cards;
    }
    // The board of 3 lanes and 2 rows has 6 cells, the least that can be dealt.
    EXPECT_GE(cards, 6) << "every dealt cell holds a card, and fill cards complete the groups";

    // The fixed numbers are 3 lanes, 2 rows and the 2 values from Ace to Two. With two runs each
    // win is worth 50 percent, so one win reads 50.0%, and the lives are halved for their mean.
    EXPECT_EQ(outcome.lines[1],
              fmt::format("Level_Quick      3     2       2  {:>7}  {:>8}  {:>12}  {:>10.2f}", cards,
                          fmt::format("{:.1f}%", 50.0 * wins), meanSeconds, lives / 2.0));
}

// Each record is read once per check, however many levels and runs it plays: two more levels
// cost their two files, and no run reads the records again.
TEST_F(LevelsVerbTest, CheckReadsEachRecordOnce) {
    // Takes the difference of the counter around one check, so reads made earlier do not matter.
    // The lambda returns a number, which rules out ASSERT_EQ inside it, since that returns without
    // a value.
    const auto filesRead = [this](int runs) {
        const std::uint64_t before = engine::RecordReader::FilesRead();
        EXPECT_EQ(Check(runs).status, 0);
        return engine::RecordReader::FilesRead() - before;
    };
    const std::uint64_t one = filesRead(1);
    EXPECT_EQ(filesRead(3), one);
    Write("levels/Level_Quick2.json", std::string(quickLevel));
    Write("levels/Level_Quick3.json", std::string(quickLevel));
    Write("levels/main.json", R"({"levels": ["Level_Quick", "Level_Quick2", "Level_Quick3"]})");
    // The main list is one file however long it is, so just the two new level files add to the
    // count, although this check plays two runs of each level.
    EXPECT_EQ(filesRead(2), one + 2);
}

TEST_F(LevelsVerbTest, CheckFailsOnALevelTheBotNeverWins) {
    std::string record(quickLevel);
    // The 14 is the length of "gameTime": 40 with its quotes. The search text must match the
    // spacing in quickLevel; if it is not found, replace throws out_of_range. One second of game
    // time is too short for the bot to win.
    record.replace(record.find(R"("gameTime": 40)"), 14, R"("gameTime": 1)");
    Write("levels/Level_Quick.json", record);
    const Outcome outcome = Check(2);
    EXPECT_EQ(outcome.status, 1);
    ASSERT_EQ(outcome.lines.size(), 2u) << outcome.out;
    // The leading spaces matter: "50.0%" and "100.0%" also contain "0.0%".
    EXPECT_THAT(outcome.lines[1], HasSubstr("  0.0%  "));
    EXPECT_THAT(outcome.err, HasSubstr("Level_Quick: the greedy bot won none of 2 runs."));
}

TEST_F(LevelsVerbTest, CheckPlaysTheDailyPuzzlesOfItsSpanInATableOfTheirOwn) {
    const Outcome outcome = Check(1, 3);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // Header and row of the main list, a blank line, the daily header and three days make 7.
    ASSERT_EQ(outcome.lines.size(), 7u) << outcome.out;
    EXPECT_EQ(outcome.lines[0].substr(0, 13), "level        ") << "the main table as it always was";
    EXPECT_EQ(outcome.lines[2], "");
    // Daily_2027-01-04 has 16 characters against the 11 of Level_Quick, so this table has a wider
    // first column than the main one.
    EXPECT_THAT(outcome.lines[3], HasSubstr("level             lanes"));
    EXPECT_THAT(outcome.lines[4], HasSubstr("Daily_2027-01-04 "));
    EXPECT_THAT(outcome.lines[6], HasSubstr("Daily_2027-01-06 "));

    // A day the bot cannot win fails the check; so does a date that cannot be read.
    std::string record(quickLevel);
    record.replace(record.find(R"("gameTime": 40)"), 14, R"("gameTime": 1)");
    // The daily puzzles take their bounds from Level_Quick, so the short game time reaches them as
    // well. The main list loses too and would give status 1 by itself; the message naming the day
    // is what shows that the day was counted.
    Write("levels/Level_Quick.json", record);
    const Outcome lost = Check(1, 1);
    EXPECT_EQ(lost.status, 1);
    EXPECT_THAT(lost.err, HasSubstr("Daily_2027-01-04: the greedy bot won none of 1 runs."));
    std::ostringstream out;
    std::ostringstream err;
    // The date has the right shape but February has no 30th, so the calendar is checked and not
    // just the pattern. Unreadable options give status 2, a check that found something wrong gives
    // 1.
    EXPECT_EQ(CheckLevels(LevelsCheckOptions{1, Data(), "2027-02-30", 1}, out, err), 2);
    EXPECT_THAT(err.str(), HasSubstr("--daily-from takes a date written YYYY-MM-DD"));
}

// One faulty record, written over a record of the folder or added to it, and the field that the
// error must name.
struct BrokenRecord {
    const char* name;
    const char* file; // in the data folder
    const char* text;
    const char* field;
};

class LevelsCheckBrokenRecordTest : public LevelsVerbTest,
                                    public ::testing::WithParamInterface<BrokenRecord> {};

TEST_P(LevelsCheckBrokenRecordTest, NamesTheFileAndTheFieldAndFails) {
    Write(GetParam().file, GetParam().text);
    const Outcome outcome = Check();
    EXPECT_EQ(outcome.status, 1);
    // Data() and the file are joined here just as Write joins them, so the expected text holds the
    // full path of the record.
    EXPECT_THAT(outcome.err,
                HasSubstr((Data() / GetParam().file).string() + ": field \"" + GetParam().field + "\""));
    EXPECT_THAT(outcome.err, HasSubstr("in the records of " + Data().string()));
    EXPECT_THAT(outcome.err, Not(HasSubstr("won none"))) << "the quick level still plays and wins";
}

// The faults differ in kind: numbers out of range (a rate of 140, a delay of -1), names that are
// not known ("Extreme", "Brutal") and a value of the wrong type ("slow" for a time).
INSTANTIATE_TEST_SUITE_P(
    Check, LevelsCheckBrokenRecordTest,
    ::testing::Values(
        // A level the main list does not name is checked all the same.
        BrokenRecord{"UnlistedLevel", "levels/Level_Spare.json", R"({"width": 3, "bombRate": 140})",
                     "bombRate"},
        BrokenRecord{"FlowBand", "flows/Test.json",
                     R"({"difficultySettings": ["Extreme"], "difficultyFlow": ["Easy"]})",
                     "difficultySettings"},
        BrokenRecord{"FlowDifficulty", "flows/Test.json",
                     R"({"difficultySettings": ["Easy"], "difficultyFlow": ["Easy", "Brutal"]})",
                     "difficultyFlow"},
        BrokenRecord{"Band", "bands/Medium.json", R"({"difficulty": "Medium", "minLanes": 9})", "minLanes"},
        BrokenRecord{"Notifications", "notifications/default.json",
                     R"({"delayBetweenNotificationsInHours": -1})", "delayBetweenNotificationsInHours"},
        BrokenRecord{"Cells", "cells/default.json", R"({"throwTime": "slow"})", "throwTime"},
        // One coin is drawn per count: a count has a bound.
        BrokenRecord{"CoinCount", "coins/EndWin.json", R"({"maxFlyingObjAmount": 2147483647})",
                     "maxFlyingObjAmount"}),
    [](const ::testing::TestParamInfo<BrokenRecord>& param) { return std::string(param.param.name); });

// A record nested 50,000 deep is refused with the file named, whatever kind of record it is;
// nothing walks it deep enough to exhaust the stack.
class LevelsCheckDeepRecordTest : public LevelsVerbTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LevelsCheckDeepRecordTest, IsRefusedWithItsFileNamed) {
    constexpr std::size_t depth = 50000;
    // The object is the first level and its first list opens at column 10, after the 9 characters
    // of {"deep": and a space. Columns 10 to 40 bring the depth to 32, so the bracket at column 41
    // is the first one too deep, as the message says.
    Write(GetParam(), "{\"deep\": " + std::string(depth, '[') + std::string(depth, ']') + "}");
    const Outcome outcome = Check();
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.err, HasSubstr((Data() / GetParam()).string() +
                                       ": is nested deeper than 32 lists and objects (line 1, column 41)"));
}

INSTANTIATE_TEST_SUITE_P(Check, LevelsCheckDeepRecordTest,
                         ::testing::Values("levels/main.json", "levels/Level_Quick.json",
                                           "levels/Level_Spare.json", "cards/default.json",
                                           "cells/default.json", "curves/jump.json", "bands/Easy.json",
                                           "flows/Test.json", "coins/EndWin.json",
                                           "notifications/default.json"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             std::string name = param.param;
                             // A test name may not hold slashes or dots, so
                             // "levels/Level_Quick.json" becomes levelsLevelQuickjson. The
                             // shortened names must still differ from one another.
                             std::erase_if(name, [](char c) { return c == '/' || c == '.' || c == '_'; });
                             return name;
                         });

TEST_F(LevelsVerbTest, CheckFailsOnABrokenListedLevelAndPlaysWhatLoaded) {
    Write("levels/main.json", R"({"levels": ["Level_Quick", "Level_Bad"]})");
    Write("levels/Level_Bad.json", R"({"width": 3, "maxValue": "Joker"})");
    const Outcome outcome = Check();
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.err,
                HasSubstr((Data() / "levels" / "Level_Bad.json").string() + ": field \"maxValue\""));
    // Header and one row: the broken level gets no row of its own, yet it fails the check although
    // the other one is won.
    ASSERT_EQ(outcome.lines.size(), 2u) << outcome.out;
    EXPECT_THAT(outcome.lines[1], ::testing::StartsWith("Level_Quick "));
}

} // namespace
