/*
 * Combines the visible flag with the object's state, excluding objects being destroyed.
 */
#include "engine/media/Renderer.h"

#include "engine/scene/SceneObject.h"

namespace engine {

bool Renderer::ShouldDraw() const {
    return visible_ && Object().ActiveInHierarchy() && !Object().IsBeingDestroyed();
}

} // namespace engine
