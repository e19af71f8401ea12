#include "engine/ui/UiFrame.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <glm/common.hpp>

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

namespace {

// The frame of `at`, laid out from `start`: the frame of `top` (its own rectangle not applied),
// or with no top the frame above the root. Walks up, then lays out on the way back down, so the
// chain needs no storage: this runs for every layout question of every frame.
UiFrame LaidOut(const Transform& at, const Transform* top, const UiFrame& start) {
    if (&at == top) {
        return start;
    }
    UiFrame frame = at.Parent() != nullptr ? LaidOut(*at.Parent(), top, start) : start;
    if (const auto* rect = at.Object().GetComponent<RectTransform>()) {
        const glm::vec3 scale = at.LocalScale();
        frame = frame.Child(*rect, {scale.x, scale.y});
    }
    return frame;
}

} // namespace

PlacedFrame FrameOf(const SceneObject& object) {
    // The topmost surface above the object, if any: the layout starts from it.
    const Transform* top = nullptr;
    for (const Transform* at = &object.GetTransform(); at != nullptr; at = at->Parent()) {
        if (at->Object().GetComponent<Canvas>() != nullptr) {
            top = at;
        }
    }

    PlacedFrame placed;
    placed.underSurface = top != nullptr;
    UiFrame start = placed.frame;
    if (top != nullptr) {
        const UiSystem* ui = object.GetScene().GetSystem<UiSystem>();
        start = ui != nullptr ? UiFrame::Root(ui->CanvasSize(), ui->CanvasScale())
                              : UiFrame::Root(UiSystem::referenceSize, 1.0f);
    }
    placed.frame = LaidOut(object.GetTransform(), top, start);
    return placed;
}

} // namespace engine
