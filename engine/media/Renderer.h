// What a frontend draws for a scene object: a mesh or a picture, tinted by a material colour,
// with its main texture shifted by an offset (a scrolling surface moves its texture, not itself).
// Pure data: the game writes it, a frontend reads it after each frame; nothing here draws.
#pragma once

#include "engine/scene/Component.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <utility>

namespace engine {

class Renderer final : public Component {
public:
    Renderer() = default;
    Renderer(std::string mesh, std::string picture) : mesh_(std::move(mesh)), picture_(std::move(picture)) {}

    // Switched off, the object is not drawn, whatever else it holds.
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    // Visible and on an object that is active in the hierarchy: what a frontend checks first.
    bool ShouldDraw() const;

    // Material colour, RGBA in 0..1; alpha is the opacity.
    glm::vec4 Color() const { return color_; }
    void SetColor(glm::vec4 color) { color_ = color; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }

    // Shift of the main texture, in texture widths and heights (1 is one whole repeat).
    glm::vec2 TextureOffset() const { return textureOffset_; }
    void SetTextureOffset(glm::vec2 offset) { textureOffset_ = offset; }

    // The names a frontend looks up in its assets; either may be empty.
    const std::string& Mesh() const { return mesh_; }
    void SetMesh(std::string mesh) { mesh_ = std::move(mesh); }
    const std::string& Picture() const { return picture_; }
    void SetPicture(std::string picture) { picture_ = std::move(picture); }

    // Among overlapping transparent things, higher layers are drawn later, so on top.
    std::int32_t SortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(std::int32_t layer) { sortingLayer_ = layer; }

private:
    bool visible_ = true;
    glm::vec4 color_{1.0f};
    glm::vec2 textureOffset_{0.0f};
    std::string mesh_;
    std::string picture_;
    std::int32_t sortingLayer_ = 0;
};

} // namespace engine
