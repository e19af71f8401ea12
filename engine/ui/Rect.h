// An axis-aligned rectangle on the screen or in interface units: its minimum (bottom-left) and
// maximum (top-right) corners. A point on the minimum edges is inside, one on the maximum edges
// is not, so two rectangles that share an edge never both contain a point of it.
#pragma once

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace engine {

struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
    }
    // The overlap of two rectangles; empty (zero size) when they do not overlap.
    Rect Intersect(const Rect& other) const {
        const glm::vec2 low = glm::max(min, other.min);
        return Rect{low, glm::max(low, glm::min(max, other.max))};
    }
};

} // namespace engine
