/*
 * Gathers coloured, optionally textured triangles in one vertex list and draws them in one of two
 * ways. CloseRun turns whatever was added since the previous close into a run with its own texture
 * and scissor box, and DrawRuns later uploads the list once and draws the runs in order; Flush
 * instead draws the whole list at once with one texture. Both choose between a pictured and a
 * plain shader, and both switch a mipmapped texture to full-size bilinear filtering when it is not
 * shrunk much. Build has to succeed first, and blending and the scissor test are left as the
 * caller set them.
 */
#include "frontend/gl/SpriteBatch.h"

#include "frontend/gl/GlApi.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

namespace frontend {

namespace {

// Multiplies the colour by its opacity, so (1, 0.5, 0, 0.5) goes on as (0.5, 0.25, 0, 0.5). The
// blend function in force has to expect premultiplied colour.
const char* const vertexSource = R"(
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

const char* const fragmentSource = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() {
#ifdef PLAIN
    fragColor = vColor;
#else
    fragColor = texture(uPicture, vUv) * vColor;
#endif
}
)";

} // namespace

// The vertex array stays 0 until Build makes it, so a batch that was not built makes no GL call
// here; a built one needs its context still current.
SpriteBatch::~SpriteBatch() {
    if (vertexArray_ != 0) {
        glDeleteVertexArrays(1, &vertexArray_);
        glDeleteBuffers(static_cast<GLsizei>(buffers_.size()), buffers_.data());
    }
}

bool SpriteBatch::Build() {
    std::string plainSource(fragmentSource);
    // The raw string opens with a line break, so the define lands at the start of its second line,
    // ahead of the #ifdef that tests it.
    plainSource.insert(plainSource.find('\n') + 1, "#define PLAIN\n");
    for (auto [program, source] :
         {std::pair{&pictured_, fragmentSource}, std::pair{&plain_, plainSource.c_str()}}) {
        if (!program->program.Build("sprites", vertexSource, source)) {
            return false;
        }
        // Uniforms are written to the program in use, so this comes before the sampler is pointed
        // at texture unit 0, the unit that DrawRuns, Flush and SharpSampler bind to.
        program->program.Use();
        program->program.Set("uPicture", 0);
        program->transformLocation = program->program.Location("uTransform");
    }
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    // The vertex array remembers these switches, but the attribute pointers wait for Upload
    // because they depend on which buffer is bound.
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glBindVertexArray(0);
    sharp_.Build();
    return true;
}

// Corners go round the quad: the first takes uvMin and the third uvMax. Both triangles share that
// diagonal and turn the same way, so face culling treats them alike.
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

// One triangle above the limit decides for all from `first` on, since filtering is set per draw. A
// 256-texel picture across 256 pixels measures 1 and passes; across 128 pixels it measures 2 and
// fails. Triangles out of view measure below 0 and so do not count against it.
bool SpriteBatch::NearOwnSize(const glm::mat4& transform, glm::ivec2 textureSize, glm::vec2 viewport,
                              std::size_t first) const {
    const glm::vec2 size(textureSize);
    for (std::size_t at = first; at + 2 < vertices_.size(); at += 3) {
        const glm::vec3 positions[3] = {vertices_[at].position, vertices_[at + 1].position,
                                        vertices_[at + 2].position};
        const glm::vec2 uvs[3] = {vertices_[at].uv, vertices_[at + 1].uv, vertices_[at + 2].uv};
        if (TexelsPerPixel(positions, uvs, size, transform, viewport) > sharpTexelsPerPixel) {
            return false;
        }
    }
    return true;
}

// The transform and viewport serve only to measure the texture's scale, so they should match what
// DrawRuns is later given. With nothing added since the last close, no run is made.
void SpriteBatch::CloseRun(unsigned int texture, ScissorBox scissor, const glm::mat4& transform,
                           glm::vec2 viewport) {
    const std::size_t first = runStart_;
    runStart_ = vertices_.size();
    if (first == vertices_.size()) {
        return;
    }
    const bool plain = IsPlain(texture);
    const TextureFacts facts = plain ? TextureFacts{} : FactsOf(texture);
    const bool sharp = facts.mipmapped && NearOwnSize(transform, facts.size, viewport, first);
    if (!runs_.empty()) {
        Run& last = runs_.back();
        // Only the last run may grow, as joining an earlier one would change the drawing order.
        // Runs lie end to end, so vertices 0-5 and then 6-11 in the same state become one run of
        // 12.
        if (last.texture == texture && last.scissor == scissor && last.sharp == sharp) {
            last.count += vertices_.size() - first;
            return;
        }
    }
    runs_.push_back({texture, scissor, sharp, facts.repeat, first, vertices_.size() - first});
}

void SpriteBatch::DiscardRuns() {
    vertices_.clear();
    runs_.clear();
    runStart_ = 0;
}

