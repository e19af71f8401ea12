#include "app/Widgets.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <utility>

namespace Widgets {

engine::RectTransform& Place(engine::SceneObject& object, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position,
                             glm::vec2 size) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeOffset(size);
    return rect;
}

engine::RectTransform& Centred(engine::SceneObject& object, glm::vec2 position, glm::vec2 size) {
    return Place(object, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

engine::RectTransform& Stretched(engine::SceneObject& object, glm::vec2 sizeOffset) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeOffset(sizeOffset);
    return rect;
}

engine::Image& Picture(engine::SceneObject& object, Assets::PictureName picture) {
    auto& image = object.AddComponent<engine::Image>();
    image.SetPicture(picture);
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
