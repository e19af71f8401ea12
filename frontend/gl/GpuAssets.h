// The OpenGL side of the pictures and meshes: textures and vertex buffers made from the picture
// and mesh libraries the first time something names them, and made again when the library's
// version of them changes. Text for the interface is drawn through the font into textures kept
// while they are in use: a text not drawn for a few seconds' worth of frames is let go, so
// counters that change every frame do not pile up.
//
// Textures hold premultiplied colours, with the picture's top row at v = 1. Everything here
// needs the window's OpenGL context to be current, also when it is destroyed.
#pragma once

#include "frontend/gl/ClearParts.h"
#include "frontend/gl/FontLibrary.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace frontend {

class MeshLibrary;
class PictureLibrary;

struct GpuTexture {
    unsigned int id = 0;
    glm::ivec2 size{0};
    bool transparent = false; // some pixel is not fully opaque
    bool mipmapped = false;   // has its smaller levels, for drawing smaller than it is
    bool repeat = false;      // repeats past its edges
    int border = 0;           // the picture's nine-slice border, pixels
    ClearParts clear;         // where the picture is clear all through (pictures only)
    std::uint64_t version = 0;
};

struct GpuMesh {
    unsigned int vertexArray = 0;
    unsigned int vertexBuffer = 0;
    unsigned int indexBuffer = 0;
    int indexCount = 0;
    bool doubleSided = false;
    bool decal = false;
    bool flat = false; // every vertex has the same normal, `normal`
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    std::uint64_t version = 0;
    // A sphere round every vertex (mesh units), for leaving out meshes that are out of view.
    glm::vec3 boundsCentre{0.0f};
    float boundsRadius = 0.0f;
    glm::vec3 boundsHalfSize{0.0f}; // and a box round it, the sphere's centre its own

    // The pictured triangles (three corners each, positions and picture coordinates) of a mesh
    // small enough to measure every frame, for how large its picture shows; empty for others.
    std::vector<glm::vec3> measuredPositions;
    std::vector<glm::vec2> measuredUvs;
};

class GpuAssets {
public:
    GpuAssets(PictureLibrary& pictures, MeshLibrary& meshes, FontLibrary& fonts);
    ~GpuAssets();
    GpuAssets(const GpuAssets&) = delete;
    GpuAssets& operator=(const GpuAssets&) = delete;

    // nullptr when the library has no such picture or mesh (the libraries warn).
    const GpuTexture* Texture(std::string_view name);
    const GpuTexture& White();
    const GpuMesh* Mesh(std::string_view name);
    // White text in the font at the pixel size, its lines aligned as asked; nullptr for empty
    // text.
    const GpuTexture* Text(std::string_view text, int pixelSize, bool bold = false,
                           LineAlignment lines = LineAlignment::Center);

    // Ends a frame: lets go of the texts not drawn for a while.
    void EndFrame();
    // Frames a text stays after it was last drawn.
    static constexpr std::uint64_t textLifetimeFrames = 240;

    PictureLibrary& Pictures() { return *pictures_; }

private:
    struct TextEntry {
        GpuTexture texture;
        std::uint64_t lastUsed = 0;
    };
    using TextKey = std::tuple<std::string, int, bool, LineAlignment>;

    PictureLibrary* pictures_;
    MeshLibrary* meshes_;
    FontLibrary* fonts_;
    std::map<std::string, GpuTexture, std::less<>> textures_;
    std::map<std::string, GpuMesh, std::less<>> meshBuffers_;
    std::map<TextKey, TextEntry> texts_;
    std::uint64_t frame_ = 0;
};

} // namespace frontend
