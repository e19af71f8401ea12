// The simulate verb: whole levels played by the bots in headless game scenes of their own; the
// text and JSON reports, the same for the same seed; the check that stops at the first broken
// frame; levels that do not load.
#include "app/GameScene.h"
#include "app/SimulateVerb.h"
#include "game/board/GridCell.h"
#include "game/board/GridManager.h"
#include "game/cards/Item.h"
#include "game/core/Channels.h"
#include "tests/support/GameSceneTest.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Run falls back on this folder when a test names none; the broken-data test copies it and damages
// the copy.
const std::filesystem::path dataFolder = DECKLINE_DATA_DIR;

// A small board that comes into reach at once: a run ends within a minute of game time.
constexpr std::string_view quickLevel =
    R"({"seed": 77, "width": 3, "height": 2, "spawnQuantityLimit": 6, "spawnOffset": 0.3,
        "scrollSpeed": 1.5, "minValue": "Ace", "maxValue": "Two", "gameTime": 40,
        "freezeRate": 0, "rewindRate": 0, "bombRate": 0})";

// What one call of the verb gave back: its status, and both streams as text.
struct Simulation {
    int status = 0;
    std::string out;
    std::string err;
    std::vector<std::string> lines; // of out
};

// The verb's scenes are its own, so no other game scene may be alive while it runs.
class SimulateTest : public GameSceneTest {
protected:
    // The members are built before this body runs, so the folder exists by now. Every test starts
    // with the quick level on disk, and a test that needs another record overwrites it.
    SimulateTest() { engine::testing::WriteBytes(QuickLevel(), std::string(quickLevel)); }

    // The file name without its extension is the level name the reports print, so the expected
    // texts below depend on it.
    std::filesystem::path QuickLevel() const { return folder.Path() / "Level_Quick.json"; }

    // Takes the options by value: the folder filled in here stays out of the caller's copy, which
    // some tests change and run again.
    static Simulation Run(SimulateOptions options) {
        if (options.dataFolder.empty()) {
            options.dataFolder = dataFolder;
        }
        std::ostringstream out;
        std::ostringstream err;
        // Braced initialisers are evaluated from left to right, so Simulate has finished writing
        // before the two streams are read. With parentheses that order would not be guaranteed.
        Simulation result{Simulate(options, out, err), out.str(), err.str(), {}};
        std::istringstream lines(result.out);
        // getline drops the line break and gives no extra empty line after the last one, so the
        // size of lines is the number of lines printed.
        for (std::string line; std::getline(lines, line);) {
            result.lines.push_back(line);
        }
        return result;
    }

    // The keys in the order written.
    static std::vector<std::string> Keys(const std::string& line) {
        // The ordered type is needed here: plain nlohmann::json sorts its keys and would hide the
        // order in which they were written.
        const auto object = nlohmann::ordered_json::parse(line);
        std::vector<std::string> keys;
        for (const auto& item : object.items()) {
            keys.push_back(item.key());
        }
        return keys;
    }

    engine::testing::TempFolder folder;
};

TEST_F(SimulateTest, TheGreedyBotWinsTheFirstShippedLevelSoundly) {
    SimulateOptions options;
    options.level = (dataFolder / "levels" / "Level_01.json").string();
    options.runs = 3;
    options.json = true;
    options.check = true;
    const Simulation simulation = Run(options);
    ASSERT_EQ(simulation.status, 0) << simulation.err;
    // One line for each of the three runs, then the summary, which is read at index 3 below.
    ASSERT_EQ(simulation.lines.size(), 4u) << simulation.out;
    int wins = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const nlohmann::json run = nlohmann::json::parse(simulation.lines[i]);
        // A lost run is accepted; the test asks for one win in three, and the stricter checks
        // apply to won runs only.
        if (run["result"] == "won") {
            ++wins;
            EXPECT_EQ(run["reason"], "cleared");
            EXPECT_GT(run["stars"].get<int>(), 0);
            EXPECT_EQ(run["stars"], run["lives"]) << "a star for every life left";
            // A match takes three cards, so 18 cards need at least 6 matches: 6 * 3 = 18.
            EXPECT_GE(run["matches"].get<int>() * 3, 18) << "every card of the board was matched away";
            EXPECT_LT(run["seconds"].get<double>(), 240.0);
        }
    }
    EXPECT_GE(wins, 1) << simulation.out;
    EXPECT_EQ(nlohmann::json::parse(simulation.lines[3])["wins"], wins);
}

