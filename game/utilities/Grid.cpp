#include "game/utilities/Grid.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace KV::Utilities {

namespace {

// floor(value) as a 32-bit integer, clamped to the integer range; NaN gives 0. The bounds are
// compared as floats: 2^31 is the first float past the largest integer, -2^31 is exact.
std::int32_t FloorToCell(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    const float floored = std::floor(value);
    if (floored >= 2147483648.0f) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (floored <= -2147483648.0f) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(floored);
}

} // namespace

glm::vec3 Grid::ToWorldPositionFront(glm::ivec2 position, float offset) {
    return {static_cast<float>(position.x) + offset, static_cast<float>(position.y) + offset, 0.0f};
}

glm::vec3 Grid::ToWorldPositionFrontCenter(glm::ivec2 position) {
    return ToWorldPositionFront(position, 0.5f);
}

glm::vec3 Grid::ToWorldPositionTop(glm::ivec2 position, float offset) {
    return {static_cast<float>(position.x) + offset, 0.0f, static_cast<float>(position.y) + offset};
}

glm::vec3 Grid::ToWorldPositionTopCenter(glm::ivec2 position) {
    return ToWorldPositionTop(position, 0.5f);
}

glm::ivec2 Grid::ToGridPositionFront(glm::vec3 world) {
    return {FloorToCell(world.x), FloorToCell(world.y)};
}

glm::ivec2 Grid::ToGridPositionTop(glm::vec3 world) {
    return {FloorToCell(world.x), FloorToCell(world.z)};
}

} // namespace KV::Utilities
