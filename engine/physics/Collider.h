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

namespace engine {

class PhysicsWorld;

enum class ColliderShape { Sphere, Box };

class Collider : public Component {
public:
    ~Collider() override;

    ColliderShape Shape() const { return shape_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger) { trigger_ = trigger; }

    // Enabled, on an object active in the hierarchy that is not being destroyed.
    bool TakesPart() const;
    // The world it belongs to; nullptr once that world is gone.
    PhysicsWorld* World() const { return world_; }

    // Where a ray from `origin` along the unit `direction` first meets the volume.
    virtual bool IntersectRay(glm::vec3 origin, glm::vec3 direction, RayContact& contact) const = 0;

protected:
    Collider(PhysicsWorld& world, ColliderShape shape);

private:
    friend class PhysicsWorld;

    PhysicsWorld* world_;
    ColliderShape shape_;
    bool enabled_ = true;
    bool trigger_ = false;
};

// Whether two volumes overlap now, whatever their shapes, enabled or not.
bool Overlaps(const Collider& a, const Collider& b);

} // namespace engine