TEST_F(SimulateTest, TheRandomBotPlaysWithoutBreakingTheGame) {
    SimulateOptions options;
    options.level = "Level_01";
    options.bot = BotStrategy::Random;
    options.check = true;
    options.json = true;
    // Seed 20 taps a card whose cell is already going down the hole (a tap that once put a
    // card into the bar that the fall then returned to the pool).
    options.seed = 20;
    const Simulation simulation = Run(options);
    ASSERT_EQ(simulation.status, 0) << simulation.err;
    // The number of runs is left at its default, so one run line and the summary are expected.
    ASSERT_EQ(simulation.lines.size(), 2u);
    const nlohmann::json run = nlohmann::json::parse(simulation.lines[0]);
    EXPECT_NE(run["result"], "stalled") << "the level ends one way or the other";
    if (run["result"] == "lost") {
        // Compares two truth values, so it fails both when lives are given as the reason with some
        // left and when none are left under another reason.
        EXPECT_EQ(run["reason"] == "lives", run["lives"] == 0) << simulation.lines[0];
    }
    EXPECT_GT(run["taps"].get<int>(), 0);
}

// One way for a run to end without a win. The game time is text because it is pasted into the JSON
// record as it stands.
struct Ending {
    const char* name;
    const char* gameTime; // seconds
    bool goHome;          // the player leaves the level at once
    const char* line;     // how the run's line starts
};

// Adds only the parameter interface, because SimulateTest already brings the gtest base class;
// TestWithParam would bring a second one.
class SimulateEndingTest : public SimulateTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(SimulateEndingTest, TellsHowTheRunEnded) {
    std::string record(quickLevel);
    // The 14 characters replaced are the whole of "gameTime": 40 with its quotes: 10 for the
    // quoted name, 2 for the colon and space, 2 for the number.
    record.replace(record.find(R"("gameTime": 40)"), 14,
                   std::string(R"("gameTime": )") + GetParam().gameTime);
    engine::testing::WriteBytes(QuickLevel(), record);
    SimulateOptions options;
    options.level = QuickLevel().string();
    if (GetParam().goHome) {
        // The flag lives inside the lambda, hence mutable. exchange returns false on the first
        // frame and true afterwards, so the click is raised once, however many frames follow.
        options.afterFrame = [left = false](GameScene&) mutable {
            if (!std::exchange(left, true)) {
                GoHomeButtonEvents::Clicked.Raise();
            }
        };
    }
    const Simulation simulation = Run(options);
    ASSERT_EQ(simulation.status, 0) << simulation.err;
    ASSERT_EQ(simulation.lines.size(), 2u);
    // Only the start is compared: "lost (time) in 2.0" leaves the second decimal and the counts
    // after it open.
    EXPECT_THAT(simulation.lines[0], ::testing::StartsWith(GetParam().line));
    EXPECT_EQ(simulation.lines[1].find("Level_Quick greedy: 0 of 1 won (0.0%)"), 0u) << simulation.lines[1];
}

INSTANTIATE_TEST_SUITE_P(
    Simulate, SimulateEndingTest,
    ::testing::Values(Ending{"LostWhenTheCountdownRunsOut", "2", false, "run 1 seed 1: lost (time) in 2.0"},
                      // Nothing ends a level the player left: given up at GameTime + 60 seconds.
                      Ending{"StalledWhenNeitherWonNorLost", "1", true,
                             "run 1 seed 1: stalled after 61.00 s, lives 3, stars 0, taps 0, matches 0"}),
    [](const ::testing::TestParamInfo<Ending>& param) { return std::string(param.param.name); });

