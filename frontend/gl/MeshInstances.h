// Many copies of one mesh in one draw. A board shows dozens of cards of a handful of faces, a
// tile under each and a shadow under each; drawn one call each, a software driver spends more on
// setting up the calls than on their pixels. So what differs between the copies (where each
// stands, its colour, its picture's offset, its light) goes into a buffer, one record a copy,
// and each run of copies that share everything else is one instanced draw.
//
// GroupIntoBatches decides the runs. Copies are drawn in the order given (see-through ones blend
// over each other in that order, and where two opaque ones touch at the same depth the later
// wins), but two that share no pixel may be drawn in either order: so a copy joins the last batch
// of its kind unless it would then be drawn before something it overlaps on the screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <vector>

namespace frontend {

// What the mesh shader reads of one copy, per instance (vertex attributes 4 to 12).
struct MeshInstance {
    glm::mat4 modelViewProjection{1.0f};
    glm::vec3 normalMatrix[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}; // columns
    glm::vec4 color{1.0f};
    glm::vec2 uvOffset{0.0f};
    glm::vec2 flatLight{1.0f}; // a flat mesh's light on its front and on its back
};

// The first of the shader's per-copy attribute locations; the mesh's own are 0 to 3.
inline constexpr unsigned int firstInstanceAttribute = 4;

// Everything two copies must share to be drawn in one call.
struct BatchKey {
    const void* mesh = nullptr;
    const void* texture = nullptr;
    std::int32_t layer = 0;
    bool sharp = false;
    bool mirrored = false;
    bool operator==(const BatchKey&) const = default;
};

// Where on the screen something may show, in normalised device coordinates (-1 to 1), round it.
struct ScreenArea {
    glm::vec2 low{-1.0f};
    glm::vec2 high{1.0f};
    bool Overlaps(const ScreenArea& other) const {
        return low.x <= other.high.x && other.low.x <= high.x && low.y <= other.high.y &&
               other.low.y <= high.y;
    }
    void Add(const ScreenArea& other) {
        low = glm::min(low, other.low);
        high = glm::max(high, other.high);
    }
};

// The area a box (its centre and half its size in the mesh's own units) covers placed through
// `modelViewProjection`, with `margin` more on every side; the whole screen when part of it is
// behind the eye.
ScreenArea ScreenAreaOf(glm::vec3 centre, glm::vec3 halfSize, const glm::mat4& modelViewProjection,
                        float margin);

struct Batch {
    std::size_t first = 0; // into the order GroupIntoBatches gives
    std::size_t count = 0;
};

// Fills `order` with the indices of `keys` (and of their `areas`) in the order they are to be
// drawn and `batches` with the runs of it that share a key.
void GroupIntoBatches(std::span<const BatchKey> keys, std::span<const ScreenArea> areas,
                      std::vector<std::size_t>& order, std::vector<Batch>& batches);

// The per-copy records of a frame, in one buffer the driver reads from.
class InstanceBuffer {
public:
    InstanceBuffer() = default;
    ~InstanceBuffer();
    InstanceBuffer(const InstanceBuffer&) = delete;
    InstanceBuffer& operator=(const InstanceBuffer&) = delete;

    // Needs a current OpenGL context.
    void Build();
    // Hands the driver the frame's records, before the first draw that reads them.
    void Upload(std::span<const MeshInstance> instances);
    // Points the bound vertex array's per-copy attributes at the records from `first` on.
    void PointAt(std::size_t first) const;

private:
    unsigned int buffer_ = 0;
};

} // namespace frontend
