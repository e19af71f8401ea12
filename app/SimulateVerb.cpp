/*
 * Plays whole levels headless with a bot and prints how the runs ended. Simulate reads the records
 * once, settles on a level and builds a fresh game scene for each run; PlayRun steps that scene
 * frame by frame while a Watch turns the game's events into an outcome and a cause. The report
 * goes back to Simulate, which prints it and adds it to the totals behind the closing summary. The
 * exit status tells the endings apart: 0 when the runs were played, 2 when there was nothing fit
 * to play, 3 when a play invariant broke.
 */
#include "app/SimulateVerb.h"

#include "app/DailyLevel.h"
#include "app/GameRecords.h"
#include "app/GameScene.h"
#include "app/PlayInvariants.h"
#include "app/VerbSupport.h"
#include "engine/scene/Log.h"
#include "engine/scene/Random.h"
#include "engine/scene/Scene.h"
#include "game/cards/SettingsLibrary.h"
#include "game/core/Channels.h"
#include "game/core/Subscriptions.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelLibrary.h"
#include "game/levels/LevelLoader.h"
#include "game/rules/LifeManager.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <fmt/core.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <vector>

namespace {

constexpr float frameStep = 1.0f / 60.0f; // seconds of game time per frame
constexpr float homeScreenTime = 1.0f;    // seconds on the home screen before the level starts

// Listens to how the level goes, for as long as it lives.
class Watch {
public:
    Watch() {
        // A win is complete at once, since it has a single cause. A loss is first noted as
        // Unknown, and EndFrame fills in the cause from what else was heard in that frame.
        subscriptions_.Add(
            LevelControllerEvents::LevelCleared, this,
            [this](const LevelData*, LevelController*) { Decide(RunResult::Won, RunReason::Cleared); });
        subscriptions_.Add(
            LevelControllerEvents::LevelFailed, this,
            [this](const LevelData*, LevelController*) { Decide(RunResult::Lost, RunReason::Unknown); });
        // Heard after the level controller, which loses the level inside the same raise: the
        // cause is settled when the frame is over.
        subscriptions_.Add(GameTimerEvents::TimerOut, this, [this] { causes_.push_back(RunReason::Time); });
        subscriptions_.Add(LifeManagerEvents::Death, this, [this] { causes_.push_back(RunReason::Lives); });
        subscriptions_.Add(LevelControllerEvents::MatchCompleted, this, [this](EntityValue) { ++matches; });
        // The event carries the lives left, and that number is what the report gives as stars.
        subscriptions_.Add(LevelControllerEvents::SetFinalScore, this,
                           [this](int livesLeft, const LevelData*) { stars = livesLeft; });
    }
    // The handlers capture `this`, so a copy would hold subscriptions that still write into the
    // original.
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    // Forgets what was heard so far.
    void Reset() {
        result.reset();
        reason = RunReason::Stalled;
        matches = 0;
        stars = 0;
        causes_.clear();
    }
    // Called before each step, so that a cause heard in an earlier frame is not blamed for a later
    // loss.
    void BeginFrame() { causes_.clear(); }
    // After the frame: true once the level is won or lost.
    bool EndFrame() {
        // If time runs out, LevelFailed sets Lost with Unknown, then TimerOut adds Time to the
        // causes, and here the reason becomes Time. With several causes in one frame the first one
        // heard counts; with none the reason stays Unknown.
        if (result && *result == RunResult::Lost && reason == RunReason::Unknown && !causes_.empty()) {
            reason = causes_.front();
        }
        return result.has_value();
    }

    std::optional<RunResult> result;
    RunReason reason = RunReason::Stalled;
    int matches = 0;
    int stars = 0;

private:
    // The first outcome stands.
    void Decide(RunResult outcome, RunReason why) {
        if (!result) {
            result = outcome;
            reason = why;
        }
    }

