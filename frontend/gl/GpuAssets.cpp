/*
 * Keeps GPU copies of library pictures, library meshes and rendered text, each made when it is
 * first asked for. A lookup of a picture or mesh goes to its library first, then compares the
 * version uploaded with the library's and uploads again into the same OpenGL object when they
 * differ. Text has no version: its key is everything that shapes it, and EndFrame, called once a
 * frame, counts the frames that decide when it goes. The maps keep their entries in place, so a
 * returned pointer outlives later insertions; a text's pointer lasts only until EndFrame drops it.
 */
#include "frontend/gl/GpuAssets.h"

#include "frontend/gl/GlApi.h"
#include "frontend/gl/MeshLibrary.h"
#include "frontend/gl/PictureLibrary.h"

#include <algorithm>
#include <cstddef>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <optional>
#include <vector>

namespace frontend {

namespace {

// Meshes with up to this many pictured triangles are measured every frame for how large their
// picture shows.
constexpr std::size_t measuredTriangles = 160;

// The next smaller level of a premultiplied picture: each pixel the mean of the (up to) four it
// covers, so that a texture seen from afar fades evenly instead of shimmering.
std::vector<std::uint8_t> HalfSize(const std::vector<std::uint8_t>& pixels, int width, int height,
                                   int& halfWidth, int& halfHeight) {
    // Halves round down but stop at 1, the sizes OpenGL expects of successive levels: 5 by 1
    // becomes 2 by 1, then 1 by 1. Another rounding would leave the texture incomplete.
    halfWidth = std::max(1, width / 2);
    halfHeight = std::max(1, height / 2);
    std::vector<std::uint8_t> half(static_cast<std::size_t>(halfWidth) *
                                   static_cast<std::size_t>(halfHeight) * 4u);
    const auto stride = static_cast<std::size_t>(width) * 4u;
    for (int y = 0; y < halfHeight; ++y) {
        // The clamp matters once a side is down to 1: row 1 does not exist then, so row 0 is read
        // twice and the mean stays right.
        const std::size_t row0 = static_cast<std::size_t>(std::min(y * 2, height - 1)) * stride;
        const std::size_t row1 = static_cast<std::size_t>(std::min(y * 2 + 1, height - 1)) * stride;
        std::uint8_t* to =
            half.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(halfWidth) * 4u;
        for (int x = 0; x < halfWidth; ++x) {
            const std::size_t left = static_cast<std::size_t>(std::min(x * 2, width - 1)) * 4u;
            const std::size_t right = static_cast<std::size_t>(std::min(x * 2 + 1, width - 1)) * 4u;
            for (std::size_t c = 0; c < 4; ++c) {
                const unsigned sum = 0u + pixels[row0 + left + c] + pixels[row0 + right + c] +
                                     pixels[row1 + left + c] + pixels[row1 + right + c];
                // Adding 2 before dividing by 4 rounds to nearest: 255, 255, 0 and 0 sum to 510
                // and give 128, not 127. Averaging is right only because the colours are already
                // premultiplied; otherwise clear pixels would bleed their colour into the edges.
                to[static_cast<std::size_t>(x) * 4u + c] = static_cast<std::uint8_t>((sum + 2u) / 4u);
            }
        }
    }
    return half;
}

// Uploads the picture bottom row first (so v = 1 is its top), with premultiplied colours. The
// smaller levels are made here rather than by the driver: a software driver compiles shaders of
// its own to make them, which costs more than the whole picture's making.
void Upload(GpuTexture& texture, const Canvas2D& picture, PictureWrap wrap, bool mipmaps) {
    // An existing id is kept, so a picture uploaded again keeps its texture name and only the
    // contents change.
    if (texture.id == 0) {
        glGenTextures(1, &texture.id);
    }
    const int width = picture.Width();
    const int height = picture.Height();
    const auto stride = static_cast<std::size_t>(width) * 4u;
    std::vector<std::uint8_t> pixels(stride * static_cast<std::size_t>(height));
    const std::uint8_t* source = picture.Bytes().data();
    for (int y = 0; y < height; ++y) {
        // Flips the rows: in a picture 3 high, row 0 of the texture comes from row 2 of the
        // picture.
        const std::uint8_t* from = source + static_cast<std::size_t>(height - 1 - y) * stride;
        std::uint8_t* to = pixels.data() + static_cast<std::size_t>(y) * stride;
        for (std::size_t x = 0; x < stride; x += 4) {
            const unsigned alpha = from[x + 3];
            if (alpha == 255u) {
                std::copy_n(from + x, 4, to + x);
                continue;
            }
            for (std::size_t c = 0; c < 3; ++c) {
                // Adding 127 rounds to nearest: a colour of 200 at alpha 128 gives (25600 + 127) /
                // 255 = 100. At alpha 0 the colours become 0.
                to[x + c] = static_cast<std::uint8_t>((from[x + c] * alpha + 127u) / 255u);
            }
            to[x + 3] = static_cast<std::uint8_t>(alpha);
        }
    }
    // The texture stays bound to the active unit afterwards, so a lookup in the middle of drawing
    // replaces whatever was bound there.
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    int levels = 1;
    if (mipmaps) {
        int levelWidth = width;
        int levelHeight = height;
        // Each pass makes its level from the one before, so pixels is overwritten as it goes and
        // level 0 has to be uploaded before the loop. It ends when both sides are 1.
        while (levelWidth > 1 || levelHeight > 1) {
            int halfWidth = 0;
            int halfHeight = 0;
            pixels = HalfSize(pixels, levelWidth, levelHeight, halfWidth, halfHeight);
            levelWidth = halfWidth;
            levelHeight = halfHeight;
            glTexImage2D(GL_TEXTURE_2D, levels, GL_RGBA8, levelWidth, levelHeight, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, pixels.data());
            ++levels;
        }
    }
    const GLint edge = wrap == PictureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, edge);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, edge);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The last level given, counted from 0: a 5 by 1 picture has three levels and sets 2, a text
    // has one and sets 0. The mipmapped filter needs every level up to this one to be there.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    texture.size = {width, height};
    texture.mipmapped = mipmaps;
    texture.repeat = wrap == PictureWrap::Repeat;
    texture.transparent = picture.HasTransparency();
    // Must follow every upload, since drawing code that has only the texture's id reads its size
    // and wrapping from these facts.
    NoteTexture(texture.id, {texture.size, texture.mipmapped, texture.repeat});
}

