/*
 * Works out world placements from local ones, and only when a read asks for them. Setters store
 * local values and take new version numbers; RefreshWorld compares those numbers along the chain
 * of parents and rebuilds what is out of date. World setters convert their input into the parent's
 * space and go through the local setters, so both kinds of change are recorded the same way.
 * Parent changes are handed to the owning SceneObject.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/Rotation.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::vec3 Transform::LocalEulerAngles() const {
    return QuatToEuler(localRotation_);
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    SetLocalRotation(EulerToQuat(degrees));
}

// Reparent needs this on both sides of a move, while the old parent is still linked and again once
// the new one is, so that both roots get a new number.
void Transform::HierarchyChanged() {
    Transform* root = this;
    while (root->parent_ != nullptr) {
        root = root->parent_;
    }
    root->hierarchyVersion_ = NextVersion();
}

void Transform::RefreshWorld() const {
    if (parent_ != nullptr) {
        parent_->RefreshWorld();
        // The parent was refreshed first, so its world version is current. A child built on parent
        // version 7 that now finds 13 rebuilds, even if its own placement is unchanged. The stored
        // versions start at 0 and issued numbers at 1, so the first read builds.
        if (builtFrom_ == placementVersion_ && builtOn_ == parent_->worldVersion_) {
            return;
        }
        localToWorld_ = parent_->localToWorld_ * LocalMatrix();
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        lossyScale_ = parent_->lossyScale_ * localScale_;
        builtOn_ = parent_->worldVersion_;
    } else {
        if (builtFrom_ == placementVersion_) {
            return;
        }
        localToWorld_ = LocalMatrix();
        worldRotation_ = localRotation_;
        lossyScale_ = localScale_;
    }
    builtFrom_ = placementVersion_;
    worldVersion_ = NextVersion();
    inverseStale_ = true;
}

// Scale applies first, then rotation, then translation: with scale 2, no rotation and position (5,
// 0, 0), the point (1, 0, 0) lands on (7, 0, 0).
glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 matrix = glm::translate(glm::mat4(1.0f), localPosition_);
    matrix *= glm::mat4_cast(localRotation_);
    return glm::scale(matrix, localScale_);
}

glm::mat4 Transform::LocalToWorld() const {
    RefreshWorld();
    return localToWorld_;
}

glm::mat4 Transform::WorldToLocal() const {
    RefreshWorld();
    if (inverseStale_) {
        worldToLocal_ = glm::inverse(localToWorld_);
        inverseStale_ = false;
    }
    return worldToLocal_;
}

glm::vec3 Transform::Position() const {
    if (parent_ == nullptr) {
        return localPosition_;
    }
    parent_->RefreshWorld();
    return glm::vec3(parent_->localToWorld_ * glm::vec4(localPosition_, 1.0f));
}

void Transform::SetPosition(glm::vec3 position) {
    SetLocalPosition(parent_ == nullptr ? position : parent_->InverseTransformPoint(position));
}

glm::quat Transform::Rotation() const {
    if (parent_ == nullptr) {
        return localRotation_; // a root's world rotation is its own: no matrix needed
    }
    RefreshWorld();
    return worldRotation_;
}

void Transform::SetRotation(const glm::quat& rotation) {
    // The parent's rotation is taken off from the left: for 120 degrees about y under a parent
    // turned 90 about y, the local rotation becomes 30.
    SetLocalRotation(parent_ != nullptr ? glm::inverse(parent_->Rotation()) * rotation : rotation);
}

glm::vec3 Transform::EulerAngles() const {
    return QuatToEuler(Rotation());
}

void Transform::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(EulerToQuat(degrees));
}

glm::vec3 Transform::LossyScale() const {
    if (parent_ == nullptr) {
        return localScale_;
    }
    RefreshWorld();
    return lossyScale_;
}

void Transform::SetPositionAndRotation(glm::vec3 position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformDirection(glm::vec3 local) const {
    return Rotation() * local;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::SetAsFirstSibling() {
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    const auto found = std::find(siblings.begin(), siblings.end(), this);
    if (found != siblings.end()) {
        // With this transform at C, [A, B, C] becomes [C, A, B]: the others keep their order.
        std::rotate(siblings.begin(), found, found + 1);
    }
}

void Transform::SetAsLastSibling() {
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    const auto found = std::find(siblings.begin(), siblings.end(), this);
    if (found != siblings.end()) {
        std::rotate(found, found + 1, siblings.end());
    }
}

void Transform::SetParent(Transform* parent, bool keepWorldPlacement) {
    owner_->Reparent(parent, keepWorldPlacement);
}

} // namespace engine
