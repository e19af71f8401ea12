/*
 * Tests rays and overlaps exactly for spheres and turned boxes. Box tests project the offset
 * between centres onto axes: a ray is cut against three pairs of faces, and two boxes are apart if
 * some axis shows a gap between their shadows. They rely on the unit axes and non-negative half
 * extents that Make produces, and the ray tests on a unit direction, since their ray parameter is
 * returned as a distance.
 */
#include "engine/physics/Shapes.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <limits>
#include <utility>

namespace engine {

namespace {

// Below this a ray runs parallel to a box's face pair.
constexpr float parallelEpsilon = 1e-8f;
// Squared length below which a cross product of two box edges is no axis at all (the edges
// are parallel, and the face axes already cover that direction).
constexpr float degenerateAxis = 1e-6f;

float Component(glm::vec3 v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

// Half the length of the box's shadow on an axis.
float ProjectedRadius(const WorldBox& box, glm::vec3 axis) {
    return box.halfExtents.x * std::abs(glm::dot(box.axes[0], axis)) +
           box.halfExtents.y * std::abs(glm::dot(box.axes[1], axis)) +
           box.halfExtents.z * std::abs(glm::dot(box.axes[2], axis));
}

bool SeparatedOn(const WorldBox& a, const WorldBox& b, glm::vec3 offset, glm::vec3 axis) {
    // The axis need not be of unit length, since both sides grow with it alike. Strictly greater,
    // so boxes that just touch are not separated.
    return std::abs(glm::dot(offset, axis)) > ProjectedRadius(a, axis) + ProjectedRadius(b, axis);
}

} // namespace

WorldBox WorldBox::Make(glm::vec3 center, glm::vec3 halfExtents, const glm::quat& rotation) {
    const glm::mat3 turn = glm::mat3_cast(glm::normalize(rotation));
    WorldBox box;
    box.center = center;
    // A mirroring scale gives negative half sizes, which would turn the limits of the clamp and of
    // the face tests around.
    box.halfExtents = glm::abs(halfExtents);
    for (int i = 0; i < 3; ++i) {
        // Column i of the matrix is the turned local axis i.
        box.axes[i] = turn[i];
    }
    return box;
}

bool IntersectRay(glm::vec3 origin, glm::vec3 direction, const WorldSphere& sphere, RayContact& contact) {
    const glm::vec3 offset = origin - sphere.center;
    const float along = glm::dot(offset, direction);
    const float outside = glm::dot(offset, offset) - sphere.radius * sphere.radius;
    if (outside <= 0.0f) {
        contact = {0.0f, origin, -direction};
        return true;
    }
    if (along > 0.0f) {
        return false; // outside and heading away
    }
    const float discriminant = along * along - outside;
    if (discriminant < 0.0f) {
        return false;
    }
    // The smaller root of the quadratic is the near side. From 5 units away, straight at a sphere
    // of radius 1: along is -5, outside 24, the discriminant 1, and the distance 5 - 1 = 4.
    const float distance = -along - std::sqrt(discriminant);
    const glm::vec3 point = origin + direction * distance;
    const glm::vec3 normal = sphere.radius > 0.0f ? (point - sphere.center) / sphere.radius : -direction;
    contact = {distance, point, normal};
    return true;
}

bool IntersectRay(glm::vec3 origin, glm::vec3 direction, const WorldBox& box, RayContact& contact) {
    const glm::vec3 offset = origin - box.center;
    // The ray is in the box while it is between all three face pairs, so enter keeps the latest
    // entry and leave the earliest exit.
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float start = glm::dot(offset, box.axes[i]);
        const float speed = glm::dot(direction, box.axes[i]);
        const float half = Component(box.halfExtents, i);
        if (std::abs(speed) < parallelEpsilon) {
            // A parallel ray never crosses this face pair: it misses if it starts beyond the
            // faces, otherwise the pair sets no limit.
            if (std::abs(start) > half) {
                return false;
            }
            continue;
        }
        // With half 1, start -3 and speed 1 the faces are crossed at 2 and 4. With start 3 and
        // speed -1 they come out as 4 and 2, so they are swapped and the +axis face is the one
        // entered.
        float near = (-half - start) / speed;
        float far = (half - start) / speed;
        // The face met first is the one the ray comes towards: -axis when moving along +axis.
        float sign = -1.0f;
        if (near > far) {
            std::swap(near, far);
            sign = 1.0f;
        }
        if (near > enter) {
            enter = near;
            enterAxis = i;
            enterSign = sign;
        }
        leave = std::min(leave, far);
        if (enter > leave) {
            return false;
        }
    }
    if (leave < 0.0f) {
        return false; // behind the origin
    }
    // Entry behind the origin and exit ahead means the ray starts inside. This also catches an
    // enter still at minus infinity, so enterAxis is a real index below.
    if (enter <= 0.0f) {
        contact = {0.0f, origin, -direction};
        return true;
    }
    contact = {enter, origin + direction * enter, box.axes[enterAxis] * enterSign};
    return true;
}

bool Overlaps(const WorldSphere& a, const WorldSphere& b) {
    const glm::vec3 offset = a.center - b.center;
    const float reach = a.radius + b.radius;
    return glm::dot(offset, offset) <= reach * reach;
}

bool Overlaps(const WorldSphere& sphere, const WorldBox& box) {
    const glm::vec3 offset = sphere.center - box.center;
    // The point of the box nearest the sphere's centre, built along the box's own axes.
    glm::vec3 nearest = box.center;
    for (int i = 0; i < 3; ++i) {
        const float half = Component(box.halfExtents, i);
        // A centre 3 along an axis with half 1 is pulled back to 1; a centre inside the box stays
        // put, which leaves a gap of zero.
        nearest += box.axes[i] * std::clamp(glm::dot(offset, box.axes[i]), -half, half);
    }
    const glm::vec3 gap = sphere.center - nearest;
    return glm::dot(gap, gap) <= sphere.radius * sphere.radius;
}

bool Overlaps(const WorldBox& a, const WorldBox& b) {
    const glm::vec3 offset = b.center - a.center;
    for (int i = 0; i < 3; ++i) {
        if (SeparatedOn(a, b, offset, a.axes[i]) || SeparatedOn(a, b, offset, b.axes[i])) {
            return false;
        }
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const glm::vec3 axis = glm::cross(a.axes[i], b.axes[j]);
            // On a nearly zero axis both sides are little more than rounding noise, which could
            // pass for a gap.
            if (glm::dot(axis, axis) > degenerateAxis && SeparatedOn(a, b, offset, axis)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace engine
