/*
 * Prepares many copies of meshes for instanced drawing. ScreenAreaOf bounds a copy on screen,
 * GroupIntoBatches uses such areas to bring copies of one kind together without changing what
 * covers what, and InstanceBuffer hands their records to the shader. Build comes before Upload,
 * and PointAt then selects where in the uploaded records a draw begins.
 */
#include "frontend/gl/MeshInstances.h"

#include "frontend/gl/GlApi.h"

#include <cstddef>
#include <limits>

namespace frontend {

// 16 floats of matrix, 9 of normal matrix, 4 of colour and the 4 read from uvOffset on make 33.
static_assert(sizeof(MeshInstance) == 33 * sizeof(float), "the shader reads the records unpadded");

ScreenArea ScreenAreaOf(glm::vec3 centre, glm::vec3 halfSize, const glm::mat4& modelViewProjection,
                        float margin) {
    // Starts inside out, so the first corner sets both ends.
    ScreenArea area{glm::vec2(std::numeric_limits<float>::max()),
                    glm::vec2(std::numeric_limits<float>::lowest())};
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of corner choose the signs: 5 is binary 101 and gives (+1, -1, +1).
        const glm::vec3 sign((corner & 1) != 0 ? 1.0f : -1.0f, (corner & 2) != 0 ? 1.0f : -1.0f,
                             (corner & 4) != 0 ? 1.0f : -1.0f);
        const glm::vec4 clip = modelViewProjection * glm::vec4(centre + sign * halfSize, 1.0f);
        // A corner level with the eye or behind it has no usable place on screen, so the whole box
        // gets the default area instead.
        if (clip.w <= 1e-6f) {
            return {};
        }
        const glm::vec2 at = glm::vec2(clip) / clip.w;
        area.low = glm::min(area.low, at);
        area.high = glm::max(area.high, at);
    }
    area.low -= margin;
    area.high += margin;
    return area;
}

// Both spans run in parallel, one entry per copy in drawing order. For kinds A, B, A where the
// last copy overlaps no B, order becomes 0, 2, 1 with batches of 2 and 1; if it overlaps the B,
// three batches remain.
void GroupIntoBatches(std::span<const BatchKey> keys, std::span<const ScreenArea> areas,
                      std::vector<std::size_t>& order, std::vector<Batch>& batches) {
    order.clear();
    batches.clear();
    // A copy looks this many batches back for one of its kind, so a frame of many kinds that
    // all overlap stays quick to sort.
    constexpr std::size_t lookBack = 32;
    struct Forming {
        BatchKey key;
        ScreenArea area; // round all its copies
        std::vector<std::size_t> copies;
    };
    std::vector<Forming> forming;
    for (std::size_t at = 0; at < keys.size(); ++at) {
        const std::size_t oldest = forming.size() > lookBack ? forming.size() - lookBack : 0;
        std::size_t joined = forming.size();
        for (std::size_t batch = forming.size(); batch-- > oldest;) {
            // Checked before the overlap: a copy may overlap its own batch, since copies inside
            // one keep their order.
            if (forming[batch].key == keys[at]) {
                joined = batch;
                break;
            }
            if (forming[batch].area.Overlaps(areas[at])) {
                break; // it would be drawn before this one, which it overlaps
            }
        }
        if (joined == forming.size()) {
            forming.push_back({keys[at], areas[at], {}});
        } else {
            // The area must grow with the batch, or later copies could slip beneath this one.
            forming[joined].area.Add(areas[at]);
        }
        forming[joined].copies.push_back(at);
    }
    for (const Forming& batch : forming) {
        batches.push_back({order.size(), batch.copies.size()});
        order.insert(order.end(), batch.copies.begin(), batch.copies.end());
    }
}

InstanceBuffer::~InstanceBuffer() {
    if (buffer_ != 0) {
        glDeleteBuffers(1, &buffer_);
    }
}

void InstanceBuffer::Build() {
    if (buffer_ == 0) {
        glGenBuffers(1, &buffer_);
    }
}

void InstanceBuffer::Upload(std::span<const MeshInstance> instances) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // New storage each frame: the driver may still be reading the last frame's.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size_bytes()), instances.data(),
                 GL_STREAM_DRAW);
}

// Attribute pointers are recorded in the bound vertex array, so the mesh's own must be bound
// first. The start is built into the pointers: first = 2 begins 2 * 132 = 264 bytes in.
void InstanceBuffer::PointAt(std::size_t first) const {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    const std::size_t base = first * sizeof(MeshInstance);
    const auto point = [&](GLuint location, GLint floats, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, floats, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offset));
        // Moves on once per copy instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    };
    GLuint location = firstInstanceAttribute;
    // An attribute holds at most four floats, so matrices take a location per column: 4 + 3 + 1 +
    // 1 = 9 in a row.
    for (std::size_t column = 0; column < 4; ++column) {
        point(location++, 4, offsetof(MeshInstance, modelViewProjection) + column * 4 * sizeof(float));
    }
    for (std::size_t column = 0; column < 3; ++column) {
        point(location++, 3, offsetof(MeshInstance, normalMatrix) + column * sizeof(glm::vec3));
    }
    point(location++, 4, offsetof(MeshInstance, color));
    point(location, 4, offsetof(MeshInstance, uvOffset)); // the offset and the flat light together
}

} // namespace frontend
