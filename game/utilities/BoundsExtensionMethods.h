// The eight corners of an axis-aligned box. In the names, Up and Down pick the top face
// (highest y) or the bottom face (lowest y); Top and Bottom pick the far side (highest z) or
// the near side (lowest z); Left and Right pick the lowest or highest x.
#pragma once

#include "engine/scene/Bounds.h"
#include "game/utilities/Corner.h"

#include <glm/vec3.hpp>

namespace KV::Utilities {

class BoundsExtensionMethods {
public:
    BoundsExtensionMethods() = delete;

    static glm::vec3 UpTopLeft(const engine::Bounds& b);       // (min.x, max.y, max.z)
    static glm::vec3 UpTopRight(const engine::Bounds& b);      // (max.x, max.y, max.z): the maximum
    static glm::vec3 UpBottomLeft(const engine::Bounds& b);    // (min.x, max.y, min.z)
    static glm::vec3 UpBottomRight(const engine::Bounds& b);   // (max.x, max.y, min.z)
    static glm::vec3 DownTopLeft(const engine::Bounds& b);     // (min.x, min.y, max.z)
    static glm::vec3 DownTopRight(const engine::Bounds& b);    // (max.x, min.y, max.z)
    static glm::vec3 DownBottomLeft(const engine::Bounds& b);  // (min.x, min.y, min.z): the minimum
    static glm::vec3 DownBottomRight(const engine::Bounds& b); // (max.x, min.y, min.z)

    // The named corner of the top face when zUp is true, of the bottom face otherwise.
    // A value that is not a Corner is a programming error: throws std::out_of_range naming
    // the parameter and the value.
    static glm::vec3 FromCorner(const engine::Bounds& b, Corner corner, bool zUp);
};

} // namespace KV::Utilities
