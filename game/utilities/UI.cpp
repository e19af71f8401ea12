/*
 * Applies one flag to a canvas group's interactivity, touch blocking and opacity, so the three
 * agree.
 */
#include "game/utilities/UI.h"

#include "engine/ui/CanvasGroup.h"

namespace KV::Utilities {

void UI::SetValue(engine::CanvasGroup& group, bool value) {
    group.SetInteractable(value);
    group.SetBlocksTouches(value);
    group.SetOpacity(value ? 1.0f : 0.0f);
}

} // namespace KV::Utilities
