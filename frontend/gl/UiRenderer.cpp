/*
 * Turns the interface's draw list into runs of triangles, one texture and scissor box each, and
 * draws them in list order. Prepare may go first in a frame: it builds the runs early and reports
 * which screen rows the opaque images leave uncovered; Draw then only submits them, or builds them
 * itself if Prepare was not called. AddItems sets the projection, viewport and scissor box that
 * Close later reads, so the drawing helpers work only from within it. Build must have succeeded
 * before any of this.
 */
#include "frontend/gl/UiRenderer.h"

#include "engine/media/ParticleEffect.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "frontend/gl/GlApi.h"
#include "frontend/gl/GpuAssets.h"
#include "frontend/gl/ParticleSprites.h"

#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/vector_relational.hpp>

namespace frontend {

namespace {

// Only the sideways part matters here, for lines of unequal length within the text's picture;
// PlaceLines places the block as a whole.
LineAlignment LinesFor(engine::TextAlignment alignment) {
    switch (alignment) {
    case engine::TextAlignment::TopLeft:
    case engine::TextAlignment::Left:
    case engine::TextAlignment::BottomLeft:
        return LineAlignment::Left;
    case engine::TextAlignment::TopRight:
    case engine::TextAlignment::Right:
    case engine::TextAlignment::BottomRight:
        return LineAlignment::Right;
    default:
        return LineAlignment::Center;
    }
}

// Starts at the object itself, so a button's own graphic counts too. An icon in an unpressed
// button stays unshaded even if that button sits inside a pressed one.
bool UnderPressedButton(const engine::SceneObject& object) {
    for (const engine::Transform* at = &object.GetTransform(); at != nullptr; at = at->Parent()) {
        if (const auto* button = at->Object().GetComponent<engine::Button>()) {
            return button->IsPressed(); // the nearest button decides
        }
    }
    return false;
}

// The seed depends on the handle alone, so an effect gets the same one in every frame and its
// particles are not reshuffled.
std::uint32_t SeedOf(const engine::SceneObject& object) {
    const engine::ObjectHandle handle = object.Handle();
    return handle.Index() * 2654435761u ^ handle.Generation() * 40503u;
}

} // namespace

bool UiRenderer::Build() {
    if (!batch_.Build()) {
        return false;
    }
    // Everything drawn with the white texture, such as flakes and images without a picture, then
    // takes the batch's path that reads no picture.
    batch_.SetPlainTexture(assets_->White().id);
    return true;
}

// Sets the same state as Draw, because a driver may compile a separate variant for a different
// state. The batch's quads land in the current viewport.
void UiRenderer::WarmUp(const std::vector<WarmUpTexture>& textures) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    batch_.WarmUp(textures);
    glDisable(GL_SCISSOR_TEST);
}

// Keeps laid-out texts between frames, since FitText may measure a text at many sizes. The lookup
// uses a view, and the string is copied only when a new entry is stored. Use the returned
// reference before the next call, which may clear the store.
const TextLayout& UiRenderer::Fitted(std::string_view text, int pixelSize, glm::vec2 box) {
    constexpr std::size_t kept = 512; // texts; more are laid out again
    // LayoutBox already gives whole pixels, so the conversion to integers loses nothing.
    const FitKeyView key{text, pixelSize, glm::ivec2(box)};
    auto found = fitted_.find(key);
    if (found == fitted_.end()) {
        // A new text arriving at a full store empties it, so texts that keep changing, such as
        // counters, cannot make it grow without end.
        if (fitted_.size() >= kept) {
            fitted_.clear();
        }
        found = fitted_
                    .emplace(FitKey{std::string(text), pixelSize, key.box},
                             FitText(*fonts_, text, pixelSize, false, box))
                    .first;
    }
    return found->second;
}

void UiRenderer::DrawQuad(const engine::Rect& rect, glm::vec4 color, unsigned int texture, glm::vec2 uvMin,
                          glm::vec2 uvMax) {
    batch_.AddQuad({{rect.min.x, rect.min.y, 0.0f},
                    {rect.max.x, rect.min.y, 0.0f},
                    {rect.max.x, rect.max.y, 0.0f},
                    {rect.min.x, rect.max.y, 0.0f}},
                   color, uvMin, uvMax);
    Close(texture);
}

// Draws the picture through the triangles that BandTriangles makes from its clear parts, instead
// of one full quad. Their corners are fractions of the picture and serve as both position and
// picture coordinates: (0.5, 0.25) in a 200 by 100 rectangle at (10, 20) lands on (110, 45).
void UiRenderer::DrawBand(const engine::Rect& rect, glm::vec4 color, const GpuTexture& texture) {
    band_.clear();
    BandTriangles(texture.clear, band_);
    const glm::vec2 size = rect.Size();
    for (const Triangle2& triangle : band_) {
        SpriteVertex corners[3];
        for (std::size_t i = 0; i < 3; ++i) {
            corners[i] = {glm::vec3(rect.min + triangle[i] * size, 0.0f), triangle[i], color};
        }
        batch_.AddTriangle(corners[0], corners[1], corners[2]);
    }
    Close(texture.id);
}

