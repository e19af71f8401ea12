// How an interface element maps to the screen: its own rectangle in interface units around its
// pivot, and the scale and offset that take those units to screen pixels. Frames are worked out
// from the topmost surface down, one layout rectangle at a time; the interface system does it
// as it walks a tree, and a layout rectangle does it on its own when asked for its size.
#pragma once

#include "engine/ui/Rect.h"

#include <glm/vec2.hpp>

namespace engine {

class RectTransform;
class SceneObject;

struct UiFrame {
    glm::vec2 size{0.0f};          // units
    glm::vec2 pivot{0.0f};         // fractions of size: the local origin
    glm::vec2 pixelsPerUnit{1.0f}; // includes the scales of the object and its parents
    glm::vec2 origin{0.0f};        // the pivot on the screen, pixels

    Rect LocalRect() const { return {-pivot * size, (glm::vec2(1.0f) - pivot) * size}; }
    glm::vec2 ToScreen(glm::vec2 local) const { return origin + pixelsPerUnit * local; }
    // In pixels, corners ordered even under a negative scale.
    Rect ScreenRect() const;

    // The whole window: `canvasSize` units at `canvasScale` pixels per unit.
    static UiFrame Root(glm::vec2 canvasSize, float canvasScale);
    // The frame of a child laid out by `rect` inside this one, scaled by `localScale`.
    UiFrame Child(const RectTransform& rect, glm::vec2 localScale) const;
};

struct PlacedFrame {
    UiFrame frame;
    bool underSurface = false; // false: no surface above, the parent was taken as empty
};

// The frame of any object, from the topmost surface above it.
PlacedFrame FrameOf(const SceneObject& object);

} // namespace engine
