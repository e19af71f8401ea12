// Where a scene object is: its placement relative to its parent (local position, rotation,
// scale) and its place in the hierarchy. World placement is derived from the parents and kept
// until something above changes: a read checks the chain above for changes since the placement
// was built and rebuilds only what changed, so moving a parent costs nothing until someone looks
// at its children. Setting a placement to the value it already has changes nothing.
// Coordinates: x right, y up, z depth away from the player.
#pragma once

#include <cstddef>
#include <cstdint>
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
        if (position != localPosition_) {
            localPosition_ = position;
            Moved(parent_ != nullptr);
        }
    }
    glm::quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& rotation) {
        if (rotation != localRotation_) {
            localRotation_ = rotation;
            Moved(true);
        }
    }
    glm::vec3 LocalEulerAngles() const; // degrees, each in [0, 360)
    void SetLocalEulerAngles(glm::vec3 degrees);
    glm::vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(glm::vec3 scale) {
        if (scale != localScale_) {
            localScale_ = scale;
            Moved(true);
        }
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
    // Moves it to the back of its parent's children (drawn last, so over its siblings).
    void SetAsLastSibling();

    // A number that grows each time the local placement or the parent changes, and never
    // comes back: two equal readings mean nothing changed in between. Numbers are unique
    // across every transform, so the largest reading along a chain of parents grows whenever
    // anything in that chain moves or the chain itself changes.
    std::uint64_t PlacementVersion() const { return placementVersion_; }
    // Read on the root of a hierarchy: a number that grows whenever anything in the hierarchy
    // changes but the root's own position: a placement below the root, the root's rotation or
    // scale, an object joining or leaving, being activated, deactivated or destroyed. Equal
    // readings mean that everything in it stands where it stood relative to the root.
    std::uint64_t HierarchyVersion() const { return hierarchyVersion_; }

private:
    friend class SceneObject;
    friend class Scene;

    static std::uint64_t NextVersion() { return ++lastVersion_; }
    // The local placement or the parent changed; `branchChanged` when that changes where the
    // objects of the hierarchy stand relative to its root.
    void Moved(bool branchChanged) {
        placementVersion_ = NextVersion();
        if (branchChanged) {
            HierarchyChanged();
        }
    }
    // Gives the root of this hierarchy a new hierarchy version.
    void HierarchyChanged();
    // Rebuilds the world placement when this or anything above changed since it was built.
    void RefreshWorld() const;

    inline static std::uint64_t lastVersion_ = 0;

    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::uint64_t placementVersion_ = NextVersion();
    std::uint64_t hierarchyVersion_ = NextVersion();
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};

    // World placement, as built from placement version builtFrom_ and the parent's world
    // version builtOn_; worldVersion_ is the number it was given then. The inverse is valid
    // while inverseStale_ is false.
    mutable std::uint64_t builtFrom_ = 0;
    mutable std::uint64_t builtOn_ = 0;
    mutable std::uint64_t worldVersion_ = 0;
    mutable bool inverseStale_ = true;
    mutable glm::mat4 localToWorld_{1.0f};
    mutable glm::mat4 worldToLocal_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 lossyScale_{1.0f};
};

} // namespace engine
