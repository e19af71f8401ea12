// A physics volume on a scene object: what a ray cast can hit and what a trigger volume can
// sense. Sphere and box volumes derive from it. A volume takes part only while it is enabled
// and its object is active in the hierarchy (and not being destroyed).
//
// A trigger volume senses other volumes instead of blocking rays only: when another volume
// begins to overlap it, both objects hear OnTriggerEnter (see PhysicsWorld). Trigger volumes
// are still hit by ray casts.
//
// A volume belongs to one physics world from the moment it is made until its object goes:
// add it with object.AddComponent<SphereCollider>(world).
#pragma once

#include "engine/physics/Shapes.h"
#include "engine/scene/Component.h"

#include <cstddef>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class PhysicsWorld;
class Transform;

enum class ColliderShape { Sphere, Box };

class Collider : public Component {
public:
    ~Collider() override;

    ColliderShape Shape() const { return shape_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);

    // Enabled, on an object active in the hierarchy that is not being destroyed.
    bool TakesPart() const;
    // The world it belongs to; nullptr once that world is gone.
    PhysicsWorld* World() const { return world_; }

    // Where a ray from `origin` along the unit `direction` first meets the volume.
    virtual bool IntersectRay(glm::vec3 origin, glm::vec3 direction, RayContact& contact) const = 0;

protected:
    Collider(PhysicsWorld& world, ColliderShape shape);
    // Its centre or size changed: the bounds the world keeps for it are out of date.
    void Reshaped();

private:
    friend class PhysicsWorld;

    // Where the world last placed this volume relative to the root of its hierarchy (see
    // PhysicsWorld): the root, the largest placement version on the way up to it, the root's
    // rotation and scale then, and the bounds found then, which stay right while these do.
    struct Carried {
        const Transform* root = nullptr; // compared, never followed
        std::uint64_t version = 0;
        glm::quat rootRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 rootScale{1.0f};
        glm::vec3 low{0.0f};
        glm::vec3 high{0.0f};
    };
    // Tells the world to look at this volume afresh at its next check.
    void Changed();

    PhysicsWorld* world_;
    std::size_t index_ = 0; // its place in the world's list
    ColliderShape shape_;
    bool enabled_ = true;
    bool trigger_ = false;
    Carried carried_;
};

// Whether two volumes overlap now, whatever their shapes, enabled or not.
bool Overlaps(const Collider& a, const Collider& b);

} // namespace engine
