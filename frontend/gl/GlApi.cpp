#include "frontend/gl/GlApi.h"

#include <unordered_map>

namespace frontend {

namespace {

// The facts of each texture made, by name; names are reused once deleted, and a reused one is
// noted again when its new pixels arrive.
std::unordered_map<GLuint, TextureFacts>& Textures() {
    static std::unordered_map<GLuint, TextureFacts> textures;
    return textures;
}

} // namespace

const char* ShaderPrelude() {
#if defined(__EMSCRIPTEN__)
    return "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n";
#else
    return "#version 330 core\n";
#endif
}

void NoteTexture(GLuint texture, TextureFacts facts) {
    Textures()[texture] = facts;
}

TextureFacts FactsOf(GLuint texture) {
    const auto found = Textures().find(texture);
    return found != Textures().end() ? found->second : TextureFacts{};
}

} // namespace frontend
