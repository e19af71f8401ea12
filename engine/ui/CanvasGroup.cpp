/*
 * Opacity is clamped when stored, and the group state is folded from the object up to its root:
 * two nested groups at 0.5 give 0.25.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace engine {

void CanvasGroup::SetOpacity(float opacity) {
    opacity_ = std::clamp(opacity, 0.0f, 1.0f);
}

GroupState EffectiveGroupState(const SceneObject& object) {
    GroupState state;
    for (const Transform* at = &object.GetTransform(); at != nullptr; at = at->Parent()) {
        if (const auto* group = at->Object().GetComponent<CanvasGroup>()) {
            state = state.Under(*group);
        }
    }
    return state;
}

} // namespace engine
