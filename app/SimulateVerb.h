// `deckline simulate [--level NAME|PATH] [--runs N] [--bot greedy|random] [--seed N] [--json]
// [--check] [--data DIR]`: plays whole levels headless with a bot, at a fixed step of 1/60 s of
// game time and as fast as the machine allows, each run in a game scene of its own (progress
// in memory, analytics off). The level is a name of the main list or a level record file; by
// default the first level of the main list. Run k (from 0) plays with bot seed N + k, so the
// same seed always plays the same runs.
//
// Per run it prints how the run ended (won: cleared; lost: time or lives; stalled: neither
// within the level's GameTime + 60 seconds), the game seconds played, lives left, stars, taps
// and matches; at the end the win rate and the mean time of all runs:
//   run 1 seed 1: won (cleared) in 84.52 s, lives 3, stars 3, taps 41, matches 6
//   Level_01 greedy: 1 of 1 won (100.0%), mean time 84.52 s
// With --json the same as one JSON object per line, one per run and a summary:
//   {"run":1,"seed":1,"level":"Level_01","bot":"greedy","result":"won","reason":"cleared",
//    "seconds":84.52,"lives":3,"stars":3,"taps":41,"matches":6}
//   {"summary":true,"level":"Level_01","bot":"greedy","runs":1,"wins":1,"winRate":1.0,
//    "meanSeconds":84.52}
// With --check the play invariants are checked after every frame; the first violation stops
// everything with its description on the error stream and exit status 3.
#pragma once

#include "app/Bot.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>

class GameScene;
class LevelData;

namespace CLI {
class App;
}

// Seconds of game time after the level's GameTime at which a run that is neither won nor lost
// is given up as stalled.
inline constexpr float stallMargin = 60.0f;

enum class RunResult { Won, Lost, Stalled };
enum class RunReason { Cleared, Time, Lives, Unknown, Stalled };

struct RunReport {
    RunResult result = RunResult::Stalled;
    RunReason reason = RunReason::Stalled;
    double seconds = 0.0; // game time from the level load to the outcome
    int lives = 0;        // lives left at the end
    int stars = 0;        // stored at a win; 0 otherwise
    int taps = 0;
    int matches = 0;
    // With the check on: the first violation found; the run stopped at that frame.
    std::string violation;
};

struct RunOptions {
    BotStrategy bot = BotStrategy::Greedy;
    std::uint32_t seed = 1;
    bool check = false;
    // Called after every frame, before the check: lets a test break the game on purpose (or
    // pause it: paused frames count no time and no frame toward the stall limit).
    std::function<void(GameScene&)> afterFrame;
};

// Plays `level` to its end in a game scene that has not run yet (its first frame enters play on
// the level loaded last; then `level` is loaded): the bot taps, the scene steps 1/60 s a frame.
RunReport PlayRun(GameScene& game, const LevelData& level, const RunOptions& options);

struct SimulateOptions {
    std::string level; // a name of the main list or a record file; empty for the first level
    std::string dailyDate; // "YYYY-MM-DD": the daily puzzle of that date instead of a level
    int runs = 1;
    BotStrategy bot = BotStrategy::Greedy;
    std::uint32_t seed = 1;
    bool json = false;
    bool check = false;
    std::filesystem::path dataFolder;
    std::function<void(GameScene&)> afterFrame; // see RunOptions
};

// Exit status 0 with the runs on `out`; 2 when the level does not load or no run is asked for
// (the problem on `err`); 3 when the check finds a violation (on `err`). Errors the game logs go to `err` as
// well.
int Simulate(const SimulateOptions& options, std::ostream& out, std::ostream& err);

// Adds the verb to the program, filling `options` when it is given.
CLI::App& AddSimulateCommand(CLI::App& program, SimulateOptions& options);
