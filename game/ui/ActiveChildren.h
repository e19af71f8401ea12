// Handles to the components of a kind on an object and its active children, in hierarchy order
// (depth first, an object before its children): what the managers of pages and tabs collect
// when they are created.
#pragma once

#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

#include <vector>

namespace KV::UI {

template <typename T> std::vector<engine::Handle<T>> ActiveChildHandles(const engine::SceneObject& object) {
    std::vector<T*> found;
    object.GetComponentsInChildren<T>(found);
    std::vector<engine::Handle<T>> handles;
    handles.reserve(found.size());
    for (T* component : found) {
        handles.push_back(component->Object().GetHandle(component));
    }
    return handles;
}

} // namespace KV::UI
