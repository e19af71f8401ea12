#include "engine/scene/SceneObject.h"

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name, ObjectHandle handle)
    : scene_(&scene), name_(std::move(name)), handle_(handle), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    components_.push_back(std::move(component));
    if (auto* behaviour = dynamic_cast<Behaviour*>(components_.back().get())) {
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

void SceneObject::UpdateActivity() {
    const Transform* parent = transform_.parent_;
    const bool now = activeSelf_ && (parent == nullptr || parent->Object().activeInHierarchy_);
    if (now == activeInHierarchy_) {
        return; // nothing below changes either
    }
    activeInHierarchy_ = now;
    // Parent first, then children in order. Indexes rather than iterators: a callback may add
    // components or children.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(components_[i].get())) {
            behaviour->Refresh();
        }
    }
    for (std::size_t i = 0; i < transform_.children_.size(); ++i) {
        transform_.children_[i]->Object().UpdateActivity();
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
    const glm::vec3 position = transform_.Position();
    const glm::quat rotation = transform_.Rotation();
    const glm::vec3 scale = transform_.LossyScale();

    if (transform_.parent_ != nullptr) {
        std::erase(transform_.parent_->children_, &transform_);
    } else {
        scene_->RemoveRoot(*this);
    }
    transform_.parent_ = parent;
    transform_.MarkWorldStale(); // its world placement now hangs off another chain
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
        auto* behaviour = dynamic_cast<Behaviour*>(components_[i].get());
        if (behaviour != nullptr && behaviour->IsActiveAndEnabled()) {
            behaviour->OnTriggerEnter(other);
        }
    }
}

void SceneObject::SendParticleSystemStopped() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        auto* behaviour = dynamic_cast<Behaviour*>(components_[i].get());
        if (behaviour != nullptr && behaviour->IsActiveAndEnabled()) {
            behaviour->OnParticleSystemStopped();
        }
    }
}

} // namespace engine
