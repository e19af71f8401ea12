// A layout rectangle: where an interface element sits inside its parent's rectangle, in
// interface units (the 1080 x 1920 reference of UiSystem, scaled to the window).
//
//   size = (anchor max - anchor min) x parent size + size offset
//
// Anchors are fractions of the parent's rectangle (0, 0 its bottom-left corner, 1, 1 its
// top-right). The pivot is a point of the element, as fractions of its own size; it sits at the
// anchored position from the anchor reference point (the anchors' span taken at the pivot's
// fractions). So with both anchors at the parent's centre, pivot (0.5, 0.5) and anchored
// position (0, 0), the element is centred; with anchors (0, 0) and (1, 1) and a size offset of
// (-100, -100) it fills the parent less 50 units on every side.
//
// The object's local scale (x, y) scales the element, and everything below it, about its pivot.
// The transform's position and rotation play no part in the interface layout. A child object
// without a layout rectangle shares its parent's. The topmost surface of a tree is the whole
// window whatever its own values; outside any surface the parent counts as an empty rectangle
// at the origin.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

#include <glm/vec2.hpp>

namespace engine {

class RectTransform final : public Component {
public:
    glm::vec2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(glm::vec2 anchor) { anchorMin_ = anchor; }
    glm::vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(glm::vec2 anchor) { anchorMax_ = anchor; }
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    glm::vec2 Pivot() const { return pivot_; }
    void SetPivot(glm::vec2 pivot) { pivot_ = pivot; }
    glm::vec2 AnchoredPosition() const { return anchoredPosition_; } // units
    void SetAnchoredPosition(glm::vec2 position) { anchoredPosition_ = position; }
    // The size less the size spanned by the anchors, units.
    glm::vec2 SizeOffset() const { return sizeOffset_; }
    void SetSizeOffset(glm::vec2 offset) { sizeOffset_ = offset; }

    // The element's size in its own units (before scaling), worked out from its parents.
    glm::vec2 Size() const;
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    // Where the element is on the screen, in pixels, origin bottom-left, scaling included.
    Rect ScreenRect() const;

private:
    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeOffset_{100.0f};
};

} // namespace engine
