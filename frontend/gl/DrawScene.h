// One frame of the scene as the player sees it, the same in the window and on the web page: the
// drawable cleared, the 3D world drawn through the named camera in the rows the interface does not
// paint over whole (see CoveredRows), the interface over it. Drawing only reads the scene.
//
// A frame is worked out (PrepareScene: what the interface and the world will draw, gathered
// from the scene) and then handed to the driver (DrawPrepared). The window works out the next
// frame while the driver still draws the last one, so the scene must not change in between.
#pragma once

#include "frontend/gl/CoveredRows.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Camera;
class Scene;
class UiSystem;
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

// A frame worked out: the drawers hold what it draws.
struct PreparedFrame {
    glm::ivec2 drawableSize{0};
    const engine::UiSystem* ui = nullptr;
    bool world = false; // the world is drawn, in `worldRows`
    ScreenRows worldRows;
};

// The world through the given camera; without one (none handed over, or its object switched
// off) only the interface shows.
PreparedFrame PrepareScene(SceneDrawers drawers, const engine::Scene& scene, glm::ivec2 drawableSize,
                           const engine::Camera* camera);
// Draws the frame into the bound framebuffer of its drawable size.
void DrawPrepared(SceneDrawers drawers, const PreparedFrame& frame, glm::vec4 clearColor = sceneClearColor);

// Both at once.
void DrawScene(SceneDrawers drawers, const engine::Scene& scene, glm::ivec2 drawableSize,
               const engine::Camera* camera, glm::vec4 clearColor = sceneClearColor);

} // namespace frontend
