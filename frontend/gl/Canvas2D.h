// A small RGBA picture in memory, with the few drawing operations the frontend needs to make its
// pictures at start-up: filled rectangles, rounded rectangles, circles and rings with smooth
// edges, and pasting one picture over another (rendered text on a card face, say).
//
// Pixels are 8-bit red, green, blue and opacity, not premultiplied, stored row by row with the
// top row first, as pictures are usually drawn and saved. Drawing coordinates are pixels from the
// top-left corner, x right and y down; a pixel's centre is at (x + 0.5, y + 0.5). Colours are
// given in 0..1 and drawn over what is there (source over).
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace frontend {

class Canvas2D {
public:
    Canvas2D() = default;
    // A picture of the size, every pixel the colour (transparent by default). A size below
    // 1 x 1 makes an empty picture.
    Canvas2D(int width, int height, glm::vec4 color = glm::vec4(0.0f));

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    // width x height x 4 bytes, top row first.
    const std::vector<std::uint8_t>& Bytes() const { return pixels_; }
    std::vector<std::uint8_t>& Bytes() { return pixels_; }

    // The pixel at (x, y), top-left origin; transparent black outside the picture.
    glm::u8vec4 Pixel(int x, int y) const;
    // Sets the pixel as given (no blending); ignored outside the picture.
    void SetPixel(int x, int y, glm::u8vec4 rgba);
    // True when any pixel is not fully opaque.
    bool HasTransparency() const;

    // Replaces every pixel with the colour.
    void Clear(glm::vec4 color);
    void FillRect(float x, float y, float width, float height, glm::vec4 color);
    // A rectangle whose corners are quarter circles of the radius (clamped to half the shorter
    // side).
    void FillRoundedRect(float x, float y, float width, float height, float radius, glm::vec4 color);
    void FillCircle(glm::vec2 center, float radius, glm::vec4 color);
    // A ring centred on the circle of the radius, `thickness` pixels wide.
    void StrokeCircle(glm::vec2 center, float radius, float thickness, glm::vec4 color);
    // A line with round ends, `thickness` pixels wide.
    void StrokeLine(glm::vec2 from, glm::vec2 to, float thickness, glm::vec4 color);
    // A polygon through the points in order (any shape that does not cross itself).
    void FillPolygon(const std::vector<glm::vec2>& points, glm::vec4 color);
    // Pastes the picture with its top-left corner at (x, y), each of its pixels multiplied by
    // the tint, over what is there.
    void Blit(const Canvas2D& picture, int x, int y, glm::vec4 tint = glm::vec4(1.0f));
    // Pastes the picture centred on the point (rounded to whole pixels).
    void BlitCentered(const Canvas2D& picture, glm::vec2 center, glm::vec4 tint = glm::vec4(1.0f));

    // Blends one colour over the pixel with the given coverage (0..1), source over.
    void Blend(int x, int y, glm::vec4 color, float coverage);

private:
    // Fills every pixel whose centre is near the shape: coverage comes from the signed
    // distance (pixels, negative inside) the function gives for a pixel centre.
    template <typename Distance>
    void FillShape(float left, float top, float right, float bottom, glm::vec4 color, Distance distance);

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

} // namespace frontend
