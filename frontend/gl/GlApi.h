// The OpenGL the drawing code is written against, for both builds: OpenGL 3.3 core through
// libepoxy on the desktop, OpenGL ES 3.0 (WebGL2) in the browser. The drawing code uses only
// what both have, and includes this header instead of either API's own.
//
// Shaders are written once, without a version line: ShaderPrelude() is what goes before each
// of them, the desktop's "#version 330 core" or the browser's "#version 300 es" with the
// precision WebGL2 wants spelled out.
//
// What the drawing code needs to know of a texture it draws with (its size, whether it has
// smaller levels, whether it repeats) is noted when its pixels are uploaded, not asked of the
// driver: WebGL2 cannot tell a texture's size, and in a browser every question asked of the GPU
// waits for the GPU process to catch up.
#pragma once

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <glm/vec2.hpp>

namespace frontend {

// The lines each shader of this build starts with, ending in a newline.
const char* ShaderPrelude();

struct TextureFacts {
    glm::ivec2 size{0}; // of level 0
    bool mipmapped = false;
    bool repeat = false;
};

// Notes the facts of a texture just given its pixels and parameters.
void NoteTexture(GLuint texture, TextureFacts facts);
// What was noted of the texture; all zero and false for one never noted.
TextureFacts FactsOf(GLuint texture);

} // namespace frontend
