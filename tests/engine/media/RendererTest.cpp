// A renderer is drawn only when it is visible and its object is active in the hierarchy.
#include "engine/media/Renderer.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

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
