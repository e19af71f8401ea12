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