// The same options are run four times with only the format switched, so the JSON values can serve
// as the expected values for the text.
TEST_F(SimulateTest, ReportsEveryRunAndTheSummaryTheSameInTextAndJsonForTheSameSeed) {
    SimulateOptions options;
    options.level = QuickLevel().string();
    options.runs = 2;
    options.seed = 11;
    const Simulation text = Run(options);
    options.json = true;
    const Simulation json = Run(options);
    ASSERT_EQ(text.status, 0) << text.err;
    ASSERT_EQ(json.status, 0) << json.err;
    // This third run comes after a text run and a JSON run, so it would also show state left over
    // from an earlier call.
    EXPECT_EQ(Run(options).out, json.out) << "the same seed plays the same runs";
    options.json = false;
    EXPECT_EQ(Run(options).out, text.out);

    ASSERT_EQ(json.lines.size(), 3u);
    ASSERT_EQ(text.lines.size(), 3u);
    double totalSeconds = 0.0;
    int wins = 0;
    for (std::size_t i = 0; i < 2; ++i) {
        const nlohmann::json run = nlohmann::json::parse(json.lines[i]);
        EXPECT_THAT(Keys(json.lines[i]), ElementsAre("run", "seed", "level", "bot", "result", "reason",
                                                     "seconds", "lives", "stars", "taps", "matches"));
        EXPECT_EQ(run["run"], i + 1);
        // Each run takes the next seed: run 1 plays seed 11 and run 2 plays seed 12.
        EXPECT_EQ(run["seed"], 11 + i);
        EXPECT_EQ(run["level"], "Level_Quick");
        EXPECT_EQ(run["bot"], "greedy");
        const std::string result = run["result"];
        // A stalled run has no reason in its text line, while a won or lost one shows it in
        // brackets.
        const std::string ending =
            result == "stalled" ? fmt::format("stalled after {:.2f} s", run["seconds"].get<double>())
                                : fmt::format("{} ({}) in {:.2f} s", result, run["reason"].get<std::string>(),
                                              run["seconds"].get<double>());
        // Rebuilds the text line from the JSON values, so the two reports must agree on every
        // number to the decimals shown.
        EXPECT_EQ(text.lines[i],
                  fmt::format("run {} seed {}: {}, lives {}, stars {}, taps {}, matches {}", i + 1, 11 + i,
                              ending, run["lives"].get<int>(), run["stars"].get<int>(),
                              run["taps"].get<int>(), run["matches"].get<int>()));
        totalSeconds += run["seconds"].get<double>();
        wins += result == "won" ? 1 : 0;
    }
    const nlohmann::json summary = nlohmann::json::parse(json.lines[2]);
    EXPECT_THAT(Keys(json.lines[2]),
                ElementsAre("summary", "level", "bot", "runs", "wins", "winRate", "meanSeconds"));
    EXPECT_EQ(summary["runs"], 2);
    EXPECT_EQ(summary["wins"], wins);
    EXPECT_DOUBLE_EQ(summary["winRate"].get<double>(), wins / 2.0);
    // The mean is recomputed from the seconds printed for each run, so a hundredth is allowed for
    // rounding.
    EXPECT_NEAR(summary["meanSeconds"].get<double>(), totalSeconds / 2.0, 0.01);
    // With two runs each win is worth 50 percent: one win gives a winRate of 0.5 in JSON and 50.0%
    // here.
    EXPECT_EQ(text.lines[2], fmt::format("Level_Quick greedy: {} of 2 won ({:.1f}%), mean time {:.2f} s",
                                         wins, wins * 50.0, summary["meanSeconds"].get<double>()));
}

// Damages the board on purpose from the frame hook, then expects the check to report it on that
// same frame.
TEST_F(SimulateTest, TheCheckStopsAtTheFirstBrokenFrame) {
    SimulateOptions options;
    options.level = QuickLevel().string();
    options.runs = 2;
    options.check = true;
    int frames = 0;
    options.afterFrame = [&frames](GameScene& game) {
        // Acts on frame 30 only. At 60 frames a second that is 0.50 s, the time the message below
        // must name.
        if (++frames != 30) {
            return;
        }
        // One card held by a second cell as well.
        std::vector<KV::Grid::GridCell*> cells;
        for (KV::Grid::GridCell* cell : game.Grid().Cells()) {
            cells.push_back(cell);
        }
        Item* card = nullptr;
        // A failed ASSERT leaves only this lambda, not the test, and it compiles because the
        // lambda returns void.
        ASSERT_TRUE(cells.at(0)->GetEntity(card));
        // The first cell is not emptied, so two cells now hold one card; the message must list
        // both, (0, 0) and (1, 0).
        cells.at(1)->SetCard(card);
    };
    const Simulation simulation = Run(options);
    // A broken invariant has its own status, apart from the 2 that the tests below expect for
    // records that do not load.
    EXPECT_EQ(simulation.status, 3);
    EXPECT_THAT(simulation.err,
                HasSubstr("Play invariant broken in run 1 (seed 1) of Level_Quick after 0.50 s: "));
    EXPECT_THAT(simulation.err, HasSubstr("is held by 2 board cells: (0, 0) and (1, 0)"));
    EXPECT_EQ(simulation.out, "") << "nothing more was played";
    // The count stands where the damage was done: neither the rest of run 1 nor any of run 2 was
    // played.
    EXPECT_EQ(frames, 30);
}

