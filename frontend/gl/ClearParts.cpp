#include "frontend/gl/ClearParts.h"

#include "frontend/gl/Canvas2D.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace frontend {

ClearParts FindClearParts(const Canvas2D& picture) {
    const int width = picture.Width();
    const int height = picture.Height();
    ClearParts clear;
    if (width < 8 || height < 8) {
        return clear; // too small to gain anything
    }
    // A texel's extent from the middle, -1 .. 1 across each side.
    const float stepX = 2.0f / static_cast<float>(width);
    const float stepY = 2.0f / static_cast<float>(height);
    float nearest = 4.0f;  // the nearest texel that shows, squared
    float farthest = 0.0f; // the farthest, as |x| + |y|
    const std::uint8_t* bytes = picture.Bytes().data();
    for (int y = 0; y < height; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) * stepY - 1.0f;
        for (int x = 0; x < width; ++x) {
            if (bytes[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(x)) *
                          4u +
                      3u] == 0) {
                continue;
            }
            const float u = (static_cast<float>(x) + 0.5f) * stepX - 1.0f;
            nearest = std::min(nearest, u * u + v * v);
            farthest = std::max(farthest, std::abs(u) + std::abs(v));
        }
    }
    if (farthest == 0.0f) {
        return clear; // nothing shows at all: nothing to cut, the quad is drawn as it is
    }
    // The margin: a texel's half extent plus the filter's reach, along the longer texel side.
    const float margin = (clearMarginTexels + 0.5f) * std::max(stepX, stepY);
    clear.inside = std::max(std::sqrt(nearest) - margin, 0.0f);
    clear.beyond = std::min(farthest + 2.0f * margin, 2.0f);
    return clear;
}

namespace {

// The point where the ray from the middle at the angle leaves the square cut by |x| + |y| <= beyond.
glm::vec2 OuterPoint(float angle, float beyond) {
    const glm::vec2 direction(std::cos(angle), std::sin(angle));
    const float square = 1.0f / std::max(std::abs(direction.x), std::abs(direction.y));
    const float diamond = beyond / (std::abs(direction.x) + std::abs(direction.y));
    return direction * std::min(square, diamond);
}

glm::vec2 ToPicture(glm::vec2 centred) {
    return centred * 0.5f + glm::vec2(0.5f);
}

} // namespace

void BandTriangles(const ClearParts& clear, std::vector<Triangle2>& out) {
    if (!clear.Worthwhile()) {
        out.push_back({glm::vec2(0.0f, 0.0f), glm::vec2(1.0f, 0.0f), glm::vec2(1.0f, 1.0f)});
        out.push_back({glm::vec2(0.0f, 0.0f), glm::vec2(1.0f, 1.0f), glm::vec2(0.0f, 1.0f)});
        return;
    }
    // The outline's corners (the square's, or those of its cut corners) and the inner polygon's,
    // all by angle round the middle; between two neighbouring angles the band is one or two
    // triangles from the outer outline to the inner polygon. The inner polygon's corners lie on
    // the clear circle, so its sides run inside it; the outer outline is followed exactly.
    constexpr int innerCorners = 32;
    constexpr float pi = std::numbers::pi_v<float>;
    std::vector<float> angles;
    for (int i = 0; i < innerCorners; ++i) {
        angles.push_back(2.0f * pi * static_cast<float>(i) / innerCorners);
    }
    for (int quadrant = 0; quadrant < 4; ++quadrant) {
        const float sx = quadrant == 0 || quadrant == 3 ? 1.0f : -1.0f;
        const float sy = quadrant < 2 ? 1.0f : -1.0f;
        // Where the cut meets the square's sides, or the square's corner when nothing is cut.
        const float along = std::clamp(clear.beyond - 1.0f, 0.0f, 1.0f);
        for (const glm::vec2 corner : {glm::vec2(1.0f, along), glm::vec2(along, 1.0f)}) {
            float angle = std::atan2(corner.y * sy, corner.x * sx);
            angles.push_back(angle < 0.0f ? angle + 2.0f * pi : angle);
        }
    }
    std::sort(angles.begin(), angles.end());
    angles.erase(
        std::unique(angles.begin(), angles.end(), [](float a, float b) { return std::abs(a - b) < 1e-6f; }),
        angles.end());
    const float step = 2.0f * pi / innerCorners;
    // The inner polygon's outline at an angle: on the side between its two neighbouring corners.
    const auto inner = [&](float angle) {
        const float at = std::floor(angle / step + 1e-5f);
        const glm::vec2 a(std::cos(at * step), std::sin(at * step));
        const glm::vec2 b(std::cos((at + 1.0f) * step), std::sin((at + 1.0f) * step));
        // The ray from the middle at the angle meets the side a..b where it crosses it.
        const glm::vec2 direction(std::cos(angle), std::sin(angle));
        const glm::vec2 side = b - a;
        const float cross = direction.x * side.y - direction.y * side.x;
        const float reach = std::abs(cross) > 1e-9f ? (a.x * side.y - a.y * side.x) / cross : 1.0f;
        return direction * reach * clear.inside;
    };
    for (std::size_t i = 0; i < angles.size(); ++i) {
        const float from = angles[i];
        const float to = i + 1 < angles.size() ? angles[i + 1] : angles[0] + 2.0f * pi;
        const glm::vec2 outerFrom = OuterPoint(from, clear.beyond);
        const glm::vec2 outerTo = OuterPoint(to, clear.beyond);
        if (clear.inside <= 0.0f) {
            out.push_back({ToPicture(glm::vec2(0.0f)), ToPicture(outerFrom), ToPicture(outerTo)});
            continue;
        }
        const glm::vec2 innerFrom = inner(from);
        const glm::vec2 innerTo = inner(to);
        out.push_back({ToPicture(outerFrom), ToPicture(outerTo), ToPicture(innerTo)});
        out.push_back({ToPicture(outerFrom), ToPicture(innerTo), ToPicture(innerFrom)});
    }
}

} // namespace frontend
