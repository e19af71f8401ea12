/*
 * Adds layout rectangles, pictures and captions to scene objects with the settings the interface
 * builders share. The shorter placing helpers all end in the Place that takes a Placement, so the
 * layout is applied in one spot.
 */
#include "app/Widgets.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <utility>

namespace Widgets {

// Adds a new RectTransform, so it is meant for an object that has not been placed yet.
engine::RectTransform& Place(engine::SceneObject& object, const Placement& placement) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors(placement.anchorMin, placement.anchorMax);
    rect.SetPivot(placement.pivot);
    rect.SetAnchoredPosition(placement.position);
    rect.SetSizeOffset(placement.size);
    return rect;
}

engine::RectTransform& Place(engine::SceneObject& object, glm::vec2 anchor, glm::vec2 pivot,
                             glm::vec2 position, glm::vec2 size) {
    // With both anchors at one point the span between them is zero, so `size` is the rectangle's
    // whole size.
    return Place(object, Placement{anchor, anchor, pivot, position, size});
}

engine::RectTransform& Centred(engine::SceneObject& object, glm::vec2 position, glm::vec2 size) {
    return Place(object, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

engine::RectTransform& Stretched(engine::SceneObject& object, glm::vec2 sizeOffset) {
    return Place(object, Spanning(sizeOffset));
}

engine::Image& Picture(engine::SceneObject& object, Assets::PictureName picture) {
    auto& image = object.AddComponent<engine::Image>();
    image.SetPicture(picture);
    // Without this the picture itself would be a target for touches meant for what lies beneath
    // it.
    image.SetRaycastTarget(false);
    return image;
}

engine::Text& Label(engine::SceneObject& object, std::string text, float fontSize, engine::TextAlignment alignment) {
    auto& label = object.AddComponent<engine::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetAlignment(alignment);
    label.SetRaycastTarget(false);
    return label;
}

} // namespace Widgets
