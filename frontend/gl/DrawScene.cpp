#include "frontend/gl/DrawScene.h"

#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"
#include "frontend/gl/GlApi.h"
#include "frontend/gl/GpuAssets.h"
#include "frontend/gl/Renderer3D.h"
#include "frontend/gl/UiRenderer.h"

namespace frontend {

void DrawScene(SceneDrawers drawers, const engine::Scene& scene, glm::ivec2 drawableSize,
               std::string_view cameraObject, glm::vec4 clearColor) {
    glViewport(0, 0, drawableSize.x, drawableSize.y);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (const engine::Camera* camera = Renderer3D::FindCamera(scene, cameraObject)) {
        drawers.world.Draw(scene, *camera);
    }
    if (const auto* ui = scene.GetSystem<engine::UiSystem>()) {
        drawers.ui.Draw(*ui, drawableSize);
    }
    drawers.assets.EndFrame();
}

} // namespace frontend
