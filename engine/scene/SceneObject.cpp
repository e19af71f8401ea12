#include "engine/scene/SceneObject.h"

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <vector>

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name, ObjectHandle handle)
    : scene_(&scene), name_(std::move(name)), handle_(handle), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    components_.push_back(std::move(component));
    if (auto* behaviour = components_.back()->AsBehaviour()) {
        scene_->RegisterBehaviour(*behaviour);
        behaviour->Refresh();
    }
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    UpdateActivity();
}

namespace {

// The objects whose activity an activation changed, waiting to hear of it. One list serves every
// activation: one started from a callback appends after the objects of the one running and takes
// its own off again before it returns.
std::vector<SceneObject*>& ActivationQueue() {
    static std::vector<SceneObject*> queue;
    return queue;
}

} // namespace

void SceneObject::UpdateActivity() {
    // First the whole branch learns whether it is active, then its behaviours hear of it, parent
    // first and children in order: a behaviour woken here finds its children active already.
    std::vector<SceneObject*>& queue = ActivationQueue();
    const std::size_t first = queue.size();
    MarkActivity(queue);
    const std::size_t end = queue.size();
    if (end != first) {
        transform_.HierarchyChanged();
    }
    // Indexes rather than iterators: a callback may add components or start another activation.
    for (std::size_t i = first; i < end; ++i) {
        SceneObject& object = *queue[i];
        for (std::size_t j = 0; j < object.components_.size(); ++j) {
            if (auto* behaviour = object.components_[j]->AsBehaviour()) {
                behaviour->Refresh();
            }
        }
    }
    queue.resize(first);
}

void SceneObject::MarkActivity(std::vector<SceneObject*>& changed) {
    const Transform* parent = transform_.parent_;
    const bool now = activeSelf_ && (parent == nullptr || parent->Object().activeInHierarchy_);
    if (now == activeInHierarchy_) {
        return; // nothing below changes either
    }
    activeInHierarchy_ = now;
    changed.push_back(this);
    for (Transform* child : transform_.children_) {
        child->Object().MarkActivity(changed);
    }
}

void SceneObject::Reparent(Transform* parent, bool keepWorldPlacement) {
    if (parent == transform_.parent_) {
        return;
    }
    if (parent != nullptr && parent->IsChildOf(transform_)) {
        Log::Error("Cannot put {0} under {1}: it is one of its own children.", name_,
                   parent->Object().Name());
        return;
    }
    // The world placement is read before the move only when it is to be kept.
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    if (keepWorldPlacement) {
        position = transform_.Position();
        rotation = transform_.Rotation();
        scale = transform_.LossyScale();
    }

    transform_.HierarchyChanged(); // it leaves this hierarchy
    if (transform_.parent_ != nullptr) {
        std::erase(transform_.parent_->children_, &transform_);
    } else {
        scene_->RemoveRoot(*this);
    }
    transform_.parent_ = parent;
    transform_.Moved(true); // its world placement now hangs off another chain, in another hierarchy
    if (parent != nullptr) {
        parent->children_.push_back(&transform_);
        if (parent->Object().IsBeingDestroyed()) {
            beingDestroyed_ = true;
        }
    } else {
        scene_->AddRoot(*this);
    }

    if (keepWorldPlacement) {
        transform_.SetPosition(position);
        transform_.SetRotation(rotation);
        const glm::vec3 parentScale = parent != nullptr ? parent->LossyScale() : glm::vec3(1.0f);
        const auto divide = [](float value, float by) { return by != 0.0f ? value / by : value; };
        transform_.SetLocalScale(
            {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)});
    }
    UpdateActivity();
}

void SceneObject::SendTriggerEnter(Component& other) {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        auto* behaviour = components_[i]->AsBehaviour();
        if (behaviour != nullptr && behaviour->IsActiveAndEnabled()) {
            behaviour->OnTriggerEnter(other);
        }
    }
}

void SceneObject::SendParticleSystemStopped() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        auto* behaviour = components_[i]->AsBehaviour();
        if (behaviour != nullptr && behaviour->IsActiveAndEnabled()) {
            behaviour->OnParticleSystemStopped();
        }
    }
}

} // namespace engine