    // Causes heard in the current frame, in the order they were raised.
    std::vector<RunReason> causes_;
    Subscriptions subscriptions_; // last, so that it goes first
};

// These words are part of the printed output, in the text lines and in JSON alike. Stalled leaves
// the switch and shares the final return, which also covers a value outside the enumerators.
std::string_view ResultName(RunResult result) {
    switch (result) {
    case RunResult::Won:
        return "won";
    case RunResult::Lost:
        return "lost";
    case RunResult::Stalled:
        break;
    }
    return "stalled";
}

// "unknown" is printed for a loss whose frame brought neither a timer nor a death event.
std::string_view ReasonName(RunReason reason) {
    switch (reason) {
    case RunReason::Cleared:
        return "cleared";
    case RunReason::Time:
        return "time";
    case RunReason::Lives:
        return "lives";
    case RunReason::Unknown:
        return "unknown";
    case RunReason::Stalled:
        break;
    }
    return "stalled";
}

// Rounds to `places` decimals, halves away from zero: 84.5167 with 2 places becomes 8451.67, then
// 8452, then 84.52.
double Rounded(double value, double places) {
    const double scale = std::pow(10.0, places);
    return std::round(value * scale) / scale;
}

} // namespace

RunReport PlayRun(GameScene& game, const LevelData& level, const RunOptions& options) {
    RunReport report;
    engine::Random::Seed(options.seed); // decorative randomness replays as well
    engine::Scene& scene = game.Scene();
    // Listening starts before the first step, so events of the opening level are heard as well;
    // the Reset after LoadLevel throws them away, and the report covers the requested level alone.
    Watch watch;
    // The game opens on the level loaded last; the player goes home and plays this level.
    scene.Step(frameStep);
    GoHomeButtonEvents::Clicked.Raise();
    // The player is on the home screen until its pages have come in, as one who taps play; a
    // level started while the in-game page is still fading out would lose that page when the
    // fade ends.
    for (float waited = 0.0f; waited < homeScreenTime; waited += frameStep) {
        scene.Step(frameStep);
    }
    game.Loader().LoadLevel(&level);
    watch.Reset();

    // Made once the level is loaded, with the same seed as the decorative randomness, so that one
    // number repeats the whole run.
    Bot bot(game, options.bot, options.seed);
    // The records keep gameTime within a day; the cap keeps the conversion defined whatever it is.
    const double frameLimit =
        std::ceil((static_cast<double>(level.GameTime()) + static_cast<double>(stallMargin)) /
                  static_cast<double>(frameStep));
    // A GameTime of 120 gives (120 + 60) / (1/60) = 10800 frames. A NaN fails the comparison too,
    // and so takes the cap.
    const long limit = frameLimit < 1e12 ? static_cast<long>(frameLimit) : 1000000000000L;
    long frames = 0;
    while (true) {
        bot.BeforeFrame();
        watch.BeginFrame();
        // Read before the step, because the step or the afterFrame hook may change the pause, and
        // what counts is the state this frame started in.
        const bool paused = scene.IsPaused(); // a paused frame plays no game time
        scene.Step(frameStep);
        frames += paused ? 0 : 1;
        if (options.afterFrame) {
            options.afterFrame(game);
        }
        // Checked ahead of the outcome, so a violation in the very frame that ends the level is
        // still reported. The result then keeps its default, Stalled, while the figures below the
        // loop are filled in as usual.
        if (options.check) {
            report.violation = PlayInvariants::Check(game);
            if (!report.violation.empty()) {
                break;
            }
        }
        if (watch.EndFrame()) {
            report.result = *watch.result;
            report.reason = watch.reason;
            break;
        }
        // Comes after the outcome, so a level won or lost on the last allowed frame counts as
        // such. Leaving here keeps the report's default result and reason, both Stalled.
        if (frames >= limit) {
            break; // stalled
        }
    }
    // Game time comes from the frame count rather than a clock, so it does not depend on the
    // machine's speed: 5071 frames are 84.52 s.
    report.seconds = static_cast<double>(frames) * static_cast<double>(frameStep);
    report.lives = game.Lives().ActiveLifeCount();
    report.stars = report.result == RunResult::Won ? watch.stars : 0;
    report.taps = bot.Taps();
    report.matches = watch.matches;
    return report;
}

