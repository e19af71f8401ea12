// Where a picture is clear all through: a round middle (a ring, a frame) and its four corners
// (anything round). Drawing such a picture over a large part of the screen costs every pixel of
// its quad, clear or not; drawn as the band between the clear middle and the clear corners, the
// same picture costs only the pixels where it shows.
//
// The measures are in the picture's own coordinates from its middle, -1 to 1 across each side,
// so they hold however the picture is stretched: everything nearer the middle than `inside`, and
// everything beyond `beyond` measured as |x| + |y| (the corners cut off straight), is clear. Both
// keep a margin of a few texels for the filtering, which reads the texels next to a pixel's.
//
// BandTriangles gives the triangles (picture coordinates 0 to 1) that cover the rest: every
// texel that shows lies inside them.
#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <vector>

namespace frontend {

class Canvas2D;

struct ClearParts {
    float inside = 0.0f; // no clear middle
    float beyond = 2.0f; // no clear corners
    // Whether drawing the band saves enough to be worth its extra triangles.
    bool Worthwhile() const { return inside >= 0.25f || beyond <= 1.75f; }
};

// Texels of margin kept on either side of what shows, for filtering.
inline constexpr float clearMarginTexels = 3.0f;

ClearParts FindClearParts(const Canvas2D& picture);

using Triangle2 = std::array<glm::vec2, 3>;
// The triangles, in picture coordinates (0, 0) .. (1, 1), that cover the picture but its clear
// middle and corners; the whole picture (two triangles) when it has neither.
void BandTriangles(const ClearParts& clear, std::vector<Triangle2>& out);

} // namespace frontend
