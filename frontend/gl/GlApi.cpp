#include "frontend/gl/GlApi.h"

#include <unordered_map>

namespace frontend {

namespace {

// Level 0's size of each texture made, by name; names are reused once deleted, and a reused one
// is noted again when its new pixels arrive.
std::unordered_map<GLuint, glm::ivec2>& TextureSizes() {
    static std::unordered_map<GLuint, glm::ivec2> sizes;
    return sizes;
}

} // namespace

const char* ShaderPrelude() {
#if defined(__EMSCRIPTEN__)
    return "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n";
#else
    return "#version 330 core\n";
#endif
}

void NoteTextureSize(GLuint texture, glm::ivec2 size) {
    TextureSizes()[texture] = size;
}

glm::ivec2 BoundTextureSize() {
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    const auto found = TextureSizes().find(static_cast<GLuint>(bound));
    return found != TextureSizes().end() ? found->second : glm::ivec2(0);
}

} // namespace frontend
