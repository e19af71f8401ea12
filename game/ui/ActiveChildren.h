// Finding components on an object and on its active children, in hierarchy order (depth first,
// an object before its children). This works while the object itself is being woken up: the
// children of an object that is being activated do not count as active in the hierarchy yet,
// so only their own active flags are looked at.
#pragma once

#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <vector>

namespace KV::UI {

// Every T on `object` and below it, skipping the branches under an object switched off.
template <typename T> void CollectActiveChildren(const engine::SceneObject& object, std::vector<T*>& out) {
    for (const auto& component : object.Components()) {
        if (auto* found = dynamic_cast<T*>(component.get())) {
            out.push_back(found);
        }
    }
    for (const engine::Transform* child : object.GetTransform().Children()) {
        if (child->Object().ActiveSelf()) {
            CollectActiveChildren(child->Object(), out);
        }
    }
}

template <typename T> std::vector<engine::Handle<T>> ActiveChildHandles(const engine::SceneObject& object) {
    std::vector<T*> found;
    CollectActiveChildren(object, found);
    std::vector<engine::Handle<T>> handles;
    handles.reserve(found.size());
    for (T* component : found) {
        handles.push_back(component->Object().GetHandle(component));
    }
    return handles;
}

// The first T on `object` or, failing that, below it; nullptr when there is none.
template <typename T> T* FirstActiveChild(const engine::SceneObject& object) {
    std::vector<T*> found;
    CollectActiveChildren(object, found);
    return found.empty() ? nullptr : found.front();
}

} // namespace KV::UI