void Release(GpuTexture& texture) {
    if (texture.id != 0) {
        glDeleteTextures(1, &texture.id);
        texture.id = 0;
    }
}

// Deleting name 0 does nothing in OpenGL, so a mesh never uploaded can be released too. The reset
// clears the names, so a second release is harmless.
void Release(GpuMesh& mesh) {
    glDeleteVertexArrays(1, &mesh.vertexArray);
    glDeleteBuffers(1, &mesh.vertexBuffer);
    glDeleteBuffers(1, &mesh.indexBuffer);
    mesh = GpuMesh{};
}

// Fills the vertex array and its two buffers, then works out on the CPU what drawing wants to know
// of the mesh. Called again for a changed mesh, it keeps the OpenGL names and replaces all the
// rest, the version included.
void Upload(GpuMesh& buffers, const MeshData& mesh) {
    if (buffers.vertexArray == 0) {
        glGenVertexArrays(1, &buffers.vertexArray);
        glGenBuffers(1, &buffers.vertexBuffer);
        glGenBuffers(1, &buffers.indexBuffer);
    }
    glBindVertexArray(buffers.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffers.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    // The index buffer's binding is recorded in the bound vertex array, so this has to happen
    // while the mesh's own is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, pictured)));
    // Unbound so that a later index buffer binding cannot end up in this mesh's vertex array.
    glBindVertexArray(0);
    buffers.indexCount = static_cast<int>(mesh.indices.size());
    buffers.doubleSided = mesh.doubleSided;
    buffers.decal = mesh.decal;
    const std::optional<glm::vec3> normal = SharedNormal(mesh);
    buffers.flat = normal.has_value();
    // Without a shared normal this is only a filler pointing up; flat tells whether it means
    // anything.
    buffers.normal = normal.value_or(glm::vec3(0.0f, 1.0f, 0.0f));
    buffers.version = mesh.version;
    glm::vec3 low(0.0f);
    glm::vec3 high(0.0f);
    if (!mesh.vertices.empty()) {
        // Starting from a real vertex rather than from zero keeps the origin out of the box of a
        // mesh that lies away from it. An empty mesh keeps a zero box at the origin.
        low = high = mesh.vertices.front().position;
        for (const MeshVertex& vertex : mesh.vertices) {
            low = glm::min(low, vertex.position);
            high = glm::max(high, vertex.position);
        }
    }
    buffers.boundsCentre = (low + high) * 0.5f;
    buffers.boundsHalfSize = (high - low) * 0.5f;
    // The radius is the distance to the farthest vertex, not half the box's diagonal, so it can be
    // smaller than the box's corners would make it.
    buffers.boundsRadius = 0.0f;
    for (const MeshVertex& vertex : mesh.vertices) {
        buffers.boundsRadius =
            std::max(buffers.boundsRadius, glm::distance(vertex.position, buffers.boundsCentre));
    }
    buffers.measuredPositions.clear();
    buffers.measuredUvs.clear();
    {
        // Written as first + 2 < size so that an empty mesh does not wrap below zero and one or
        // two left-over indices are ignored.
        for (std::size_t first = 0; first + 2 < mesh.indices.size(); first += 3) {
            const MeshVertex* corners[3] = {&mesh.vertices[mesh.indices[first]],
                                            &mesh.vertices[mesh.indices[first + 1]],
                                            &mesh.vertices[mesh.indices[first + 2]]};
            // The first corner speaks for the whole triangle.
            if (corners[0]->pictured <= 0.0f) {
                continue; // plain material: no picture to measure
            }
            for (const MeshVertex* corner : corners) {
                buffers.measuredPositions.push_back(corner->position);
                buffers.measuredUvs.push_back(corner->uv);
            }
        }
        // All or nothing: 160 triangles make 480 corners and are kept, one more triangle empties
        // both lists. A partial list would measure only part of the picture.
        if (buffers.measuredPositions.size() > 3u * measuredTriangles) {
            buffers.measuredPositions.clear();
            buffers.measuredUvs.clear();
        }
    }
}

} // namespace

