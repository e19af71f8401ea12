// One numbered marker of the level-progression strip. The selected marker grows to
// `selectedScale` times its authored size; the others keep the size they were made with.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"

#include <glm/vec2.hpp>

namespace engine {
class RectTransform;
class Text;
} // namespace engine

class ProgressionUIElement : public engine::Behaviour {
public:
    float selectedScale = 1.2f;
    float scaleDuration = 0.2f; // seconds
    engine::Handle<engine::Text> text;

    glm::vec2 DefaultSize() const { return _defaultSize; } // units

    // Grows the marker to its selected size, or back to its own, over scaleDuration.
    void SetSelected(bool value);
    // The marker's text becomes the number in decimal.
    void SetNumberText(int number);

protected:
    void Awake() override;

private:
    engine::Handle<engine::RectTransform> _rect; // found on the same object at creation
    glm::vec2 _defaultSize{0.0f};                // its size offset at creation
    engine::Tween _sizeTween;
};
