/*
 * Builds a small set of solid white textures that between them have the size, level and wrap
 * traits of real pictures and texts. The constructor reduces the library's made pictures to their
 * distinct shapes, makes one mipmapped texture for each, then adds four single-level ones for
 * texts. The object owns the GL names until its destructor deletes them, so it must be built and
 * destroyed with the context current.
 */
#include "frontend/gl/WarmUpTextures.h"

#include "frontend/gl/GlApi.h"
#include "frontend/gl/PictureLibrary.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <set>
#include <tuple>

namespace frontend {

namespace {

// Made the way the game's own pictures and texts are: RGBA8, bilinear when enlarged, filtered
// between levels when mipmapped, the level count limited to the levels made.
WarmUpTexture Make(int width, int height, bool mipmapped, bool repeat) {
    WarmUpTexture texture;
    texture.mipmapped = mipmapped;
    texture.repeat = repeat;
    glGenTextures(1, &texture.id);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Sized for the largest level; the smaller levels read only the start of the same white
    // buffer.
    const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height) * 4u, 255u);
    int levels = 0;
    do {
        glTexImage2D(GL_TEXTURE_2D, levels, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
        ++levels;
        if (width == 1 && height == 1) {
            break;
        }
        // Halves down to 1 x 1, never to 0: a side of 4 gives levels 4, 2, 1, and a side of 3
        // gives 3, 1. Without mipmaps the loop ends after its first pass.
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
    } while (mipmapped);
    const GLint edge = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, edge);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, edge);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The last level's index, so 2 for a 4 x 4 texture with three levels and 0 for a text. GL's
    // default limit is far higher and would leave a mipmapped filter waiting for missing levels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    return texture;
}

} // namespace

WarmUpTextures::WarmUpTextures(const PictureLibrary& pictures) {
    // A shape: whether the width and the height are powers of two, and whether it repeats.
    std::set<std::tuple<bool, bool, bool>> shapes;
    pictures.ForEachMade([&shapes](const Picture& picture) {
        const auto width = static_cast<unsigned>(picture.image.Width());
        const auto height = static_cast<unsigned>(picture.image.Height());
        // The set drops duplicates, so many pictures cost at most eight textures. A clamped 256 x
        // 100 picture becomes (true, false, false), made below as 4 x 3.
        shapes.emplace(std::has_single_bit(width), std::has_single_bit(height),
                       picture.wrap == PictureWrap::Repeat);
    });
    const auto side = [](bool powerOfTwo) { return powerOfTwo ? 4 : 3; };
    for (const auto& [wide, high, repeat] : shapes) {
        textures_.push_back(Make(side(wide), side(high), true, repeat));
    }
    for (const bool wide : {true, false}) {
        for (const bool high : {true, false}) {
            textures_.push_back(Make(side(wide), side(high), false, false));
        }
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

WarmUpTextures::~WarmUpTextures() {
    for (const WarmUpTexture& texture : textures_) {
        glDeleteTextures(1, &texture.id);
    }
}

} // namespace frontend
