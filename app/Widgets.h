// Small pieces the interface builders of the game scene share: layout rectangles in units of the
// 1080 x 1920 portrait reference, and pictures and captions that let touches through to the
// button or page beneath them.
#pragma once

#include "app/AssetNames.h"
#include "engine/ui/Text.h"

#include <glm/vec2.hpp>
#include <string>

namespace engine {
class Image;
class RectTransform;
class SceneObject;
} // namespace engine

namespace Widgets {

// Where a rectangle sits in its parent: between its two anchors (fractions of the parent), moved
// by `position` from them and turning about `pivot` (fractions of itself); `size` is its own
// size, or what it adds to the span of the anchors where they lie apart.
struct Placement {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
};

// At one point of the parent: `anchor` both anchors it and is its pivot.
constexpr Placement At(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    return Placement{anchor, anchor, anchor, position, size};
}
// Spanning the parent, less `sizeOffset`.
constexpr Placement Spanning(glm::vec2 sizeOffset = glm::vec2(0.0f)) {
    return Placement{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, sizeOffset};
}

// Gives `object` its rectangle, placed so.
engine::RectTransform& Place(engine::SceneObject& object, const Placement& placement);
// Anchored at one point of the parent (both anchors at `anchor`), turning about `pivot`.
engine::RectTransform& Place(engine::SceneObject& object, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position,
                             glm::vec2 size);
// Anchored at the middle of the parent.
engine::RectTransform& Centred(engine::SceneObject& object, glm::vec2 position, glm::vec2 size);
// Spanning the parent, less `sizeOffset`.
engine::RectTransform& Stretched(engine::SceneObject& object, glm::vec2 sizeOffset = glm::vec2(0.0f));

engine::Image& Picture(engine::SceneObject& object, Assets::PictureName picture);
engine::Text& Label(engine::SceneObject& object, std::string text, float fontSize,
                    engine::TextAlignment alignment = engine::TextAlignment::Center);

} // namespace Widgets
