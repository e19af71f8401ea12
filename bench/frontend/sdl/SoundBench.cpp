// Making the game's sounds, as the window does at start-up: every effect, and the two music
// loops (at half the device's rate, as they are made). scripts/bench reports the start-up cost
// from the program itself (--stats); these split it into its parts.
#include "engine/services/SoundService.h"
#include "frontend/sdl/SoundBook.h"
#include "frontend/sdl/Synth.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int rate = 44100;

void MakeEveryEffect(benchmark::State& state) {
    for (auto _ : state) {
        for (const engine::Sound sound : engine::AllSounds()) {
            benchmark::DoNotOptimize(frontend::synth::Render(frontend::EffectRecipe(sound), rate));
        }
    }
}
BENCHMARK(MakeEveryEffect)->Unit(benchmark::kMillisecond);

void MakeBothLoops(benchmark::State& state) {
    for (auto _ : state) {
        for (const engine::Music music : {engine::Music::Home, engine::Music::Play}) {
            const frontend::LoopRecipe loop = frontend::MusicRecipe(music);
            benchmark::DoNotOptimize(frontend::synth::RenderLoop(loop.recipe, loop.seconds, rate / 2));
        }
    }
}
BENCHMARK(MakeBothLoops)->Unit(benchmark::kMillisecond);

} // namespace
