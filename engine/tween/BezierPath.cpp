/*
 * Turns a travelled distance into a point on a chain of cubic curves. SetSegments only stores the
 * curves and empties the length table; Start fixes the first point and rebuilds that table, which
 * PointAtDistance then searches. Start therefore has to follow each SetSegments, and until it does
 * PointAtDistance answers with the stored start point.
 */
#include "engine/tween/BezierPath.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace engine {

void BezierPath::SetSegments(std::span<const PathSegment> segments) {
    segments_.assign(segments.begin(), segments.end());
    cumulative_.clear();
    // One boundary at zero plus one per piece: two segments need 2 * 5 + 1 = 11 entries, so Start
    // fills the table without allocating.
    cumulative_.reserve(segments_.size() * subdivisions + 1);
}

void BezierPath::Clear() {
    segments_.clear();
    cumulative_.clear();
}

glm::vec3 BezierPath::SegmentPoint(std::size_t segment, float u) const {
    const glm::vec3 p0 = SegmentStart(segment);
    const PathSegment& s = segments_[segment];
    const float v = 1.0f - u;
    // The weights sum to 1 for any u; at u = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    return v * v * v * p0 + 3.0f * v * v * u * s.control1 + 3.0f * v * u * u * s.control2 + u * u * u * s.end;
}

void BezierPath::Start(glm::vec3 start) {
    start_ = start;
    cumulative_.clear();
    cumulative_.push_back(0.0f);
    for (std::size_t segment = 0; segment < segments_.size(); ++segment) {
        glm::vec3 previous = SegmentStart(segment);
        for (int piece = 1; piece <= subdivisions; ++piece) {
            // The last piece takes the stored end, not a computed one, so it meets exactly the
            // point where the next segment starts.
            const glm::vec3 point =
                piece == subdivisions
                    ? segments_[segment].end
                    : SegmentPoint(segment, static_cast<float>(piece) / static_cast<float>(subdivisions));
            cumulative_.push_back(cumulative_.back() + glm::distance(previous, point));
            previous = point;
        }
    }
}

glm::vec3 BezierPath::PointAtDistance(float distance) const {
    if (segments_.empty() || cumulative_.empty()) {
        return start_;
    }
    // Negated so that not-a-number also lands on the start.
    if (!(distance > 0.0f)) {
        return start_;
    }
    if (distance >= cumulative_.back()) {
        return segments_.back().end;
    }
    // The piece whose end is the first boundary beyond the distance.
    const auto after = std::upper_bound(cumulative_.begin(), cumulative_.end(), distance);
    // The checks above keep the found boundary past the first entry and before the end, so piece +
    // 1 is a valid index. With boundaries 0, 2, 5 and distance 3, piece is 1 and within is 1/3.
    const auto piece = static_cast<std::size_t>(after - cumulative_.begin()) - 1;
    const float pieceStart = cumulative_[piece];
    const float pieceLength = cumulative_[piece + 1] - pieceStart;
    const float within = pieceLength > 0.0f ? (distance - pieceStart) / pieceLength : 0.0f;
    // Piece 7 with within 0.5 falls in segment 1 at u = (2 + 0.5) / 5 = 0.5.
    const std::size_t segment = piece / subdivisions;
    const float u = (static_cast<float>(piece % subdivisions) + within) / static_cast<float>(subdivisions);
    return SegmentPoint(segment, u);
}

} // namespace engine
