// One frame of the scene as the player sees it, the same in the window and on the web page: the
// drawable cleared, the 3D world drawn through the named camera in the rows the interface does not
// paint over whole (see CoveredRows), the interface over it. Drawing only reads the scene.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Camera;
class Scene;
} // namespace engine

namespace frontend {

class GpuAssets;
class Renderer3D;
class UiRenderer;

// What is left where nothing is drawn: the night blue behind the board.
inline constexpr glm::vec4 sceneClearColor{0.11f, 0.13f, 0.19f, 1.0f};

struct SceneDrawers {
    GpuAssets& assets;
    Renderer3D& world;
    UiRenderer& ui;
};

// Draws into the bound framebuffer of the drawable size, the world through the given camera;
// without one (none handed over, or its object switched off) only the interface shows.
void DrawScene(SceneDrawers drawers, const engine::Scene& scene, glm::ivec2 drawableSize,
               const engine::Camera* camera, glm::vec4 clearColor = sceneClearColor);

} // namespace frontend
