// Draws the interface over the 3D world, in the interface system's draw order, in window pixels
// (origin bottom-left): images (picture times colour times the groups' opacity; a picture with
// a border keeps its corners' size, see Picture), text in the
// game's font fitted to its box (TextLayout) and placed by its alignment, scaled with its
// parents, and bars. Each element is cut to its clip rectangle (a
// scroll view's viewport). A pressed button, and everything on it, is drawn darker. It only
// reads the scene.
//
// A particle effect on an element is drawn at its place in that order, flat, around the middle
// of the element, its lengths in interface units: solid flakes in the particles' colours,
// turned by their spin.
//
// A bar with a fill rectangle is simply its two images (the track and the fill, which the bar
// sizes). An image on a bar without one shows the filled part in its colour over a dimmed
// track of the whole width.
#pragma once

#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "frontend/gl/ClearParts.h"
#include "frontend/gl/CoveredRows.h"
#include "frontend/gl/ParticleSprites.h"
#include "frontend/gl/SpriteBatch.h"
#include "frontend/gl/TextLayout.h"

#include <glm/vec2.hpp>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace frontend {

class FontLibrary;
class GpuAssets;
struct GpuTexture;

class UiRenderer {
public:
    static constexpr float pressedShade = 0.72f; // a pressed button's brightness
    static constexpr float trackShade = 0.35f;   // a bar's unfilled part, against its colour
    static constexpr float flakeWidth = 0.6f;    // a particle's width against its length

    UiRenderer(GpuAssets& assets, FontLibrary& fonts) : assets_(&assets), fonts_(&fonts) {}

    bool Build();
    // Draws a quad with each of its shaders and each kind of texture into the current viewport,
    // in the interface's state, so that the driver compiles its variants before the first frame
    // (see WarmUpTextures). The caller clears what it drew.
    void WarmUp(const std::vector<WarmUpTexture>& textures);
    // Works out what the interface draws this frame, before the world is drawn under it, and
    // returns the rows of the viewport (pixels) it leaves uncovered (see CoveredRows). Nothing is
    // handed to the driver yet but the pictures of texts not drawn before.
    ScreenRows Prepare(const engine::UiSystem& ui, glm::ivec2 viewport);
    // Draws into a viewport of the size (pixels) what Prepare worked out, or what the interface
    // draws now without it, in as few draw calls as its pictures and clip rectangles allow;
    // leaves blending on and depth testing off.
    void Draw(const engine::UiSystem& ui, glm::ivec2 viewport);
    // The draw calls the last Draw made.
    std::size_t DrawCalls() const { return batch_.RunDraws(); }

private:
    // Adds every collected item's triangles to the batch, each run cut to its item's clip.
    void AddItems(const engine::UiSystem& ui, glm::ivec2 viewport);
    // Ends the item's run of triangles, drawn with the texture.
    void Close(unsigned int texture);
    void DrawQuad(const engine::Rect& rect, glm::vec4 color, unsigned int texture,
                  glm::vec2 uvMin = glm::vec2(0.0f), glm::vec2 uvMax = glm::vec2(1.0f));

    // A picture with a clear middle or clear corners, drawn as the band between them.
    void DrawBand(const engine::Rect& rect, glm::vec4 color, const GpuTexture& texture);
    void DrawSliced(const engine::Rect& rect, glm::vec4 color, const GpuTexture& texture, float scale);
    // The particles of a playing effect; `scale` is pixels per interface unit.
    void DrawEffect(const engine::UiSystem::DrawItem& item, float scale);

    // The area an item paints over whole, or an empty rectangle when anything shows through.
    engine::Rect OpaqueArea(const engine::UiSystem::DrawItem& item);

    // The lines of a text fitted to a box, kept while the text and its box stay the same.
    const TextLayout& Fitted(std::string_view text, int pixelSize, glm::vec2 box);

    GpuAssets* assets_;
    FontLibrary* fonts_;
    // Looked up by a view of the text, so that finding a text already laid out copies nothing.
    struct FitKey {
        std::string text;
        int pixelSize = 0;
        glm::ivec2 box{0};
    };
    struct FitKeyLess {
        using is_transparent = void;
        template <typename A, typename B> bool operator()(const A& a, const B& b) const {
            return std::tuple(std::string_view(a.text), a.pixelSize, a.box.x, a.box.y) <
                   std::tuple(std::string_view(b.text), b.pixelSize, b.box.x, b.box.y);
        }
    };
    struct FitKeyView {
        std::string_view text;
        int pixelSize = 0;
        glm::ivec2 box{0};
    };
    std::map<FitKey, TextLayout, FitKeyLess> fitted_;
    SpriteBatch batch_;
    std::vector<engine::UiSystem::DrawItem> items_;
    bool prepared_ = false; // items_ holds this frame's list
    std::vector<engine::Rect> opaque_;
    std::vector<ParticleSprite> particles_;
    std::vector<Triangle2> band_;
    glm::mat4 projection_{1.0f};
    glm::vec2 viewport_{0.0f};
    SpriteBatch::ScissorBox scissor_; // the item being added is cut to it
};

} // namespace frontend
