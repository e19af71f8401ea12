/*
 * Works out a frame and then draws it, in two steps that can be called apart. The interface is
 * prepared first because its answer, the rows it leaves open, decides whether the world is
 * prepared at all and how far it reaches. PreparedFrame carries that decision to the drawing step,
 * while the drawers keep what they gathered, so both steps need the same drawers.
 */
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

PreparedFrame PrepareScene(SceneDrawers drawers, const engine::Scene& scene, glm::ivec2 drawableSize,
                           const engine::Camera* camera) {
    PreparedFrame frame;
    frame.drawableSize = drawableSize;
    frame.ui = scene.GetSystem<engine::UiSystem>();
    // The world only where the interface leaves it to be seen.
    frame.worldRows =
        frame.ui != nullptr ? drawers.ui.Prepare(*frame.ui, drawableSize) : ScreenRows{0, drawableSize.y};
    // Drawing tests this same flag, so a world that was not prepared for this frame is not drawn
    // from an earlier one.
    frame.world = camera != nullptr && camera->Object().ActiveInHierarchy() && !frame.worldRows.Empty();
    if (frame.world) {
        drawers.world.Prepare(scene, *camera, drawableSize, frame.worldRows);
    }
    return frame;
}

void DrawPrepared(SceneDrawers drawers, const PreparedFrame& frame, glm::vec4 clearColor) {
    const glm::ivec2 size = frame.drawableSize;
    glViewport(0, 0, size.x, size.y);
    // glClear obeys the depth mask and the scissor test, so both are reset before it.
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (frame.world) {
        const ScreenRows rows = frame.worldRows;
        const bool cut = rows.low > 0 || rows.high < size.y;
        if (cut) {
            glEnable(GL_SCISSOR_TEST);
            // glScissor counts from the bottom as ScreenRows does, so no flip is needed: rows 100
            // to 700 give y 100 and height 600.
            glScissor(0, rows.low, size.x, rows.high - rows.low);
        }
        drawers.world.DrawPrepared();
        if (cut) {
            glDisable(GL_SCISSOR_TEST);
        }
    }
    if (frame.ui != nullptr) {
        drawers.ui.Draw(*frame.ui, size);
    }
    drawers.assets.EndFrame();
}

void DrawScene(SceneDrawers drawers, const engine::Scene& scene, glm::ivec2 drawableSize,
               const engine::Camera* camera, glm::vec4 clearColor) {
    DrawPrepared(drawers, PrepareScene(drawers, scene, drawableSize, camera), clearColor);
}

} // namespace frontend
