// Conversions between integer grid positions and world positions on a grid of unit cells.
// The Front functions lay the grid on the upright plane (x, y, depth 0), the Top functions on
// the floor (x, 0, z), with the grid's y running along depth. Pure functions, safe from any
// thread.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace KV::Utilities {

class Grid {
public:
    Grid() = delete;

    // The cell's lower corner moved by `offset` along both grid axes; the grid coordinates are
    // turned into floats first, then the offset is added.
    static glm::vec3 ToWorldPositionFront(glm::ivec2 position, float offset); // (x+o, y+o, 0)
    static glm::vec3 ToWorldPositionFrontCenter(glm::ivec2 position);         // offset 0.5
    static glm::vec3 ToWorldPositionTop(glm::ivec2 position, float offset);   // (x+o, 0, y+o)
    static glm::vec3 ToWorldPositionTopCenter(glm::ivec2 position);           // offset 0.5

    // The cell a world position falls in, rounding toward negative infinity (-0.5 gives -1).
    // A coordinate beyond the 32-bit range clamps to the nearest end of it (infinities too);
    // NaN gives 0.
    static glm::ivec2 ToGridPositionFront(glm::vec3 world); // from (x, y)
    static glm::ivec2 ToGridPositionTop(glm::vec3 world);   // from (x, z)
};

} // namespace KV::Utilities
