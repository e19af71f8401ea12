// A sphere volume: a centre in the object's local space and a radius. In the world the centre
// follows the object's placement and the radius grows with the largest of the object's world
// scale components, so the sphere stays round.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    explicit SphereCollider(PhysicsWorld& world, glm::vec3 center = glm::vec3(0.0f), float radius = 0.5f);

    glm::vec3 Center() const { return center_; }
    void SetCenter(glm::vec3 center) {
        center_ = center;
        Reshaped();
    }
    float Radius() const { return radius_; }
    void SetRadius(float radius) {
        radius_ = radius;
        Reshaped();
    }

    WorldSphere InWorld() const;
    bool IntersectRay(glm::vec3 origin, glm::vec3 direction, RayContact& contact) const override;

private:
    glm::vec3 center_;
    float radius_;
};

} // namespace engine
