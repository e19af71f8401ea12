/*
 * Ties a volume's life and switches to its physics world: it registers when built, unregisters
 * when destroyed unless that link was already cut, and reports each change so the world looks at
 * it again. The free overlap test picks the exact shape test for a pair.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Collider::Collider(PhysicsWorld& world, ColliderShape shape) : world_(&world), shape_(shape) {
    world.Register(*this);
}

Collider::~Collider() {
    if (world_ != nullptr) {
        world_->Unregister(*this);
    }
}

void Collider::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Changed();
}

void Collider::SetTrigger(bool trigger) {
    trigger_ = trigger;
    Changed();
}

void Collider::Reshaped() {
    // A null root matches no real one, so the next Refresh places the volume again even though no
    // transform moved.
    carried_.root = nullptr;
    Changed();
}

void Collider::Changed() {
    if (world_ != nullptr) {
        world_->Changed(*this);
    }
}

bool Collider::TakesPart() const {
    const SceneObject& object = Object();
    return enabled_ && object.ActiveInHierarchy() && !object.IsBeingDestroyed();
}

bool Overlaps(const Collider& a, const Collider& b) {
    if (a.Shape() == ColliderShape::Sphere) {
        const WorldSphere sphere = static_cast<const SphereCollider&>(a).InWorld();
        return b.Shape() == ColliderShape::Sphere
                   ? Overlaps(sphere, static_cast<const SphereCollider&>(b).InWorld())
                   : Overlaps(sphere, static_cast<const BoxCollider&>(b).InWorld());
    }
    const WorldBox box = static_cast<const BoxCollider&>(a).InWorld();
    // The mixed test takes the sphere first, so the arguments swap here.
    return b.Shape() == ColliderShape::Sphere ? Overlaps(static_cast<const SphereCollider&>(b).InWorld(), box)
                                              : Overlaps(box, static_cast<const BoxCollider&>(b).InWorld());
}

} // namespace engine
