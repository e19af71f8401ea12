// A coin's trail is sampled every frame of its flight: once its ring is full, sampling must not
// touch the heap.
#include "engine/media/TrailEffect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/AllocationCounter.h"

#include <cstddef>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

namespace {

TEST(TrailAllocationTest, SamplingAFullTrailDoesNotAllocate) {
    engine::Scene scene;
    engine::SceneObject& coin = scene.CreateObject("coin");
    auto& trail = coin.AddComponent<engine::TrailEffect>(8);
    trail.SetPointLifetime(10.0f);
    for (int i = 0; i < 8; ++i) {
        scene.Step(1.0f / 60.0f);
    }
    ASSERT_EQ(trail.PointCount(), 8u);

    testsupport::AllocationWindow window;
    for (int i = 0; i < 100; ++i) {
        coin.GetTransform().SetPosition({static_cast<float>(i), 0.0f, 0.0f});
        scene.Step(1.0f / 60.0f);
    }
    trail.Clear();
    scene.Step(1.0f / 60.0f);
    window.Close();

    EXPECT_EQ(window.Count(), 0u);
    EXPECT_EQ(trail.PointCount(), 1u);
}

} // namespace