void UiRenderer::DrawSliced(const engine::Rect& rect, glm::vec4 color, const GpuTexture& texture,
                            float scale) {
    // The corners keep their size (one picture pixel to one interface unit, but never more than
    // half the element), the edges stretch one way and the middle both.
    const glm::vec2 size = rect.Size();
    const glm::vec2 pictureSize(texture.size);
    const float border = static_cast<float>(texture.border);
    // The inset is in screen pixels and `uvInset` a share of the picture. A border of 16 in a
    // 64-pixel picture at scale 2, on an element 200 by 40, gives insets of 32 and 20 and a
    // `uvInset` of 0.25.
    const glm::vec2 inset = glm::min(glm::vec2(border * scale), size * 0.5f);
    const glm::vec2 uvInset = glm::min(glm::vec2(border) / pictureSize, glm::vec2(0.5f));
    const float xs[4] = {rect.min.x, rect.min.x + inset.x, rect.max.x - inset.x, rect.max.x};
    const float ys[4] = {rect.min.y, rect.min.y + inset.y, rect.max.y - inset.y, rect.max.y};
    const float us[4] = {0.0f, uvInset.x, 1.0f - uvInset.x, 1.0f};
    const float vs[4] = {0.0f, uvInset.y, 1.0f - uvInset.y, 1.0f};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Where the corners meet, the strip between them has no size: the 40-pixel height
            // above leaves no middle row, so six quads are added, not nine.
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) {
                continue;
            }
            batch_.AddQuad({{xs[column], ys[row], 0.0f},
                            {xs[column + 1], ys[row], 0.0f},
                            {xs[column + 1], ys[row + 1], 0.0f},
                            {xs[column], ys[row + 1], 0.0f}},
                           color, {us[column], vs[row]}, {us[column + 1], vs[row + 1]});
        }
    }
    Close(texture.id);
}

// The particles are worked out anew from the playing time and placed around the middle of the
// element, in screen pixels.
void UiRenderer::DrawEffect(const engine::UiSystem::DrawItem& item, float scale) {
    const engine::ParticleEffect& effect = *item.effect;
    particles_.clear();
    const ParticleTiming timing{effect.PlayingTime(), effect.Duration(), effect.Looping()};
    const glm::vec2 middle = item.screenRect.Center();
    ComputeParticles(effect.Emission(), timing, {middle, 0.0f}, SeedOf(effect.Object()), particles_,
                     {scale, true});
    for (const ParticleSprite& particle : particles_) {
        // A flake: a little longer than it is wide, turned by its spin.
        const glm::vec2 along =
            glm::vec2(std::cos(particle.angle), std::sin(particle.angle)) * particle.size * 0.5f;
        // `along` turned by a quarter and narrowed: size 10 at angle 0 gives a flake 10 long and
        // 10 times `flakeWidth` wide.
        const glm::vec2 across = glm::vec2(-along.y, along.x) * flakeWidth;
        const glm::vec2 p(particle.position);
        glm::vec4 color = particle.color;
        color.a *= item.opacity;
        batch_.AddQuad({{p - along - across, 0.0f},
                        {p + along - across, 0.0f},
                        {p + along + across, 0.0f},
                        {p - along + across, 0.0f}},
                       color);
    }
    Close(assets_->White().id);
}

// The part of the screen an item surely hides, or an empty rectangle when in doubt. Bars, text,
// effects and anything even slightly see-through count as hiding nothing.
engine::Rect UiRenderer::OpaqueArea(const engine::UiSystem::DrawItem& item) {
    const auto* image = dynamic_cast<const engine::Image*>(item.graphic);
    if (image == nullptr || image->Color().a * item.opacity < 1.0f ||
        image->Object().GetComponent<engine::Bar>() != nullptr) {
        return {};
    }
    if (!image->Picture().empty()) {
        const GpuTexture* texture = assets_->Texture(image->Picture());
        // A picture that cannot be had does not rule the area out, since AddItems then draws the
        // element plain white times its colour.
        if (texture != nullptr && texture->transparent) {
            return {};
        }
    }
    return item.screenRect.Intersect(item.clip);
}

// Must follow an item's triangles before `scissor_` moves on, or they would be cut to the next
// item's box.
void UiRenderer::Close(unsigned int texture) {
    batch_.CloseRun(texture, scissor_, projection_, viewport_);
}

// The runs are built for this viewport and projection; the Draw that follows uses them as they are
// and ignores its own arguments.
ScreenRows UiRenderer::Prepare(const engine::UiSystem& ui, glm::ivec2 viewport) {
    items_.clear();
    ui.CollectDrawList(items_);
    opaque_.clear();
    for (const engine::UiSystem::DrawItem& item : items_) {
        if (const engine::Rect area = OpaqueArea(item); area.Size().x > 0.0f && area.Size().y > 0.0f) {
            opaque_.push_back(area);
        }
    }
    AddItems(ui, viewport);
    prepared_ = true;
    return RowsLeftUncovered(opaque_, viewport);
}

