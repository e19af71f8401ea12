// One frame of the scene as the player sees it, the same in the window and on the web page: the
// drawable cleared, the 3D world drawn through the named camera, the interface over it. Drawing
// only reads the scene.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string_view>

namespace engine {
class Scene;
}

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

// Draws into the bound framebuffer of the drawable size. The camera is the one on the object of
// that name (the first active camera for an empty name); without one only the interface shows.
void DrawScene(SceneDrawers drawers, const engine::Scene& scene, glm::ivec2 drawableSize,
               std::string_view cameraObject, glm::vec4 clearColor = sceneClearColor);

} // namespace frontend
