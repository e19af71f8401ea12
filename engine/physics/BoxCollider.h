// A box volume: a centre in the object's local space and a size (full lengths along the
// object's own axes). In the world it turns with the object and stretches with its world scale.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    explicit BoxCollider(PhysicsWorld& world, glm::vec3 center = glm::vec3(0.0f),
                         glm::vec3 size = glm::vec3(1.0f));

    glm::vec3 Center() const { return center_; }
    void SetCenter(glm::vec3 center) {
        center_ = center;
        Reshaped();
    }
    glm::vec3 Size() const { return size_; }
    void SetSize(glm::vec3 size) {
        size_ = size;
        Reshaped();
    }

    WorldBox InWorld() const;
    bool IntersectRay(glm::vec3 origin, glm::vec3 direction, RayContact& contact) const override;

private:
    glm::vec3 center_;
    glm::vec3 size_;
};

} // namespace engine
