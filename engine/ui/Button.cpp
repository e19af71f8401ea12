/*
 * Interactability is worked out afresh on each call, so group changes need no notification.
 */
#include "engine/ui/Button.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Button::IsInteractableInHierarchy() const {
    return interactable_ && IsActiveAndEnabled() && EffectiveGroupState(Object()).interactable;
}

} // namespace engine
