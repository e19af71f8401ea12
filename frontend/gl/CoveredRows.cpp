#include "frontend/gl/CoveredRows.h"

#include <algorithm>
#include <cmath>

namespace frontend {

ScreenRows RowsLeftUncovered(const std::vector<engine::Rect>& opaque, glm::ivec2 size) {
    // Bands that touch or overlap cover on together: step down from the top and up from the
    // bottom until no full-width rectangle reaches past the edge left so far.
    float top = static_cast<float>(size.y);
    float bottom = 0.0f;
    for (bool moved = true; moved && bottom < top;) {
        moved = false;
        for (const engine::Rect& rect : opaque) {
            if (rect.min.x > 0.0f || rect.max.x < static_cast<float>(size.x)) {
                continue; // the world shows beside it
            }
            if (rect.min.y < top && rect.max.y >= top) {
                top = rect.min.y;
                moved = true;
            }
            if (rect.min.y <= bottom && rect.max.y > bottom) {
                bottom = rect.max.y;
                moved = true;
            }
        }
    }
    // A row is painted when its centre lies inside; one more row is left to the world at each
    // edge.
    ScreenRows left{0, size.y};
    if (top < static_cast<float>(size.y)) {
        left.high = std::min(size.y, static_cast<int>(std::ceil(top - 0.5f)) + 1);
    }
    if (bottom > 0.0f) {
        left.low = std::max(0, static_cast<int>(std::ceil(bottom - 0.5f)) - 1);
    }
    if (left.Empty()) {
        return {0, 0};
    }
    return left;
}

} // namespace frontend
