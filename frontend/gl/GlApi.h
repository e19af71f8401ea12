// The OpenGL the drawing code is written against, for both builds: OpenGL 3.3 core through
// libepoxy on the desktop, OpenGL ES 3.0 (WebGL2) in the browser. The drawing code uses only
// what both have, and includes this header instead of either API's own.
//
// Shaders are written once, without a version line: ShaderPrelude() is what goes before each
// of them, the desktop's "#version 330 core" or the browser's "#version 300 es" with the
// precision WebGL2 wants spelled out.
//
// WebGL2 cannot tell a texture's size, so the sizes are noted when the pictures are uploaded
// (NoteTextureSize) and read back for the bound texture (BoundTextureSize).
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

// The size of level 0 of the texture just given its pixels; the texture is the bound one.
void NoteTextureSize(GLuint texture, glm::ivec2 size);
// The size of level 0 of the texture bound to GL_TEXTURE_2D; (0, 0) when it was never given
// pixels.
glm::ivec2 BoundTextureSize();

} // namespace frontend
