// A path made of cubic Bezier segments, walked at constant speed. Each segment is given as a
// waypoint group: its end point and two control points, the first pulling away from where the
// segment starts and the second pulling towards its end. The first segment starts wherever the
// path is started from (the moved object's position when its tween starts).
//
// The length is measured by cutting every segment into 5 straight pieces; a distance along the
// path is found on those pieces and turned into the curve parameter within the piece.
#pragma once

#include <cstddef>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

namespace engine {

struct PathSegment {
    glm::vec3 end{0.0f};
    glm::vec3 control1{0.0f}; // leaves the segment's start towards this point
    glm::vec3 control2{0.0f}; // arrives at the end from the direction of this point
};

class BezierPath {
public:
    static constexpr int subdivisions = 5; // straight pieces per segment for measuring length

    // Keeps the segments; storage is reused, so a pooled path allocates only when it grows.
    void SetSegments(std::span<const PathSegment> segments);
    // Measures the path from `start`.
    void Start(glm::vec3 start);
    void Clear();

    std::size_t SegmentCount() const { return segments_.size(); }
    float Length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
    // The point at a distance along the path, clamped to the path.
    glm::vec3 PointAtDistance(float distance) const;
    // The point at a fraction of the length (0 the start, 1 the last end point), clamped.
    glm::vec3 PointAt(float fraction) const { return PointAtDistance(fraction * Length()); }

    // The point at parameter u (0..1) of one segment.
    glm::vec3 SegmentPoint(std::size_t segment, float u) const;

private:
    glm::vec3 SegmentStart(std::size_t segment) const {
        return segment == 0 ? start_ : segments_[segment - 1].end;
    }

    glm::vec3 start_{0.0f};
    std::vector<PathSegment> segments_;
    std::vector<float> cumulative_; // distance at each piece boundary, starting with 0
};

} // namespace engine
