/*
 * Reaches the transform through the owning object, which must be set.
 */
#include "engine/scene/Component.h"

#include "engine/scene/SceneObject.h"

namespace engine {

Transform& Component::GetTransform() const {
    return object_->GetTransform();
}

} // namespace engine
