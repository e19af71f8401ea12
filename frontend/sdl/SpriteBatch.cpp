/*
 * Gathers coloured, textured triangles in memory and draws them in one call with one texture and
 * one transform. Build must succeed first, with an OpenGL context current, as Flush draws nothing
 * without a valid program. AddQuad splits a quad into two triangles for AddTriangle, which appends
 * to the shared vertex list; Flush uploads that list, draws it and empties it. Triangles that need
 * another texture or transform therefore have to go into a batch of their own, after a Flush.
 */
#include "frontend/sdl/SpriteBatch.h"

#include <cstddef>
#include <epoxy/gl.h>

namespace frontend {

namespace {

// The colour is multiplied by its own alpha before it reaches the fragment shader: (1, 0.5, 0,
// 0.5) becomes (0.5, 0.25, 0, 0.5). The blend mode has to suit that, and Flush leaves it to the
// caller.
const char* const vertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uTransform * vec4(aPosition, 1.0);
    vUv = aUv;
    vColor = vec4(aColor.rgb * aColor.a, aColor.a);
}
)";

const char* const fragmentSource = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() {
    fragColor = texture(uPicture, vUv) * vColor;
}
)";

} // namespace

SpriteBatch::~SpriteBatch() {
    // The array and the buffer are created together in Build, so a zero array name means that
    // neither exists.
    if (vertexArray_ != 0) {
        glDeleteVertexArrays(1, &vertexArray_);
        glDeleteBuffers(1, &vertexBuffer_);
    }
}

bool SpriteBatch::Build() {
    if (!program_.Build("sprites", vertexSource, fragmentSource)) {
        return false;
    }
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(SpriteVertex));
    // While a buffer is bound, OpenGL takes this pointer argument as a byte offset into it. Each
    // attribute call records the bound buffer in the vertex array, so both must be bound
    // beforehand.
    const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(SpriteVertex, color)));
    glBindVertexArray(0);
    program_.Use();
    program_.Set("uPicture", 0);
    return true;
}

// The corners go round the edge of the quad; its two triangles share the diagonal from corner 0 to
// corner 2.
void SpriteBatch::AddQuad(const glm::vec3 (&corners)[4], glm::vec4 color, glm::vec2 uvMin, glm::vec2 uvMax) {
    const SpriteVertex a{corners[0], {uvMin.x, uvMin.y}, color};
    const SpriteVertex b{corners[1], {uvMax.x, uvMin.y}, color};
    const SpriteVertex c{corners[2], {uvMax.x, uvMax.y}, color};
    const SpriteVertex d{corners[3], {uvMin.x, uvMax.y}, color};
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void SpriteBatch::AddTriangle(const SpriteVertex& a, const SpriteVertex& b, const SpriteVertex& c) {
    vertices_.insert(vertices_.end(), {a, b, c});
}

void SpriteBatch::Flush(unsigned int texture, const glm::mat4& transform) {
    if (vertices_.empty() || !program_.Valid()) {
        // Dropped even when nothing can be drawn, or the list would grow with each frame.
        vertices_.clear();
        return;
    }
    program_.Use();
    program_.Set("uTransform", transform);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(SpriteVertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    vertices_.clear();
}

} // namespace frontend
