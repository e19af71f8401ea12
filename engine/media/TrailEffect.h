// A trail left behind a moving object, like the streak behind a thrown thing. While emitting, the
// object's world position is sampled once a frame; each point lives a set time and then falls
// off the tail. A frontend draws a ribbon through the points, oldest first, from the newest
// point on to the object's current position, narrowing from the start width to the end width.
//
// The points live in a ring of fixed capacity made when the trail is built or resized: sampling
// never allocates, and when the ring is full the oldest point makes room for the newest.
// Sampling happens in the behaviour's update, so a point is where the object was when the frame
// began its updates (motion applied later in the same frame shows up in the next sample).
#pragma once

#include "engine/scene/Behaviour.h"

#include <cstddef>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine {

struct TrailPoint {
    glm::vec3 position{0.0f}; // world position
    double time = 0.0;        // game time it was sampled at, seconds
};

class TrailEffect : public Behaviour {
public:
    static constexpr std::size_t defaultCapacity = 64;

    explicit TrailEffect(std::size_t capacity = defaultCapacity);

    // Forgets every point, so the next sample starts a fresh trail (after a jump, say).
    void Clear();

    // Off, no new points are added; the ones there age and fall off as usual.
    bool Emitting() const { return emitting_; }
    void SetEmitting(bool emitting) { emitting_ = emitting; }

    // Seconds a point lives.
    float PointLifetime() const { return pointLifetime_; }
    void SetPointLifetime(float seconds) { pointLifetime_ = seconds > 0.0f ? seconds : 0.0f; }

    // The most points kept at once (at least 1). Changing it clears the trail.
    std::size_t Capacity() const { return ring_.size(); }
    void SetCapacity(std::size_t capacity);

    std::size_t PointCount() const { return count_; }
    // Point 0 is the oldest, PointCount() - 1 the newest.
    const TrailPoint& Point(std::size_t index) const;

    // Drawing data for a frontend.
    float startWidth = 0.2f; // world units, at the newest point
    float endWidth = 0.0f;   // world units, at the oldest point
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};

protected:
    void Update() override;

private:
    std::vector<TrailPoint> ring_;
    std::size_t oldest_ = 0; // index in ring_ of point 0
    std::size_t count_ = 0;
    float pointLifetime_ = 0.5f;
    bool emitting_ = true;
};

} // namespace engine
