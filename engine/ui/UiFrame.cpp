#include "engine/ui/UiFrame.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <glm/common.hpp>
#include <vector>

namespace engine {

Rect UiFrame::ScreenRect() const {
    const Rect local = LocalRect();
    const glm::vec2 a = ToScreen(local.min);
    const glm::vec2 b = ToScreen(local.max);
    return {glm::min(a, b), glm::max(a, b)};
}

UiFrame UiFrame::Root(glm::vec2 canvasSize, float canvasScale) {
    UiFrame frame;
    frame.size = canvasSize;
    frame.pixelsPerUnit = glm::vec2(canvasScale);
    return frame;
}

UiFrame UiFrame::Child(const RectTransform& rect, glm::vec2 localScale) const {
    const glm::vec2 parentMin = -pivot * size;
    const glm::vec2 anchorMin = rect.AnchorMin();
    const glm::vec2 anchorMax = rect.AnchorMax();
    const glm::vec2 pivotInParent =
        parentMin + glm::mix(anchorMin, anchorMax, rect.Pivot()) * size + rect.AnchoredPosition();

    UiFrame child;
    child.size = (anchorMax - anchorMin) * size + rect.SizeOffset();
    child.pivot = rect.Pivot();
    child.origin = ToScreen(pivotInParent);
    child.pixelsPerUnit = pixelsPerUnit * localScale;
    return child;
}

PlacedFrame FrameOf(const SceneObject& object) {
    // The way up, then the way back down from the topmost surface.
    std::vector<const SceneObject*> chain;
    std::size_t top = 0;
    bool underSurface = false;
    for (const Transform* at = &object.GetTransform(); at != nullptr; at = at->Parent()) {
        chain.push_back(&at->Object());
        if (at->Object().GetComponent<Canvas>() != nullptr) {
            top = chain.size() - 1;
            underSurface = true;
        }
    }

    PlacedFrame placed;
    placed.underSurface = underSurface;
    std::size_t next = chain.size();
    if (underSurface) {
        const UiSystem* ui = object.GetScene().GetSystem<UiSystem>();
        placed.frame = ui != nullptr ? UiFrame::Root(ui->CanvasSize(), ui->CanvasScale())
                                     : UiFrame::Root(UiSystem::referenceSize, 1.0f);
        next = top;
    }
    while (next-- > 0) {
        const SceneObject& at = *chain[next];
        if (const auto* rect = at.GetComponent<RectTransform>()) {
            const glm::vec3 scale = at.GetTransform().LocalScale();
            placed.frame = placed.frame.Child(*rect, {scale.x, scale.y});
        }
    }
    return placed;
}

} // namespace engine
