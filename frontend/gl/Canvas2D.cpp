/*
 * Draws shapes into a byte array by signed distance: a shape gives a bounding box and a function
 * for how far a point lies outside its edge, and a shared loop turns that distance into coverage
 * and blends the colour in. Pasting pictures goes through the same blend. Drawing outside the
 * picture is dropped, so callers may place shapes partly or wholly off it.
 */
#include "frontend/gl/Canvas2D.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <limits>

namespace frontend {

namespace {

std::uint8_t ToByte(float value) {
    // Clamping comes first, since a value outside 0..1 would not fit the byte. Rounding is to the
    // nearest: 0.5 gives 127.5, stored as 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

glm::vec4 ToColor(glm::u8vec4 rgba) {
    return glm::vec4(rgba) / 255.0f;
}

// Coverage of a pixel whose centre lies `distance` pixels outside an edge: a one-pixel ramp.
float Coverage(float distance) {
    // A centre right on the edge gives 0.5, one half a pixel inside gives 1 and one half a pixel
    // outside gives 0.
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

} // namespace

Canvas2D::Canvas2D(int width, int height, glm::vec4 color) {
    // The size stays 0 x 0 here, so the bounds checks turn down every later access.
    if (width < 1 || height < 1) {
        return;
    }
    width_ = width;
    height_ = height;
    // The sides are widened before multiplying, so a large picture doesn't overflow int. The byte
    // count must stay width x height x 4, as the index sums below rely on it.
    pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    if (color != glm::vec4(0.0f)) { // the bytes start out clear
        Clear(color);
    }
}

glm::u8vec4 Canvas2D::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return glm::u8vec4(0);
    }
    // Four bytes per pixel, row by row: in a picture 10 wide, (3, 2) starts at (2 * 10 + 3) * 4 =
    // 92.
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4u;
    return {pixels_[at], pixels_[at + 1], pixels_[at + 2], pixels_[at + 3]};
}

void Canvas2D::SetPixel(int x, int y, glm::u8vec4 rgba) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4u;
    pixels_[at] = rgba.r;
    pixels_[at + 1] = rgba.g;
    pixels_[at + 2] = rgba.b;
    pixels_[at + 3] = rgba.a;
}

bool Canvas2D::HasTransparency() const {
    // Starts at the first opacity byte and steps from one to the next. An empty picture gives
    // false.
    for (std::size_t at = 3; at < pixels_.size(); at += 4) {
        if (pixels_[at] != 255) {
            return true;
        }
    }
    return false;
}

