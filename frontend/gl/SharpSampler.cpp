#include "frontend/gl/SharpSampler.h"

#include "frontend/gl/GlApi.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat2x2.hpp>
#include <glm/matrix.hpp>
#include <glm/vec4.hpp>

namespace frontend {

namespace {

unsigned int MakeSampler(GLint edge) {
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, edge);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, edge);
    return sampler;
}

} // namespace

SharpSampler::~SharpSampler() {
    if (clamp_ != 0) {
        glDeleteSamplers(1, &clamp_);
        glDeleteSamplers(1, &repeat_);
    }
}

void SharpSampler::Build() {
    if (clamp_ == 0) {
        clamp_ = MakeSampler(GL_CLAMP_TO_EDGE);
        repeat_ = MakeSampler(GL_REPEAT);
    }
}

void SharpSampler::Bind(bool repeat) const {
    glBindSampler(0, repeat ? repeat_ : clamp_);
}

void SharpSampler::Release() {
    glBindSampler(0, 0);
}

float TexelsPerPixel(const glm::vec3 (&positions)[3], const glm::vec2 (&uvs)[3], glm::vec2 textureSize,
                     const glm::mat4& transform, glm::vec2 viewport) {
    // Points of the triangle are p0 + s (p1 - p0) + t (p2 - p0); picture coordinates follow s
    // and t the same way (a picture may also be stretched along one way only, or not at all).
    const glm::mat2 uvPerEdge(uvs[1] - uvs[0], uvs[2] - uvs[0]);
    const glm::vec4 clipPerS = transform * glm::vec4(positions[1] - positions[0], 0.0f);
    const glm::vec4 clipPerT = transform * glm::vec4(positions[2] - positions[0], 0.0f);

    // The part of the triangle inside the view: the picture is shrunk the most at one of its
    // corners, as a triangle in perspective shrinks steadily towards its far end.
    std::array<glm::vec4, 9> polygon{};
    std::array<glm::vec4, 9> clipped{};
    std::size_t count = 3;
    for (std::size_t i = 0; i < 3; ++i) {
        polygon[i] = transform * glm::vec4(positions[i], 1.0f);
    }
    const auto inside = [](const glm::vec4& c, int plane) {
        switch (plane) {
        case 0:
            return c.w + c.z; // near
        case 1:
            return c.w - c.x;
        case 2:
            return c.w + c.x;
        case 3:
            return c.w - c.y;
        default:
            return c.w + c.y;
        }
    };
    for (int plane = 0; plane < 5 && count > 0; ++plane) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const glm::vec4& a = polygon[i];
            const glm::vec4& b = polygon[(i + 1) % count];
            const float da = inside(a, plane);
            const float db = inside(b, plane);
            if (da >= 0.0f && kept < clipped.size()) {
                clipped[kept++] = a;
            }
            if ((da >= 0.0f) != (db >= 0.0f) && kept < clipped.size()) {
                clipped[kept++] = a + (b - a) * (da / (da - db));
            }
        }
        polygon = clipped;
        count = kept;
    }

    float most = -1.0f;
    const glm::vec2 half = viewport * 0.5f;
    for (std::size_t i = 0; i < count; ++i) {
        const glm::vec4& c = polygon[i];
        if (c.w <= 1e-6f) {
            continue;
        }
        // How far the point moves on the screen (pixels) along each edge...
        const auto screenPer = [&](const glm::vec4& along) {
            return (glm::vec2(along) * c.w - glm::vec2(c) * along.w) / (c.w * c.w) * half;
        };
        const glm::mat2 screenPerEdge(screenPer(clipPerS), screenPer(clipPerT));
        if (std::abs(glm::determinant(screenPerEdge)) < 1e-9f) {
            return -1.0f; // seen edge on
        }
        // ... and so how many texels one pixel spans across and down the screen.
        const glm::mat2 uvPerScreen = uvPerEdge * glm::inverse(screenPerEdge);
        most = std::max(
            {most, glm::length(uvPerScreen[0] * textureSize), glm::length(uvPerScreen[1] * textureSize)});
    }
    return most;
}

} // namespace frontend
