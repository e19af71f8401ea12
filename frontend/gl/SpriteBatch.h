// Textured, coloured triangles gathered on the CPU and drawn in one go: particles, trail ribbons
// and the whole interface go through it. Vertices carry a position, picture coordinates and a
// colour; the colour multiplies the (premultiplied) picture. Needs a current OpenGL context.
#pragma once

#include "frontend/gl/GlProgram.h"
#include "frontend/gl/SharpSampler.h"
#include "frontend/gl/WarmUpTextures.h"

#include <cstddef>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace frontend {

struct SpriteVertex {
    glm::vec3 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f}; // straight (not premultiplied) RGBA, 0..1
};

class SpriteBatch {
public:
    SpriteBatch() = default;
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    bool Build();

    // Corners in order around the quad; picture coordinates (0, 0) .. (1, 1) unless given.
    void AddQuad(const glm::vec3 (&corners)[4], glm::vec4 color, glm::vec2 uvMin = glm::vec2(0.0f),
                 glm::vec2 uvMax = glm::vec2(1.0f));
    void AddTriangle(const SpriteVertex& a, const SpriteVertex& b, const SpriteVertex& c);
    bool Empty() const { return vertices_.empty(); }

    // Draws what was added with the texture and the transform, then forgets it. A mipmapped
    // texture that every triangle shows at about its own size is filtered from its full-size
    // picture alone. Blending and depth state are the caller's.
    void Flush(unsigned int texture, const glm::mat4& transform);
    // The interface's way: what was added since the last run closed becomes a run with its
    // texture and the scissor box it is cut to, filtered as Flush would filter it alone (in a
    // viewport of `viewport` pixels), and DrawRuns draws every run in one go, in order, one draw
    // call for each stretch of runs that share all three. Blending and depth state are the
    // caller's; the scissor test must be on.
    struct ScissorBox {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool operator==(const ScissorBox&) const = default;
    };
    void CloseRun(unsigned int texture, ScissorBox scissor, const glm::mat4& transform, glm::vec2 viewport);
    void DrawRuns(const glm::mat4& transform);
    // Forgets the runs not drawn.
    void DiscardRuns();
    // The draw calls the last DrawRuns made.
    std::size_t RunDraws() const { return runDraws_; }

    // The texture that is white all over: what is drawn with it is drawn in its colours alone,
    // without reading the picture (a software driver spends most of a pixel's time on reads).
    void SetPlainTexture(unsigned int texture) { plainTexture_ = texture; }

    // Draws a quad with each program, each texture and each filtering Flush may choose, into the
    // current viewport, so that the driver compiles its variants before the first frame (see
    // WarmUpTextures). Blending and depth state are the caller's, as for Flush.
    void WarmUp(const std::vector<WarmUpTexture>& textures);

private:
    // Whether every triangle from `first` on shows a texture of that size at about its own size
    // or larger in a viewport of that many pixels.
    bool NearOwnSize(const glm::mat4& transform, glm::ivec2 textureSize, glm::vec2 viewport,
                     std::size_t first = 0) const;
    bool IsPlain(unsigned int texture) const { return texture == plainTexture_ && plainTexture_ != 0; }
    // Hands the driver the added vertices in a buffer of their own and points the attributes at it.
    void Upload();
    // Draws what was added with the program in use, then forgets it.
    void Submit();

    struct Program {
        GlProgram program;
        int transformLocation = -1;
    };
    Program pictured_;
    Program plain_;
    unsigned int plainTexture_ = 0;
    SharpSampler sharp_;
    unsigned int vertexArray_ = 0;
    // More draws than a frame of the game makes, so that no buffer is refilled within a frame.
    static constexpr std::size_t bufferRing = 512;
    std::vector<unsigned int> buffers_;
    std::size_t nextBuffer_ = 0;
    std::vector<SpriteVertex> vertices_;
    struct Run {
        unsigned int texture = 0;
        ScissorBox scissor;
        bool sharp = false;  // read from its full-size picture alone
        bool repeat = false; // the texture repeats past its edges
        std::size_t first = 0;
        std::size_t count = 0;
    };
    std::vector<Run> runs_;
    std::size_t runStart_ = 0; // the first vertex of the run being added
    std::size_t runDraws_ = 0;
};

} // namespace frontend