void UiRenderer::Draw(const engine::UiSystem& ui, glm::ivec2 viewport) {
    if (!prepared_) {
        items_.clear();
        ui.CollectDrawList(items_);
        AddItems(ui, viewport);
    }
    // Cleared so that a later Draw without Prepare collects the list afresh.
    prepared_ = false;
    // List order alone decides what lies on top, so depth must not reject anything.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The source factor is one because the colours are premultiplied by the time they are blended.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    batch_.DrawRuns(projection_);
    // Left on, the last item's box would also cut later draws and clears.
    glDisable(GL_SCISSOR_TEST);
}

void UiRenderer::AddItems(const engine::UiSystem& ui, glm::ivec2 viewport) {
    batch_.DiscardRuns(); // a frame worked out and never drawn
    viewport_ = glm::vec2(viewport);
    // One unit is one pixel, with the origin at the bottom left, as the scissor box counts too.
    projection_ = glm::ortho(0.0f, static_cast<float>(viewport.x), 0.0f, static_cast<float>(viewport.y));
    const float scale = ui.CanvasScale();

    for (const engine::UiSystem::DrawItem& item : items_) {
        // Rounded outwards, so a pixel the clip covers in part is still drawn: 10.3 to 20.2
        // becomes 10 to 21, a width of 11. An empty clip is skipped below, as OpenGL refuses a
        // negative scissor size.
        const glm::vec2 low = glm::floor(item.clip.min);
        const glm::vec2 high = glm::ceil(item.clip.max);
        if (high.x <= low.x || high.y <= low.y) {
            continue;
        }
        scissor_ = {static_cast<int>(low.x), static_cast<int>(low.y), static_cast<int>(high.x - low.x),
                    static_cast<int>(high.y - low.y)};
        // Effects are dealt with before `graphic` is read, and never take a pressed button's
        // shade.
        if (item.effect != nullptr) {
            DrawEffect(item, scale);
            continue;
        }
        const engine::Graphic& graphic = *item.graphic;
        glm::vec4 color = graphic.Color();
        color.a *= item.opacity;
        if (UnderPressedButton(graphic.Object())) {
            // Only the colour darkens; the opacity stays, so OpaqueArea need not know about
            // pressing.
            color = glm::vec4(glm::vec3(color) * pressedShade, color.a);
        }
        if (color.a <= 0.0f) {
            continue;
        }
        if (const auto* image = dynamic_cast<const engine::Image*>(&graphic)) {
            const GpuTexture* texture =
                image->Picture().empty() ? nullptr : assets_->Texture(image->Picture());
            const unsigned int id = texture != nullptr ? texture->id : assets_->White().id;
            const auto* bar = graphic.Object().GetComponent<engine::Bar>();
            // A bar with no fill element draws its own track and filling; one that has such an
            // element is drawn like any other image.
            if (bar != nullptr && bar->Fill() == nullptr) {
                DrawQuad(item.screenRect, glm::vec4(glm::vec3(color) * trackShade, color.a), id);
                const float fraction = glm::clamp(bar->FillFraction(), 0.0f, 1.0f);
                engine::Rect filled = item.screenRect;
                // A bar from 50 to 250 at 0.25 is filled to 100 and shows the first quarter of its
                // picture, so filling uncovers the picture instead of squeezing it.
                filled.max.x = filled.min.x + filled.Size().x * fraction;
                if (fraction > 0.0f) {
                    DrawQuad(filled, color, id, {0.0f, 0.0f}, {fraction, 1.0f});
                }
            } else if (texture != nullptr && texture->border > 0) {
                DrawSliced(item.screenRect, color, *texture, scale);
            } else if (texture != nullptr && texture->clear.Worthwhile() &&
                       glm::all(glm::greaterThanEqual(item.screenRect.Size() * sharpTexelsPerPixel,
                                                      glm::vec2(texture->size)))) {
                // Shown at about its size or larger, the picture is read from its full-size
                // level alone, so what its clear parts measure holds on the screen.
                DrawBand(item.screenRect, color, *texture);
            } else {
                DrawQuad(item.screenRect, color, id);
            }
        } else if (const auto* text = dynamic_cast<const engine::Text*>(&graphic);
                   text != nullptr && item.screenRect.Size().x > 0.0f && item.screenRect.Size().y > 0.0f) {
            // The lines come from the unscaled box, so while a panel grows in, the layout and its
            // picture stay the same and only the quad below changes size.
            const TextLayout& layout = Fitted(text->GetText(), RequestedPixels(*text, scale),
                                              LayoutBox(item.screenRect, item.scale));
            const GpuTexture* texture =
                assets_->Text(layout.lines, layout.pixelSize, false, LinesFor(text->Alignment()));
            if (texture == nullptr) {
                continue;
            }
            DrawQuad(PlaceLines(layout, text->Alignment(), item.screenRect, item.scale), color, texture->id);
        }
    }
}

} // namespace frontend
