// A scene with a tween system and one object to move, stepped by whole frames of 1/60 s.
#pragma once

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"

#include <cstdint>
#include <gtest/gtest.h>

class TweenFixture : public ::testing::Test {
protected:
    static constexpr float frame = 1.0f / 60.0f;

    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            scene.Step(frame);
        }
    }
    std::uint64_t Frame() const { return scene.Clock().frameCount; }
    float X() const { return object.GetTransform().LocalPosition().x; }

    engine::Scene scene;
    engine::TweenSystem& tweens = scene.AddSystem<engine::TweenSystem>(scene);
    engine::SceneObject& object = scene.CreateObject("object");
    engine::Transform& transform = object.GetTransform();
};
