/*
 * Keeps OpenGL copies of pictures, meshes and rendered text, each uploaded when first asked for.
 * Named pictures and meshes are looked up in their library on every request and uploaded again
 * when the library's version differs from the uploaded one. Text has no version: its content and
 * style form the key, and EndFrame advances the frame counter and drops entries that have gone
 * unused too long. Requests, EndFrame and the destructor may all create or delete OpenGL objects,
 * so the context must be current for each of them.
 */
#include "frontend/sdl/GpuAssets.h"

#include "frontend/sdl/MeshLibrary.h"
#include "frontend/sdl/PictureLibrary.h"

#include <cstddef>
#include <epoxy/gl.h>
#include <vector>

namespace frontend {

namespace {

// Uploads the picture bottom row first (so v = 1 is its top), with premultiplied colours.
void Upload(GpuTexture& texture, const Canvas2D& picture, PictureWrap wrap, bool mipmaps) {
    // A texture uploaded again keeps its id; only its contents are replaced.
    if (texture.id == 0) {
        glGenTextures(1, &texture.id);
    }
    const auto width = static_cast<std::size_t>(picture.Width());
    const auto height = static_cast<std::size_t>(picture.Height());
    std::vector<std::uint8_t> pixels(width * height * 4);
    const std::vector<std::uint8_t>& source = picture.Bytes();
    for (std::size_t y = 0; y < height; ++y) {
        // OpenGL takes the first row as v = 0. In a picture 4 rows high, y = 0 reads source row 3.
        const std::size_t from = (height - 1 - y) * width * 4;
        const std::size_t to = y * width * 4;
        for (std::size_t x = 0; x < width * 4; x += 4) {
            const unsigned alpha = source[from + x + 3];
            for (std::size_t c = 0; c < 3; ++c) {
                // Adding 127 rounds the division to the nearest value: 200 at alpha 128 gives
                // 25727 / 255 = 100, and at alpha 255 a colour comes through unchanged.
                // Premultiplying before upload keeps the colour of fully transparent pixels from
                // bleeding into edges when the texture is filtered.
                pixels[to + x + c] = static_cast<std::uint8_t>((source[from + x + c] * alpha + 127u) / 255u);
            }
            pixels[to + x + 3] = static_cast<std::uint8_t>(alpha);
        }
    }
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.Width(), picture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    const GLint edge = wrap == PictureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, edge);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, edge);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        // The default minifying filter expects mipmaps; without this line a texture that has none
        // would be incomplete and not sample properly.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    texture.size = {picture.Width(), picture.Height()};
    texture.transparent = picture.HasTransparency();
}

void Release(GpuTexture& texture) {
    if (texture.id != 0) {
        glDeleteTextures(1, &texture.id);
        texture.id = 0;
    }
}

void Release(GpuMesh& mesh) {
    // The glDelete calls ignore the id 0, so a mesh that was never uploaded can pass through here
    // too.
    glDeleteVertexArrays(1, &mesh.vertexArray);
    glDeleteBuffers(1, &mesh.vertexBuffer);
    glDeleteBuffers(1, &mesh.indexBuffer);
    mesh = GpuMesh{};
}

void Upload(GpuMesh& buffers, const MeshData& mesh) {
    if (buffers.vertexArray == 0) {
        glGenVertexArrays(1, &buffers.vertexArray);
        glGenBuffers(1, &buffers.vertexBuffer);
        glGenBuffers(1, &buffers.indexBuffer);
    }
    // The vertex array must be bound first, because it records the index buffer binding and the
    // attribute layout set below.
    glBindVertexArray(buffers.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffers.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    // With a buffer bound to GL_ARRAY_BUFFER, the pointer argument is read as a byte offset into
    // that buffer.
    const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, pictured)));
    // Unbound so that a later index buffer binding elsewhere does not change this mesh's vertex
    // array.
    glBindVertexArray(0);
    buffers.indexCount = static_cast<int>(mesh.indices.size());
    buffers.doubleSided = mesh.doubleSided;
    buffers.decal = mesh.decal;
    buffers.version = mesh.version;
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

// The library is asked first, so a name it does not know gives nullptr even if a texture for it
// was uploaded earlier.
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
    // The id check catches a new entry, whose default version might happen to equal the picture's.
    if (texture.id == 0 || texture.version != picture->version) {
        Upload(texture, picture->image, picture->wrap, true);
        texture.version = picture->version;
        texture.border = picture->border;
    }
    return &texture;
}

const GpuTexture& GpuAssets::White() {
    // Lets the function return a reference even when the library has no "white" picture.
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
    if (found->second.vertexArray == 0 || found->second.version != mesh->version) {
        Upload(found->second, *mesh);
    }
    return &found->second;
}

const GpuTexture* GpuAssets::Text(std::string_view text, int pixelSize, bool bold, LineAlignment lines) {
    if (text.empty() || pixelSize < 1) {
        return nullptr;
    }
    // Everything that shapes the rendering is in the key, so the same words in two sizes are two
    // textures.
    TextKey key{std::string(text), pixelSize, bold, lines};
    auto found = texts_.find(key);
    if (found == texts_.end()) {
        TextStyle style;
        style.pixelSize = pixelSize;
        style.bold = bold;
        style.lines = lines;
        const Canvas2D picture = fonts_->Render(text, style);
        if (picture.Empty()) {
            // An empty rendering is not remembered, so the same text is rendered again at the next
            // request.
            return nullptr;
        }
        TextEntry entry;
        Upload(entry.texture, picture, PictureWrap::Clamp, false);
        // The entry is copied into the map and the local one destroyed, which works because
        // textures are deleted through Release and not by a destructor.
        found = texts_.emplace(std::move(key), entry).first;
    }
    found->second.lastUsed = frame_;
    return &found->second.texture;
}

void GpuAssets::EndFrame() {
    ++frame_;
    for (auto it = texts_.begin(); it != texts_.end();) {
        // Text last asked for at frame 10 goes when the counter reaches 11 + textLifetimeFrames.
        // Pointers that Text returned for it are invalid from then on, so callers should ask again
        // each frame.
        if (frame_ - it->second.lastUsed > textLifetimeFrames) {
            Release(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace frontend
