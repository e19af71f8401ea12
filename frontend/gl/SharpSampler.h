// Bilinear filtering for textures drawn at about their own size. A mipmapped texture is filtered
// between two of its levels everywhere it is drawn, which on a software driver costs far more a
// pixel than reading its full-size picture alone; where a drawing shows the texture at about one
// texel a pixel or larger, the full-size picture is what trilinear filtering reads anyway, so
// these samplers (one that stops at the edges, one that repeats) read only that.
//
// TexelsPerPixel measures how a drawing maps the texture: the most texels that one pixel spans,
// across or down the screen, anywhere the triangle is in view (the measure trilinear filtering
// picks its level by).
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace frontend {

// Up to this many texels a pixel, a drawing is near enough its own size for bilinear filtering.
inline constexpr float sharpTexelsPerPixel = 1.25f;

class SharpSampler {
public:
    SharpSampler() = default;
    ~SharpSampler();
    SharpSampler(const SharpSampler&) = delete;
    SharpSampler& operator=(const SharpSampler&) = delete;

    // Needs a current OpenGL context.
    void Build();
    // Filters texture unit 0 bilinearly with the given edge rule; Release goes back to what each
    // texture says.
    void Bind(bool repeat) const;
    static void Release();

private:
    unsigned int clamp_ = 0;
    unsigned int repeat_ = 0;
};

// The most texels a pixel spans where the triangle is in view, for a texture of the size drawn
// with the transform into the viewport (pixels); 0 where the picture is not stretched at all,
// below 0 for a triangle out of view or seen edge on.
float TexelsPerPixel(const glm::vec3 (&positions)[3], const glm::vec2 (&uvs)[3], glm::vec2 textureSize,
                     const glm::mat4& transform, glm::vec2 viewport);

} // namespace frontend
