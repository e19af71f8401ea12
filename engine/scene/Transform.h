// Where a scene object is: its placement relative to its parent (local position, rotation,
// scale) and its place in the hierarchy. World placement is derived from the parents and kept
// until something above changes: a change of local placement or parent marks the object and
// everything under it stale, and the next read rebuilds only the stale part of the chain.
// Coordinates: x right, y up, z depth away from the player.
#pragma once

#include <cstddef>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Object() const { return *owner_; }

    // Placement relative to the parent.
    glm::vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(glm::vec3 position) {
        localPosition_ = position;
        MarkWorldStale();
    }
    glm::quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& rotation) {
        localRotation_ = rotation;
        MarkWorldStale();
    }
    glm::vec3 LocalEulerAngles() const; // degrees, each in [0, 360)
    void SetLocalEulerAngles(glm::vec3 degrees);
    glm::vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(glm::vec3 scale) {
        localScale_ = scale;
        MarkWorldStale();
    }

    // Placement in the world.
    glm::vec3 Position() const;
    void SetPosition(glm::vec3 position);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);
    glm::vec3 EulerAngles() const; // degrees, each in [0, 360)
    void SetEulerAngles(glm::vec3 degrees);
    glm::vec3 LossyScale() const; // the world scale, ignoring shear
    void SetPositionAndRotation(glm::vec3 position, const glm::quat& rotation);

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorld() const;
    glm::mat4 WorldToLocal() const;
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    glm::vec3 TransformDirection(glm::vec3 local) const; // rotation only
    glm::vec3 Forward() const { return TransformDirection({0, 0, 1}); }
    glm::vec3 Right() const { return TransformDirection({1, 0, 0}); }
    glm::vec3 Up() const { return TransformDirection({0, 1, 0}); }

    // Hierarchy. Re-parenting keeps the world placement unless told otherwise; it can switch
    // the object's behaviours on or off when the new parent's activity differs.
    Transform* Parent() const { return parent_; }
    void SetParent(Transform* parent, bool keepWorldPlacement = true);
    const std::vector<Transform*>& Children() const { return children_; }
    std::size_t ChildCount() const { return children_.size(); }
    Transform* Child(std::size_t index) const {
        return index < children_.size() ? children_[index] : nullptr;
    }
    bool IsChildOf(const Transform& ancestor) const; // true for itself too
    // Moves it to the front of its parent's children (drawn first, so behind its siblings).
    void SetAsFirstSibling();

private:
    friend class SceneObject;
    friend class Scene;

    // Marks this and everything under it stale. A stale object's children are always stale too,
    // so the walk stops at the first one already marked.
    void MarkWorldStale();
    // Rebuilds the world placement from the nearest fresh ancestor down, when stale.
    void RefreshWorld() const;

    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};

    // World placement, valid while worldStale_ is false (the inverse while inverseStale_ is
    // false too).
    mutable bool worldStale_ = true;
    mutable bool inverseStale_ = true;
    mutable glm::mat4 localToWorld_{1.0f};
    mutable glm::mat4 worldToLocal_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 lossyScale_{1.0f};
};

} // namespace engine