int Simulate(const SimulateOptions& options, std::ostream& out, std::ostream& err) {
    // Warnings stay out: every start of the game warns once that it is already in play.
    VerbLogSink sink(err, engine::LogLevel::Error);
    // The command line checks the range already, but a direct caller may not have. The means at
    // the end divide by this number, so it must not be zero.
    if (options.runs < 1) {
        engine::Log::Error("There must be at least one run, not {0}.", options.runs);
        return 2;
    }
    // Every run plays on the same records, read once; a run needs all of them sound.
    const std::shared_ptr<const GameRecords> records = GameRecords::Load(options.dataFolder);
    // Filled for a daily puzzle or a record file. While it is null, each run looks its level up in
    // the main list.
    std::unique_ptr<LevelData> recordLevel;
    if (!options.dailyDate.empty()) {
        if (!options.level.empty()) {
            engine::Log::Error("simulate plays --level or --daily, not both.");
            return 2;
        }
        const auto date = ReadDailyDate(options.dailyDate, "--daily");
        // A date that cannot be read and a puzzle that cannot be made both end as null, and so
        // share one exit.
        recordLevel = date ? MakeDailyLevel(*records, *date) : nullptr;
        if (recordLevel == nullptr) {
            return 2; // its problems are in the log, hence on `err`
        }
    } else if (IsLevelRecordFile(options.level)) {
        recordLevel = KV::LevelManagement::LevelLibrary::LoadLevelFile(options.level, options.dataFolder);
        if (recordLevel == nullptr) {
            return 2; // its problems are in the log, hence on `err`
        }
    }

    if (!records->errors.empty()) {
        engine::Log::Error("{0} problem{1} in the records of {2}; simulate plays only on sound records.",
                           records->errors.size(), records->errors.size() == 1 ? "" : "s",
                           options.dataFolder.string());
        return 2;
    }

    std::string levelName;
    int wins = 0;
    double totalSeconds = 0.0;
    for (int run = 0; run < options.runs; ++run) {
        // Unsigned, so a large seed wraps instead of overflowing: 4294967295 for the first run is
        // followed by 0 for the second.
        const std::uint32_t seed = options.seed + static_cast<std::uint32_t>(run);
        // Declared after the record, so the scene goes first.
        GameScene game(GameSceneOptions{options.dataFolder, {}, {}, {}, true, records});
        // A level from a record is shared by all runs; one from the main list is found afresh
        // through the game of this run, which is gone when the iteration ends.
        const LevelData* level = recordLevel.get();
        if (level == nullptr) {
            const auto& levels = game.Levels();
            level =
                options.level.empty() ? levels.MainLevels().GetLevelData(0) : levels.FindLevel(options.level);
            if (level == nullptr) {
                // Both messages get the same two arguments. The numbered placeholders let the
                // first message use the folder alone, as {1}, and pass over the empty level name.
                engine::Log::Error(options.level.empty() ? "The main level list of {1} offers no level."
                                                         : "No level '{0}' in the main level list of {1}.",
                                   options.level, options.dataFolder.string());
                return 2;
            }
        }
        // Settled before play, so that a level naming card settings that did not load ends in a
        // message and status 2 instead of a run.
        if (game.Settings().FindCardSetting(level->ItemSettingsName()) == nullptr) {
            engine::Log::Error("{0}: the card settings '{1}' it names did not load from {2}.", level->Name(),
                               level->ItemSettingsName(), options.dataFolder.string());
            return 2;
        }
        // Kept outside the loop because the summary needs the name after the last game is gone.
        levelName = level->Name();

        const RunReport report =
            PlayRun(game, *level, RunOptions{options.bot, seed, options.check, options.afterFrame});
        // Ends the command at once: lines of earlier runs are already on `out`, but no summary
        // follows.
        if (!report.violation.empty()) {
            err << fmt::format("Play invariant broken in run {} (seed {}) of {} after {:.2f} s: {}\n",
                               run + 1, seed, levelName, report.seconds, report.violation);
            return 3;
        }
        wins += report.result == RunResult::Won ? 1 : 0;
        // Lost and stalled runs count toward the mean time as well, not just the won ones.
        totalSeconds += report.seconds;
        if (options.json) {
            // The ordered kind keeps the keys in the order they are added; the plain json type
            // would sort them by name.
            nlohmann::ordered_json line;
            line["run"] = run + 1;
            line["seed"] = seed;
            line["level"] = levelName;
            line["bot"] = BotStrategyName(options.bot);
            line["result"] = ResultName(report.result);
            line["reason"] = ReasonName(report.reason);
            line["seconds"] = Rounded(report.seconds, 2);
            line["lives"] = report.lives;
            line["stars"] = report.stars;
            line["taps"] = report.taps;
            line["matches"] = report.matches;
            // Flushed at each line, so whoever reads the output sees a run as soon as it ends.
            out << line.dump() << std::endl;
        } else {
            // For a stalled run the result and the reason are the same word, so it is written
            // once.
            const std::string ending = report.result == RunResult::Stalled
                                           ? fmt::format("stalled after {:.2f} s", report.seconds)
                                           : fmt::format("{} ({}) in {:.2f} s", ResultName(report.result),
                                                         ReasonName(report.reason), report.seconds);
            out << fmt::format("run {} seed {}: {}, lives {}, stars {}, taps {}, matches {}", run + 1, seed,
                               ending, report.lives, report.stars, report.taps, report.matches)
                << std::endl;
        }
    }

    // A fraction from 0 to 1, made into a percentage only in the text line: 3 wins in 7 runs print
    // as 0.4286 in JSON and as 42.9% in text.
    const double winRate = static_cast<double>(wins) / static_cast<double>(options.runs);
    const double meanSeconds = totalSeconds / static_cast<double>(options.runs);
    if (options.json) {
        nlohmann::ordered_json summary;
        summary["summary"] = true;
        summary["level"] = levelName;
        summary["bot"] = BotStrategyName(options.bot);
        summary["runs"] = options.runs;
        summary["wins"] = wins;
        summary["winRate"] = Rounded(winRate, 4);
        summary["meanSeconds"] = Rounded(meanSeconds, 2);
        out << summary.dump() << std::endl;
    } else {
        out << fmt::format("{} {}: {} of {} won ({:.1f}%), mean time {:.2f} s", levelName,
                           BotStrategyName(options.bot), wins, options.runs, winRate * 100.0, meanSeconds)
            << std::endl;
    }
    return 0;
}

