// Advancing running tweens allocates nothing: their records are pooled and reused. Counts the
// allocations made through operator new while the tween stage runs on its own.
#include "TweenFixture.h"
#include "engine/tween/Sequence.h"
#include "tests/support/AllocationCounter.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <vector>

namespace {

using engine::Axis;
using engine::Easing;
using engine::LoopType;

using AllocationTest = TweenFixture;

// Starts 200 tweens of five kinds, 40 of each, lets them begin, then counts allocations over 30
// runs of the tween stage alone. Creating and starting tweens may allocate, so the counting window
// opens after the first steps. The ten-second tweens are far from their end throughout, while the
// short sequences loop again and again.
TEST_F(AllocationTest, AdvancingRunningTweensAllocatesNothing) {
    const std::array<engine::PathSegment, 2> arc{{
        {.end = {4, 2, 0}, .control1 = {0, 2, 0}, .control2 = {-12, 2, 0}},
        {.end = {8, 0, 0}, .control1 = {20, 2, 0}, .control2 = {8, 0, 0}},
    }};
    // Sized once and never grown, because the tweens keep references to its elements.
    std::vector<float> values(200, 0.0f);
    int callbacks = 0;
    for (int i = 0; i < 200; ++i) {
        engine::SceneObject& moved = scene.CreateObject("moved");
        float& value = values[static_cast<std::size_t>(i)];
        switch (i % 5) {
        case 0:
            tweens.LocalMove(moved, {1, 2, 3}, 10.0f).SetLoops(-1, LoopType::Yoyo);
            break;
        case 1:
            tweens.LocalPath(moved, arc, 10.0f);
            break;
        case 2:
            tweens.To<float>(
                moved, [&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 10.0f);
            break;
        case 3:
            tweens.PunchScale(moved, {0.2f, 0.2f, 0.2f}, 10.0f);
            break;
        default: {
            engine::Sequence sequence = tweens.CreateSequence();
            sequence.AppendCallback([&callbacks] { ++callbacks; })
                .Append(tweens.LocalRotateBy(moved, {0, 720, 0}, 0.1f).SetEase(Easing::InOutSine))
                .AppendCallback([&callbacks] { ++callbacks; })
                .SetLoops(-1);
            break;
        }
        }
    }
    Steps(3); // everything has started

    testsupport::AllocationWindow window;
    for (int i = 0; i < 30; ++i) {
        tweens.OnFrameStage(engine::FrameStage::Tweens);
    }
    // Closed before the checks, so that anything they allocate is not counted.
    window.Close();
    EXPECT_EQ(window.Count(), 0u);
    // The 40 sequences account for 40 calls with their opening callback alone. More than that
    // shows the timelines really advanced.
    EXPECT_GT(callbacks, 40) << "the sequences kept looping meanwhile";
}

} // namespace