// Program, texture, scissor box and sampler are set only where a run differs from the one before.
// The runs and vertices are dropped afterwards, even when nothing could be drawn.
void SpriteBatch::DrawRuns(const glm::mat4& transform) {
    runDraws_ = 0;
    if (runs_.empty() || !pictured_.program.Valid()) {
        DiscardRuns();
        return;
    }
    Upload();
    const Program* using_ = nullptr;
    unsigned int bound = 0;
    bool sharp = false;
    std::optional<ScissorBox> cut;
    glActiveTexture(GL_TEXTURE0);
    for (const Run& run : runs_) {
        const bool plain = IsPlain(run.texture);
        const Program& program = plain ? plain_ : pictured_;
        if (&program != using_) {
            program.program.Use();
            GlProgram::Set(program.transformLocation, transform);
            using_ = &program;
        }
        if (cut != run.scissor) {
            glScissor(run.scissor.x, run.scissor.y, run.scissor.width, run.scissor.height);
            cut = run.scissor;
        }
        if (!plain && run.texture != bound) {
            glBindTexture(GL_TEXTURE_2D, run.texture);
            bound = run.texture;
        }
        // A sharp run binds again even after another sharp one, because its edge rule may differ;
        // an ordinary run releases only if the sampler is still on. Plain runs read no texture and
        // leave it alone.
        if (!plain && (run.sharp || sharp)) {
            if (run.sharp) {
                sharp_.Bind(run.repeat);
            } else {
                SharpSampler::Release();
            }
            sharp = run.sharp;
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
        ++runDraws_;
    }
    // A bound sampler overrides the settings of whichever texture is on the unit, so leaving it
    // would change later drawing elsewhere.
    if (sharp) {
        SharpSampler::Release();
    }
    glBindVertexArray(0);
    DiscardRuns();
}

// Draws and clears the whole vertex list without touching the runs, so it must not come between
// CloseRun and DrawRuns: closed runs would point at vertices that are gone.
void SpriteBatch::Flush(unsigned int texture, const glm::mat4& transform) {
    if (vertices_.empty() || !pictured_.program.Valid()) {
        vertices_.clear();
        return;
    }
    const bool plain = IsPlain(texture);
    const Program& program = plain ? plain_ : pictured_;
    program.program.Use();
    GlProgram::Set(program.transformLocation, transform);
    bool sharp = false;
    TextureFacts facts{};
    if (!plain) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        facts = FactsOf(texture);
        // GL returns x, y, width and height; only the last two matter for the scale.
        GLint viewport[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, viewport);
        sharp = facts.mipmapped &&
                NearOwnSize(transform, facts.size,
                            {static_cast<float>(viewport[2]), static_cast<float>(viewport[3])});
    }
    if (sharp) {
        sharp_.Bind(facts.repeat);
    }
    Submit();
    if (sharp) {
        SharpSampler::Release();
    }
}

// With the identity transform the quad from -1 to 1 fills the viewport, so real pixels are shaded
// in each state.
void SpriteBatch::WarmUp(const std::vector<WarmUpTexture>& textures) {
    if (!pictured_.program.Valid()) {
        return;
    }
    const glm::mat4 identity(1.0f);
    const auto quad = [this] {
        AddQuad({{-1.0f, -1.0f, 0.0f}, {1.0f, -1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {-1.0f, 1.0f, 0.0f}},
                glm::vec4(1.0f));
    };
    plain_.program.Use();
    GlProgram::Set(plain_.transformLocation, identity);
    quad();
    Submit();
    pictured_.program.Use();
    GlProgram::Set(pictured_.transformLocation, identity);
    glActiveTexture(GL_TEXTURE0);
    for (const WarmUpTexture& texture : textures) {
        glBindTexture(GL_TEXTURE_2D, texture.id);
        // Submit empties the vertex list, so each draw needs its quad added afresh.
        quad();
        Submit();
        if (texture.mipmapped) { // drawn at about its own size, from its full-size picture alone
            sharp_.Bind(texture.repeat);
            quad();
            Submit();
            SharpSampler::Release();
        }
    }
}

void SpriteBatch::Upload() {
    // Each draw of a frame fills a buffer of its own: refilling one that a draw of the same frame
    // still reads makes a software driver finish everything drawn so far first.
    if (buffers_.size() < bufferRing) {
        buffers_.push_back(0);
        glGenBuffers(1, &buffers_.back());
    }
    // The ring grows by one buffer per upload until full, then starts over: with a ring of 3,
    // uploads use buffers 0, 1, 2, 0.
    const unsigned int buffer = buffers_[nextBuffer_ % buffers_.size()];
    nextBuffer_ = (nextBuffer_ + 1) % bufferRing;
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(SpriteVertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(SpriteVertex));
    const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    // Each pointer call records the buffer bound at that moment, so all three are repeated
    // whenever the ring moves on. The offsets are bytes into that buffer, passed as pointers
    // because the GL call takes them so.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(SpriteVertex, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(SpriteVertex, uv)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(SpriteVertex, color)));
}

// Expects the program, its transform and any texture to be set already.
void SpriteBatch::Submit() {
    Upload();
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    vertices_.clear();
}

} // namespace frontend
