/*
 * Each corner is put together by taking the box's minimum or maximum separately for x, y and z,
 * and FromCorner maps a Corner plus a face flag onto those eight functions. For a box from (0, 0,
 * 0) to (2, 3, 4), UpTopLeft gives (0, 3, 4) and DownBottomRight gives (2, 0, 0).
 */
#include "game/utilities/BoundsExtensionMethods.h"

#include <fmt/core.h>
#include <stdexcept>
#include <type_traits>

namespace KV::Utilities {

glm::vec3 BoundsExtensionMethods::UpTopLeft(const engine::Bounds& b) {
    return {b.min().x, b.max().y, b.max().z};
}
glm::vec3 BoundsExtensionMethods::UpTopRight(const engine::Bounds& b) {
    return b.max();
}
glm::vec3 BoundsExtensionMethods::UpBottomLeft(const engine::Bounds& b) {
    return {b.min().x, b.max().y, b.min().z};
}
glm::vec3 BoundsExtensionMethods::UpBottomRight(const engine::Bounds& b) {
    return {b.max().x, b.max().y, b.min().z};
}
glm::vec3 BoundsExtensionMethods::DownTopLeft(const engine::Bounds& b) {
    return {b.min().x, b.min().y, b.max().z};
}
glm::vec3 BoundsExtensionMethods::DownTopRight(const engine::Bounds& b) {
    return {b.max().x, b.min().y, b.max().z};
}
glm::vec3 BoundsExtensionMethods::DownBottomLeft(const engine::Bounds& b) {
    return b.min();
}
glm::vec3 BoundsExtensionMethods::DownBottomRight(const engine::Bounds& b) {
    return {b.max().x, b.min().y, b.min().z};
}

// Despite its name, zUp chooses along y; the z side comes from the Top or Bottom in the corner.
glm::vec3 BoundsExtensionMethods::FromCorner(const engine::Bounds& b, Corner corner, bool zUp) {
    switch (corner) {
    case Corner::TopLeft:
        return zUp ? UpTopLeft(b) : DownTopLeft(b);
    case Corner::TopRight:
        return zUp ? UpTopRight(b) : DownTopRight(b);
    case Corner::BottomLeft:
        return zUp ? UpBottomLeft(b) : DownBottomLeft(b);
    case Corner::BottomRight:
        return zUp ? UpBottomRight(b) : DownBottomRight(b);
    }
    // Reached only by a number cast to Corner outside 0 to 3, since each enumerator returns above.
    throw std::out_of_range(fmt::format("Argument corner is out of range: {0}",
                                        static_cast<std::underlying_type_t<Corner>>(corner)));
}

} // namespace KV::Utilities
