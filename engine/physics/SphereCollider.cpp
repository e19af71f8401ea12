/*
 * Derives the world sphere from the object's transform on each call, so ray tests use its current
 * placement.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

SphereCollider::SphereCollider(PhysicsWorld& world, glm::vec3 center, float radius)
    : Collider(world, ColliderShape::Sphere), center_(center), radius_(radius) {}

WorldSphere SphereCollider::InWorld() const {
    const Transform& transform = GetTransform();
    const glm::vec3 scale = glm::abs(transform.LossyScale());
    // Radius 0.5 under scale (1, -3, 2) gives 1.5; mirrored scales and negative radii count by
    // their size.
    return {transform.TransformPoint(center_), std::abs(radius_) * std::max({scale.x, scale.y, scale.z})};
}

bool SphereCollider::IntersectRay(glm::vec3 origin, glm::vec3 direction, RayContact& contact) const {
    return engine::IntersectRay(origin, direction, InWorld(), contact);
}

} // namespace engine
