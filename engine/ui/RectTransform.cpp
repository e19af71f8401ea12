/*
 * Both answers are laid out afresh from the parents at each call; nothing is stored.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/UiFrame.h"

namespace engine {

glm::vec2 RectTransform::Size() const {
    return FrameOf(Object()).frame.size;
}

Rect RectTransform::ScreenRect() const {
    return FrameOf(Object()).frame.ScreenRect();
}

} // namespace engine