// A level that must be refused. The error is a format pattern in which {} becomes the level's
// final path.
struct BadLevel {
    const char* name;
    std::string level; // "{folder}" stands for the test's temporary folder
    std::string file;  // written there first when not empty
    const char* error;
};

class SimulateBadLevelTest : public SimulateTest, public ::testing::WithParamInterface<BadLevel> {};

TEST_P(SimulateBadLevelTest, EndsWithStatusTwoAndTheProblem) {
    const BadLevel& bad = GetParam();
    std::string level = bad.level;
    // The parameters are made before any fixture exists, so the folder's path can be put in only
    // now. The 8 is the length of the placeholder.
    if (const auto at = level.find("{folder}"); at != std::string::npos) {
        level.replace(at, 8, folder.Path().string());
    }
    if (!bad.file.empty()) {
        engine::testing::WriteBytes(level, bad.file);
    }
    SimulateOptions options;
    options.level = level;
    const Simulation simulation = Run(options);
    EXPECT_EQ(simulation.status, 2);
    EXPECT_EQ(simulation.out, "");
    // The pattern comes from the parameter, so fmt::runtime is needed to skip the compile-time
    // check. A pattern without {}, as for Level_99, ignores the extra argument.
    EXPECT_THAT(simulation.err, HasSubstr(fmt::format(fmt::runtime(bad.error), level)));
}

INSTANTIATE_TEST_SUITE_P(
    Simulate, SimulateBadLevelTest,
    ::testing::Values(
        BadLevel{"NoSuchFile", "{folder}/Level_09.json", "", "[error] {}: there is no such record file"},
        BadLevel{"AFieldOfTheWrongType", "{folder}/Level_Bad.json", R"({"width": "wide"})",
                 "[error] {}: field \"width\": \"wide\" is not a whole number"},
        BadLevel{"NoSuchName", "Level_99", "", "[error] No level 'Level_99' in the main level list"},
        // Once played as "stalled": the countdown's frame count overflowed.
        BadLevel{"ACountdownBeyondItsBound", "{folder}/Level_Long.json",
                 R"({"width": 3, "height": 2, "spawnQuantityLimit": 6, "gameTime": 3e38})",
                 "[error] {}: field \"gameTime\": 3e+38 is out of range 1 to 86400"}),
    [](const ::testing::TestParamInfo<BadLevel>& param) { return std::string(param.param.name); });

// A data folder whose records the run needs are broken: the first listed level (which would
// otherwise be skipped silently for the next one), the card settings, the cells. Simulate says
// what is wrong and ends with status 2 instead of playing on what loaded.
struct BrokenData {
    const char* name;
    const char* file;
    const char* text;
};

class SimulateBrokenDataTest : public SimulateTest, public ::testing::WithParamInterface<BrokenData> {};

TEST_P(SimulateBrokenDataTest, EndsWithStatusTwoAndTheProblem) {
    // Works on a full copy, so the shipped records stay untouched and the replaced record is the
    // only one spoilt.
    const std::filesystem::path data = folder.Path() / "data";
    std::filesystem::copy(dataFolder, data, std::filesystem::copy_options::recursive);
    // Level_02 stays sound, so a run that skipped the broken first level would have something to
    // play and the test would notice.
    engine::testing::WriteBytes(data / "levels" / "main.json", R"({"levels": ["Level_01", "Level_02"]})");
    engine::testing::WriteBytes(data / GetParam().file, GetParam().text);
    // No level is named here, so the choice of level is left to the verb and the folder it is
    // given.
    SimulateOptions options;
    options.dataFolder = data;
    const Simulation simulation = Run(options);
    EXPECT_EQ(simulation.status, 2);
    EXPECT_EQ(simulation.out, "");
    EXPECT_THAT(simulation.err, HasSubstr("[error] " + (data / GetParam().file).string() + ": "));
    // Both messages are required: the one that names the spoilt file and the one that says why
    // nothing was played.
    EXPECT_THAT(simulation.err, HasSubstr("simulate plays only on sound records"));
}

// The first two records are valid JSON with a field of the wrong type; the third cannot be parsed
// at all.
INSTANTIATE_TEST_SUITE_P(
    Simulate, SimulateBrokenDataTest,
    ::testing::Values(BrokenData{"FirstLevel", "levels/Level_01.json", R"({"width": "wide"})"},
                      BrokenData{"Cards", "cards/default.json", R"({"moveTime": "slow"})"},
                      BrokenData{"Cells", "cells/default.json", "not json"}),
    [](const ::testing::TestParamInfo<BrokenData>& param) { return std::string(param.param.name); });

} // namespace