// The options are bound by reference and written during parsing, so `options` must outlive it. The
// defaults shown in the help are read from `options` here, so they have to be set before this
// call.
CLI::App& AddSimulateCommand(CLI::App& program, SimulateOptions& options) {
    CLI::App* simulate = program.add_subcommand(
        "simulate",
        "Play whole levels headless with a bot, as fast as the machine allows, and print how each run "
        "ended, then the win rate and the mean time.");
    simulate->add_option("--level", options.level,
                         "A level name of the main list (Level_01) or a level record file "
                         "(data/levels/Level_01.json); by default the first level of the main list.");
    simulate->add_option("--daily", options.dailyDate,
                         "Play the daily puzzle of a date, written YYYY-MM-DD, instead of a level.");
    simulate->add_option("--runs", options.runs, "How many runs to play.")
        ->check(WholeNumberIn(1, mostRuns))
        ->capture_default_str();
    // The membership check runs before the function, so only the two listed names reach value().
    // Both come from BotStrategyName, and ParseBotStrategy has to accept whatever that returns.
    // The default text is given by hand because an option with a function has no variable to read
    // it from.
    simulate
        ->add_option_function<std::string>(
            "--bot", [&options](const std::string& name) { options.bot = ParseBotStrategy(name).value(); },
            "How the bot plays: greedy or random.")
        ->check(CLI::IsMember({std::string(BotStrategyName(BotStrategy::Greedy)),
                               std::string(BotStrategyName(BotStrategy::Random))}))
        ->default_str(std::string(BotStrategyName(options.bot)));
    simulate
        ->add_option("--seed", options.seed, "The bot's seed for the first run; run k plays with seed + k.")
        ->capture_default_str();
    simulate->add_flag("--json", options.json, "One JSON object per line: one per run, then a summary.");
    simulate->add_flag(
        "--check", options.check,
        "Check the play invariants after every frame; the first violation stops with status 3.");
    simulate->add_option("--data", options.dataFolder, "The data folder of the authored records.")
        ->capture_default_str();
    return *simulate;
}