GpuAssets::GpuAssets(PictureLibrary& pictures, MeshLibrary& meshes, FontLibrary& fonts)
    : pictures_(&pictures), meshes_(&meshes), fonts_(&fonts) {}

GpuAssets::~GpuAssets() {
    for (auto& [name, texture] : textures_) {
        Release(texture);
    }
    for (auto& [key, entry] : texts_) {
        Release(entry.texture);
    }
    for (auto& [name, mesh] : meshBuffers_) {
        Release(mesh);
    }
}

// The library is asked on each call, even for a texture already made, because that is how a
// changed version is noticed. The entry is updated in place, so pointers handed out earlier see
// the new size and contents.
const GpuTexture* GpuAssets::Texture(std::string_view name) {
    const Picture* picture = pictures_->Find(name);
    if (picture == nullptr) {
        return nullptr;
    }
    auto found = textures_.find(name);
    if (found == textures_.end()) {
        found = textures_.emplace(std::string(name), GpuTexture{}).first;
    }
    GpuTexture& texture = found->second;
    if (texture.id == 0 || texture.version != picture->version) {
        Upload(texture, picture->image, picture->wrap, true);
        // Set here and not in Upload, which also serves texts, and those have no version, border
        // or clear parts.
        texture.version = picture->version;
        texture.border = picture->border;
        texture.clear = FindClearParts(picture->image);
    }
    return &texture;
}

const GpuTexture& GpuAssets::White() {
    // Stands in when the library has no white picture: its id is 0, so callers get a reference in
    // either case.
    static const GpuTexture none{};
    const GpuTexture* white = Texture("white");
    return white != nullptr ? *white : none;
}

const GpuMesh* GpuAssets::Mesh(std::string_view name) {
    const MeshData* mesh = meshes_->Find(name);
    if (mesh == nullptr) {
        return nullptr;
    }
    auto found = meshBuffers_.find(name);
    if (found == meshBuffers_.end()) {
        found = meshBuffers_.emplace(std::string(name), GpuMesh{}).first;
    }
    // Upload stores the version itself, so the next call with an unchanged mesh goes straight to
    // the return.
    if (found->second.vertexArray == 0 || found->second.version != mesh->version) {
        Upload(found->second, *mesh);
    }
    return &found->second;
}

const GpuTexture* GpuAssets::Text(std::string_view text, int pixelSize, bool bold, LineAlignment lines) {
    if (text.empty() || pixelSize < 1) {
        return nullptr;
    }
    // The same words in another size, weight or alignment are a separate texture.
    TextKey key{std::string(text), pixelSize, bold, lines};
    auto found = texts_.find(key);
    if (found == texts_.end()) {
        TextStyle style;
        style.pixelSize = pixelSize;
        style.bold = bold;
        style.lines = lines;
        const Canvas2D picture = fonts_->Render(text, style);
        if (picture.Empty()) {
            // Nothing is stored for an empty result, so the next call renders the text again.
            return nullptr;
        }
        TextEntry entry;
        Upload(entry.texture, picture, PictureWrap::Clamp, false);
        found = texts_.emplace(std::move(key), entry).first;
    }
    // Done for new and found entries alike; without it a text would be let go while still on
    // screen.
    found->second.lastUsed = frame_;
    return &found->second.texture;
}

void GpuAssets::EndFrame() {
    ++frame_;
    for (auto it = texts_.begin(); it != texts_.end();) {
        // A text last drawn in frame 10 is kept while frame_ is up to 250 and released when it
        // reaches 251.
        if (frame_ - it->second.lastUsed > textLifetimeFrames) {
            Release(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace frontend