void Canvas2D::Clear(glm::vec4 color) {
    const glm::u8vec4 rgba(ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    for (std::size_t at = 0; at < pixels_.size(); at += 4) {
        pixels_[at] = rgba.r;
        pixels_[at + 1] = rgba.g;
        pixels_[at + 2] = rgba.b;
        pixels_[at + 3] = rgba.a;
    }
}

void Canvas2D::Blend(int x, int y, glm::vec4 color, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    // Coverage scales the opacity, which is how edges are smoothed: a pixel half covered by an
    // opaque colour is blended as if the colour were half opaque.
    const float sourceAlpha = std::clamp(color.a * coverage, 0.0f, 1.0f);
    if (sourceAlpha <= 0.0f) {
        return;
    }
    const glm::vec4 under = ToColor(Pixel(x, y));
    const float alpha = sourceAlpha + under.a * (1.0f - sourceAlpha);
    glm::vec3 rgb(0.0f);
    if (alpha > 0.0f) {
        // Colours are weighted by opacity and divided by the total again, because stored pixels
        // are not premultiplied. Half-opaque white over opaque black gives opacity 1 and 0.5 grey;
        // over a clear pixel it stays pure white at opacity 0.5.
        rgb = (glm::vec3(color) * sourceAlpha + glm::vec3(under) * under.a * (1.0f - sourceAlpha)) / alpha;
    }
    SetPixel(x, y, {ToByte(rgb.r), ToByte(rgb.g), ToByte(rgb.b), ToByte(alpha)});
}

template <typename Distance>
void Canvas2D::FillShape(float left, float top, float right, float bottom, glm::vec4 color,
                         Distance distance) {
    // The box is widened by a pixel so the soft edge isn't cut, then limited to the picture. The
    // bounds passed in must enclose the shape, as nothing beyond them is visited. For a shape
    // wholly outside, the start is not below the end and the loops do nothing.
    const int x0 = std::max(0, static_cast<int>(std::floor(left - 1.0f)));
    const int y0 = std::max(0, static_cast<int>(std::floor(top - 1.0f)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(right + 1.0f)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(bottom + 1.0f)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const glm::vec2 centre(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const float coverage = Coverage(distance(centre));
            if (coverage > 0.0f) {
                Blend(x, y, color, coverage);
            }
        }
    }
}

void Canvas2D::FillRect(float x, float y, float width, float height, glm::vec4 color) {
    // Edges on whole pixels come out sharp, since centres lie half a pixel inside. With the left
    // edge at 10.5, pixel 10 gets half coverage.
    FillRoundedRect(x, y, width, height, 0.0f, color);
}

void Canvas2D::FillRoundedRect(float x, float y, float width, float height, float radius, glm::vec4 color) {
    if (width <= 0.0f || height <= 0.0f) {
        return;
    }
    // A larger radius would make the inner rectangle below negative in size. For 40 x 20 and
    // radius 15 it becomes 10, leaving half extents of (10, 0).
    const float r = std::clamp(radius, 0.0f, std::min(width, height) * 0.5f);
    const glm::vec2 centre(x + width * 0.5f, y + height * 0.5f);
    const glm::vec2 half(width * 0.5f - r, height * 0.5f - r);
    FillShape(x, y, x + width, y + height, color, [&](glm::vec2 p) {
        // Folding by abs handles the four corners as one. The first term is the distance outside
        // the inner rectangle, the second the negative depth inside it, and taking off r grows the
        // shape outwards with round corners. With r = 0 on 40 x 20, a point 22 right and 5 down
        // from the centre gives q = (2, -5) and distance 2.
        const glm::vec2 q = glm::abs(p - centre) - half;
        return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
    });
}

void Canvas2D::FillCircle(glm::vec2 center, float radius, glm::vec4 color) {
    if (radius <= 0.0f) {
        return;
    }
    FillShape(center.x - radius, center.y - radius, center.x + radius, center.y + radius, color,
              [&](glm::vec2 p) { return glm::length(p - center) - radius; });
}

void Canvas2D::StrokeCircle(glm::vec2 center, float radius, float thickness, glm::vec4 color) {
    if (thickness <= 0.0f) {
        return;
    }
    const float outer = radius + thickness * 0.5f;
    // The distance is measured from the middle of the band: radius 10 and thickness 4 fill from 8
    // to 12, and a point 9 from the centre gives 1 - 2 = -1, inside.
    FillShape(center.x - outer, center.y - outer, center.x + outer, center.y + outer, color,
              [&](glm::vec2 p) { return std::abs(glm::length(p - center) - radius) - thickness * 0.5f; });
}

void Canvas2D::StrokeLine(glm::vec2 from, glm::vec2 to, float thickness, glm::vec4 color) {
    if (thickness <= 0.0f) {
        return;
    }
    const float half = thickness * 0.5f;
    const glm::vec2 low = glm::min(from, to) - half;
    const glm::vec2 high = glm::max(from, to) + half;
    const glm::vec2 along = to - from;
    const float length2 = glm::dot(along, along);
    FillShape(low.x, low.y, high.x, high.y, color, [&](glm::vec2 p) {
        // The nearest point on the segment is clamped to its ends, which makes the ends round.
        // When both ends coincide, t stays 0, avoiding a division by zero, and a dot is drawn.
        const float t = length2 > 0.0f ? std::clamp(glm::dot(p - from, along) / length2, 0.0f, 1.0f) : 0.0f;
        return glm::length(p - (from + along * t)) - half;
    });
}

void Canvas2D::FillPolygon(const std::vector<glm::vec2>& points, glm::vec4 color) {
    if (points.size() < 3) {
        return;
    }
    glm::vec2 low = points.front();
    glm::vec2 high = points.front();
    for (const glm::vec2 point : points) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    FillShape(low.x, low.y, high.x, high.y, color, [&](glm::vec2 p) {
        // Distance to the nearest edge, negative inside (inside by the crossing rule).
        float nearest = std::numeric_limits<float>::max();
        bool inside = false;
        // j trails i by one and starts at the last point, so the closing edge is included and the
        // first point need not be repeated.
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const glm::vec2 a = points[j];
            const glm::vec2 b = points[i];
            const glm::vec2 edge = b - a;
            // The small floor keeps a repeated point, whose edge has no length, from dividing by
            // zero; the distance is then to that point.
            const float t =
                std::clamp(glm::dot(p - a, edge) / std::max(glm::dot(edge, edge), 1e-12f), 0.0f, 1.0f);
            nearest = std::min(nearest, glm::length(p - (a + edge * t)));
            // Counts edges crossed to the right of p; an odd count means inside. The first test is
            // false for level edges, so edge.y is not zero in the division, and a corner at the
            // same height as p is not counted twice when the outline passes through it.
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * edge.x / edge.y) {
                inside = !inside;
            }
        }
        return inside ? -nearest : nearest;
    });
}

void Canvas2D::Blit(const Canvas2D& picture, int x, int y, glm::vec4 tint) {
    if (tint.a <= 0.0f) {
        return;
    }
    // Only the part that lands on this picture, and only the pixels with something in them:
    // a pasted text is mostly clear.
    const int firstColumn = std::max(0, -x);
    // With y = -3 the first three rows are skipped. At the far side, a picture 20 wide pasted at x
    // = 95 on one 100 wide stops at column 5. With no overlap the end is not past the start, and
    // nothing is drawn.
    const int firstRow = std::max(0, -y);
    const int endColumn = std::min(picture.Width(), width_ - x);
    const int endRow = std::min(picture.Height(), height_ - y);
    const auto sourceWidth = static_cast<std::size_t>(picture.Width());
    for (int row = firstRow; row < endRow; ++row) {
        const std::uint8_t* from = picture.pixels_.data() + static_cast<std::size_t>(row) * sourceWidth * 4u;
        for (int column = firstColumn; column < endColumn; ++column) {
            const std::uint8_t* pixel = from + static_cast<std::size_t>(column) * 4u;
            if (pixel[3] == 0) {
                continue;
            }
            // Tint multiplies opacity as well as colour, so a tint opacity of 0.5 fades the whole
            // picture by half.
            const glm::vec4 source = ToColor({pixel[0], pixel[1], pixel[2], pixel[3]}) * tint;
            Blend(x + column, y + row, source, 1.0f);
        }
    }
}

void Canvas2D::BlitCentered(const Canvas2D& picture, glm::vec2 center, glm::vec4 tint) {
    // Rounding to whole pixels lets Blit copy pixels one to one without blurring. A picture 5 wide
    // centred on 10 starts at 7.5, rounded to 8.
    const int x = static_cast<int>(std::lround(center.x - static_cast<float>(picture.Width()) * 0.5f));
    const int y = static_cast<int>(std::lround(center.y - static_cast<float>(picture.Height()) * 0.5f));
    Blit(picture, x, y, tint);
}

} // namespace frontend
