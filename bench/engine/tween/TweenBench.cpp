// The cost of one frame of tweens: 10,000 running tweens of the kinds the game plays (moves,
// scales, rotations, generic values, paths, punches, sequences), advanced by one tween stage.
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenSystem.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cstddef>
#include <vector>

namespace {

using engine::LoopType;

// Deals the objects out over eight kinds of tween, so 10,000 of them give 1,250 of each, then
// times the tween stage alone.
void AdvanceRunningTweensByOneFrame(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    engine::Scene scene;
    auto& tweens = scene.AddSystem<engine::TweenSystem>(scene, count);
    const std::array<engine::PathSegment, 2> arc{{
        {{4, 2, 0}, {0, 2, 0}, {-12, 2, 0}},
        {{8, 0, 0}, {20, 2, 0}, {8, 0, 0}},
    }};
    // Sized once and never grown: the generic tweens keep references to its elements, which a
    // reallocation would leave dangling.
    std::vector<float> values(count, 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        engine::SceneObject& object = scene.CreateObject("object");
        float& value = values[i];
        // Endless loops keep every tween running however long the benchmark runs.
        switch (i % 8) {
        case 0:
            tweens.LocalMove(object, {1, 2, 3}, 1.0f).SetLoops(-1, LoopType::Yoyo);
            break;
        case 1:
            tweens.Move(object, {3, 2, 1}, 1.0f).SetLoops(-1, LoopType::Yoyo);
            break;
        case 2:
            tweens.LocalScale(object, 2.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
            break;
        case 3:
            // A whole turn ends in the orientation it began with, so this loop can do without
            // Yoyo.
            tweens.LocalRotate(object, {-360, 0, 0}, 1.0f).SetLoops(-1);
            break;
        case 4:
            // Capturing the reference by reference binds both lambdas to the vector element, so
            // they stay valid after this pass of the loop ends.
            tweens
                .To<float>(
                    object, [&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 1.0f)
                .SetLoops(-1, LoopType::Yoyo);
            break;
        case 5:
            tweens.LocalPath(object, arc, 1.0f).SetLoops(-1);
            break;
        case 6:
            tweens.PunchScale(object, {0.2f, 0.2f, 0.2f}, 1.0f).SetLoops(-1);
            break;
        default: {
            // The endless loop is set on the sequence as a whole; its move and turn carry none of
            // their own.
            engine::Sequence sequence = tweens.CreateSequence();
            sequence.AppendCallback([] {})
                .Append(tweens.LocalMoveAxis(object, engine::Axis::Y, 1.0f, 0.5f))
                .Join(tweens.LocalRotateBy(object, {0, 720, 0}, 0.5f))
                .AppendInterval(0.1f)
                .SetLoops(-1);
            break;
        }
        }
    }
    scene.Step(1.0f / 60.0f); // sets the frame step; everything starts in the next stage
    // Run once untimed, which keeps the cost of starting the tweens out of the measurement.
    tweens.OnFrameStage(engine::FrameStage::Tweens);

    for (auto _ : state) {
        // Called directly instead of through scene.Step, so no other stage is timed.
        tweens.OnFrameStage(engine::FrameStage::Tweens);
        // With ClobberMemory, makes the compiler assume the floats are read, so their writes
        // cannot be dropped.
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.counters["tweens"] = static_cast<double>(tweens.LiveCount());
}

BENCHMARK(AdvanceRunningTweensByOneFrame)->Arg(10'000)->Unit(benchmark::kMicrosecond);

} // namespace
