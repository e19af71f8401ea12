/*
 * Derives the world box from the local centre and size anew on each call, so nothing here goes
 * stale when the object moves.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/scene/Transform.h"

namespace engine {

BoxCollider::BoxCollider(PhysicsWorld& world, glm::vec3 center, glm::vec3 size)
    : Collider(world, ColliderShape::Box), center_(center), size_(size) {}

WorldBox BoxCollider::InWorld() const {
    const Transform& transform = GetTransform();
    // Size 2 under scale 3 gives half extent 3.
    return WorldBox::Make(transform.TransformPoint(center_), size_ * 0.5f * transform.LossyScale(),
                          transform.Rotation());
}

bool BoxCollider::IntersectRay(glm::vec3 origin, glm::vec3 direction, RayContact& contact) const {
    return engine::IntersectRay(origin, direction, InWorld(), contact);
}

} // namespace engine
