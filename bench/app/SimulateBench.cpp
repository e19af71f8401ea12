// A whole shipped level played headless by the greedy bot, the way `deckline simulate` plays it:
// a fresh game scene, the bot's taps, 1/60 s frames until the level is won or lost. The counter
// game_seconds is the game time played per second of wall time.
#include "app/GameScene.h"
#include "app/SimulateVerb.h"
#include "engine/scene/Log.h"
#include "game/levels/LevelLibrary.h"

#include <benchmark/benchmark.h>
#include <cstdint>

namespace {

void PlayTheFirstLevelWithTheGreedyBot(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error); // a level's worth of messages stays out
    double gameSeconds = 0.0;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        GameScene game(GameSceneOptions{DECKLINE_DATA_DIR, {}, {}});
        const LevelData* level = game.Levels().MainLevels().GetLevelData(0);
        if (level == nullptr) {
            state.SkipWithError("the data folder offers no first level");
            break;
        }
        const RunReport report = PlayRun(game, *level, RunOptions{BotStrategy::Greedy, seed++, false, {}});
        benchmark::DoNotOptimize(report.matches);
        gameSeconds += report.seconds;
    }
    state.counters["game_seconds"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}

BENCHMARK(PlayTheFirstLevelWithTheGreedyBot)->Unit(benchmark::kMillisecond);

} // namespace
