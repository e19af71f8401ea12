// The rows of the window that the interface paints over whole with opaque quads, from the top
// down and from the bottom up (the display's band over play, a full-screen page), so that the 3D
// world is not drawn there only to be hidden: a software renderer shades every pixel it is asked
// to, and the world under the band is a sixth of the screen. The world is drawn in the rows left
// between them, which the interface then covers exactly as before.
#pragma once

#include "engine/ui/Rect.h"

#include <glm/vec2.hpp>
#include <vector>

namespace frontend {

// Window pixel rows [low, high), counted from the bottom.
struct ScreenRows {
    int low = 0;
    int high = 0;
    bool Empty() const { return high <= low; }
};

// The rows of a viewport of `size` pixels left to draw under `opaque`: rectangles in window pixels
// (origin bottom-left), each painted fully opaque. Only those spanning the whole width cover
// rows; a row is counted covered only where a rectangle holds it with a pixel to spare on either
// side, so that no edge the interface's quads round either way lets the world show through.
ScreenRows RowsLeftUncovered(const std::vector<engine::Rect>& opaque, glm::ivec2 size);

} // namespace frontend
