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
    localRotation_ = EulerToQuat(degrees);
}

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 matrix = glm::translate(glm::mat4(1.0f), localPosition_);
    matrix *= glm::mat4_cast(localRotation_);
    return glm::scale(matrix, localScale_);
}

glm::mat4 Transform::LocalToWorld() const {
    return parent_ != nullptr ? parent_->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

glm::mat4 Transform::WorldToLocal() const {
    return glm::inverse(LocalToWorld());
}

glm::vec3 Transform::Position() const {
    if (parent_ == nullptr) {
        return localPosition_;
    }
    return glm::vec3(parent_->LocalToWorld() * glm::vec4(localPosition_, 1.0f));
}

void Transform::SetPosition(glm::vec3 position) {
    localPosition_ = parent_ == nullptr ? position : parent_->InverseTransformPoint(position);
}

glm::quat Transform::Rotation() const {
    return parent_ != nullptr ? parent_->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const glm::quat& rotation) {
    localRotation_ = parent_ != nullptr ? glm::inverse(parent_->Rotation()) * rotation : rotation;
}

glm::vec3 Transform::EulerAngles() const {
    return QuatToEuler(Rotation());
}

void Transform::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(EulerToQuat(degrees));
}

glm::vec3 Transform::LossyScale() const {
    return parent_ != nullptr ? parent_->LossyScale() * localScale_ : localScale_;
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
        std::rotate(siblings.begin(), found, found + 1);
    }
}

void Transform::SetParent(Transform* parent, bool keepWorldPlacement) {
    owner_->Reparent(parent, keepWorldPlacement);
}

} // namespace engine
