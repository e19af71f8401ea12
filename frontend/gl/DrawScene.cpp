#include "frontend/gl/DrawScene.h"

#include "engine/media/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiSystem.h"
#include "frontend/gl/GlApi.h"
#include "frontend/gl/GpuAssets.h"
#include "frontend/gl/Renderer3D.h"
#include "frontend/gl/UiRenderer.h"

namespace frontend {

void DrawScene(SceneDrawers drawers, const engine::Scene& scene, glm::ivec2 drawableSize,
               const engine::Camera* camera, glm::vec4 clearColor) {
    glViewport(0, 0, drawableSize.x, drawableSize.y);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const auto* ui = scene.GetSystem<engine::UiSystem>();
    // The world only where the interface leaves it to be seen.
    const ScreenRows rows =
        ui != nullptr ? drawers.ui.Prepare(*ui, drawableSize) : ScreenRows{0, drawableSize.y};
    if (camera != nullptr && camera->Object().ActiveInHierarchy() && !rows.Empty()) {
        const bool cut = rows.low > 0 || rows.high < drawableSize.y;
        if (cut) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(0, rows.low, drawableSize.x, rows.high - rows.low);
        }
        drawers.world.Draw(scene, *camera);
        if (cut) {
            glDisable(GL_SCISSOR_TEST);
        }
    }
    if (ui != nullptr) {
        drawers.ui.Draw(*ui, drawableSize);
    }
    drawers.assets.EndFrame();
}

} // namespace frontend
