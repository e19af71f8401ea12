// Trails on a headless scene: what is sampled, when points fall off, and the ring's bound.
#include "engine/media/TrailEffect.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>
#include <vector>

using engine::TrailEffect;

namespace {

constexpr float frame = 1.0f / 60.0f;

struct TrailScene {
    // Moves the object to local x = 1, 2, ... before each frame, so a point's x is its frame
    // number (the parent stays at x = 0).
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            object.GetTransform().SetLocalPosition({static_cast<float>(++frameNumber), 0.0f, 0.0f});
            scene.Step(frame);
        }
    }
    std::vector<float> Xs() const {
        std::vector<float> xs;
        for (std::size_t i = 0; i < trail.PointCount(); ++i) {
            xs.push_back(trail.Point(i).position.x);
        }
        return xs;
    }

    engine::Scene scene;
    engine::SceneObject& parent = scene.CreateObject("coins");
    engine::SceneObject& object = scene.CreateObject("coin", &parent.GetTransform());
    TrailEffect& trail = object.AddComponent<TrailEffect>();
    int frameNumber = 0;
};

TEST(TrailEffectTest, SamplesWorldPositionsOldestFirstUntilTheyAgeOff) {
    TrailScene ts;
    ts.parent.GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
    ts.trail.SetPointLifetime(0.1f); // 6 frames
    ts.Frames(3);
    EXPECT_EQ(ts.Xs(), (std::vector<float>{1, 2, 3}));
    EXPECT_FLOAT_EQ(ts.trail.Point(0).position.y, 5.0f); // world, not local

    ts.Frames(7);
    EXPECT_EQ(ts.Xs(), (std::vector<float>{5, 6, 7, 8, 9, 10}));

    // Switched off: no new points, and the ones left still age off.
    ts.trail.SetEmitting(false);
    ts.Frames(3);
    EXPECT_EQ(ts.Xs(), (std::vector<float>{8, 9, 10}));
    ts.Frames(3);
    EXPECT_TRUE(ts.Xs().empty());
}

TEST(TrailEffectTest, AFullRingKeepsTheNewestAndClearStartsAfresh) {
    TrailScene ts;
    ts.trail.SetCapacity(4);
    ts.trail.SetPointLifetime(10.0f);
    ts.Frames(10);
    EXPECT_EQ(ts.Xs(), (std::vector<float>{7, 8, 9, 10}));

    ts.trail.Clear();
    EXPECT_TRUE(ts.Xs().empty());
    ts.Frames(2);
    EXPECT_EQ(ts.Xs(), (std::vector<float>{11, 12}));
}

} // namespace
