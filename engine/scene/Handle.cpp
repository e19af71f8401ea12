/*
 * Resolves a handle through its scene; an empty handle gives nullptr.
 */
#include "engine/scene/Handle.h"

#include "engine/scene/Scene.h"

namespace engine {

SceneObject* ObjectHandle::Get() const {
    return scene_ != nullptr ? scene_->Resolve(index_, generation_) : nullptr;
}

} // namespace engine
