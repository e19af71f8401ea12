// An axis-aligned box in world space, held as its centre and its extents (half its size along
// each axis). The minimum corner is centre - extents, the maximum corner centre + extents.
#pragma once

#include <glm/vec3.hpp>

namespace engine {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f}; // half sizes, not negative for a proper box

    constexpr glm::vec3 min() const { return center - extents; }
    constexpr glm::vec3 max() const { return center + extents; }
};

} // namespace engine
