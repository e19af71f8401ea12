// A renderer is drawn only when it is visible and its object is active in the hierarchy; its
// material colour and opacity can be tweened.
#include "engine/media/Renderer.h"

#include "engine/media/RendererTweens.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"

#include <gtest/gtest.h>

namespace {

TEST(RendererTest, DrawnOnlyWhenVisibleAndActiveInTheHierarchy) {
    engine::Scene scene;
    engine::SceneObject& belt = scene.CreateObject("belt");
    engine::SceneObject& tile = scene.CreateObject("tile", &belt.GetTransform());
    auto& renderer = tile.AddComponent<engine::Renderer>("quad", "belt");
    EXPECT_TRUE(renderer.ShouldDraw());

    renderer.SetVisible(false);
    EXPECT_FALSE(renderer.ShouldDraw());
    renderer.SetVisible(true);
    belt.SetActive(false);
    EXPECT_FALSE(renderer.ShouldDraw());
    belt.SetActive(true);
    scene.Destroy(tile); // gone at the end of the frame: no longer drawn from now on
    EXPECT_FALSE(renderer.ShouldDraw());
}

} // namespace

namespace {

TEST(RendererTweensTest, AnEndlessBackAndForthFadeOfTheMaterialOpacity) {
    engine::Scene scene;
    auto& tweens = scene.AddSystem<engine::TweenSystem>(scene);
    auto& renderer = scene.CreateObject("surface").AddComponent<engine::Renderer>();
    renderer.SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    engine::TweenAlpha(tweens, renderer, 0.0f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
    for (int i = 0; i < 30; ++i) {
        scene.Step(1.0f / 60.0f);
    }
    EXPECT_NEAR(renderer.Color().a, 0.0f, 1e-4f);
    for (int i = 0; i < 30; ++i) {
        scene.Step(1.0f / 60.0f);
    }
    EXPECT_NEAR(renderer.Color().a, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(renderer.Color().g, 0.4f);
    engine::TweenColor(tweens, renderer, {1.0f, 0.0f, 0.0f, 1.0f}, 0.1f);
    for (int i = 0; i < 7; ++i) {
        scene.Step(1.0f / 60.0f);
    }
    EXPECT_FLOAT_EQ(renderer.Color().g, 0.0f);
}

} // namespace
