// A coin's trail is sampled every frame of its flight: once its ring is full, sampling must not
// touch the heap.
#include "engine/media/TrailEffect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <cstddef>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

namespace {
bool counting = false;
std::size_t allocations = 0;
} // namespace

// Every allocation of this test program goes through here, so the window below can count them.
void* operator new(std::size_t size) {
    if (counting) {
        ++allocations;
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}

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

    allocations = 0;
    counting = true;
    for (int i = 0; i < 100; ++i) {
        coin.GetTransform().SetPosition({static_cast<float>(i), 0.0f, 0.0f});
        scene.Step(1.0f / 60.0f);
    }
    trail.Clear();
    scene.Step(1.0f / 60.0f);
    counting = false;

    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(trail.PointCount(), 1u);
}

} // namespace
