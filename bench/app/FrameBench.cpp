// The cost of the board in play, in the assembled game:
//   OneFrameInPlay/W/H  one whole frame (input, every behaviour, routines, tweens, trigger
//                       volumes, the interface) of a level in play on a board of W x H cards,
//                       the board scrolling. Counters: the cards on the board, and the heap
//                       allocations per frame, which must be none in steady play.
//   BuildBoard/W/H      GridManager::Initialize of a W x H board from a warm pool (the previous
//                       board goes back to the pool first, as it does at every level load).
// Goals (reported by scripts/bench, never asserted): a frame under 10 microseconds at 300 cards
// and under 1 millisecond at 10,000, growing no faster than the number of cards; a build under
// 100 microseconds at 300 cards and under 5 milliseconds at 10,000; no allocation per frame.
#include "bench/app/BoardBench.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Log.h"
#include "game/board/GridManager.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace {

void OneFrameInPlay(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    bench::BoardInPlay board(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 180);
    if (!board.Ready()) {
        state.SkipWithError(board.Error().c_str());
        return;
    }
    const int cards = board.CardCount();
    int volumes = 0;
    int triggers = 0;
    for (const engine::Collider* collider : board.Game().Physics().Colliders()) {
        if (collider->TakesPart()) {
            ++volumes;
            triggers += collider->IsTrigger() ? 1 : 0;
        }
    }
    testsupport::AllocationWindow allocations;
    for (auto _ : state) {
        board.Step();
    }
    allocations.Close();
    state.counters["cards"] = cards;
    state.counters["volumes"] = volumes;
    state.counters["triggers"] = triggers;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
}

void BuildBoard(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    bench::BoardInPlay board(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 2);
    if (!board.Ready()) {
        state.SkipWithError(board.Error().c_str());
        return;
    }
    KV::Grid::GridManager& grid = board.Game().Grid();
    for (auto _ : state) {
        grid.Initialize(board.Level());
        state.PauseTiming();
        board.Step(); // what the build started settles, as it would in play
        state.ResumeTiming();
    }
    state.counters["cards"] = board.CardCount();
}

// 300 and 10,000 cards.
BENCHMARK(OneFrameInPlay)->Args({10, 30})->Args({100, 100})->Unit(benchmark::kMicrosecond);
BENCHMARK(BuildBoard)->Args({10, 30})->Args({100, 100})->Unit(benchmark::kMicrosecond);

} // namespace
