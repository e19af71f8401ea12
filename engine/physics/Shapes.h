// Volumes placed in the world and the tests between them: where a ray first meets a sphere or
// an oriented box, and whether two volumes overlap. Colliders turn their local description into
// these world shapes; the physics world runs the tests. Touching counts as overlapping.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct WorldSphere {
    glm::vec3 center{0.0f};
    float radius = 0.0f;
};

// A box turned by a rotation: its three axes are unit vectors, halfExtents its half sizes
// along them.
struct WorldBox {
    glm::vec3 center{0.0f};
    glm::vec3 halfExtents{0.0f};
    glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    static WorldBox Make(glm::vec3 center, glm::vec3 halfExtents, const glm::quat& rotation);
};

// Where a ray meets a volume: the distance along the (unit) direction, the point and the
// surface normal there. A ray that starts inside a volume meets it at once: distance 0, the
// point is the origin and the normal faces back along the ray.
struct RayContact {
    float distance = 0.0f;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

// `direction` must be of unit length. False when the ray misses or only meets the volume
// behind its origin.
bool IntersectRay(glm::vec3 origin, glm::vec3 direction, const WorldSphere& sphere, RayContact& contact);
bool IntersectRay(glm::vec3 origin, glm::vec3 direction, const WorldBox& box, RayContact& contact);

bool Overlaps(const WorldSphere& a, const WorldSphere& b);
bool Overlaps(const WorldSphere& sphere, const WorldBox& box);
// Separating axis test over the three face axes of each box and the nine edge cross products.
bool Overlaps(const WorldBox& a, const WorldBox& b);

} // namespace engine
