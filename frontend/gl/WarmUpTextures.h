// Tiny stand-ins for the kinds of texture the game draws with, for warming up the driver before
// the first frame. A software driver (Mesa's llvmpipe) compiles a new variant of a shader the
// first time a draw combines it with a state it has not seen: blending or not, depth writes or
// not, and for each texture whether its sides are powers of two, whether it has smaller levels,
// how it is filtered and how its edges repeat. That compile takes tens of milliseconds and shows
// as a hitch in the middle of play; drawing each combination once at start-up moves it there
// (and into the driver's own cache of compiled shaders, from which later starts load it).
//
// The set: one stand-in for each shape of the pictures made (which sides are powers of two,
// whether it repeats), with its smaller levels as the pictures have them, and texts (one level,
// stopping at their edges) in all four shapes, since a text can have any size. Needs a current
// OpenGL context; the textures are deleted with the set.
#pragma once

#include <vector>

namespace frontend {

class PictureLibrary;

struct WarmUpTexture {
    unsigned int id = 0;
    bool mipmapped = false; // a picture; a text has one level
    bool repeat = false;
};

class WarmUpTextures {
public:
    explicit WarmUpTextures(const PictureLibrary& pictures);
    ~WarmUpTextures();
    WarmUpTextures(const WarmUpTextures&) = delete;
    WarmUpTextures& operator=(const WarmUpTextures&) = delete;

    const std::vector<WarmUpTexture>& All() const { return textures_; }

private:
    std::vector<WarmUpTexture> textures_;
};

} // namespace frontend
