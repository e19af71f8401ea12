// Paths through cubic Bezier segments: measured with 5 pieces per segment, walked at constant
// speed, passing their waypoints, in the parent's space or the world's, shaped by an easing or
// an authored curve.
#include "TweenFixture.h"
#include "engine/tween/BezierPath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <vector>

namespace {

using engine::Easing;
using engine::PathSegment;

glm::vec3 Bezier(glm::vec3 p0, const PathSegment& s, float u) {
    const float v = 1.0f - u;
    return v * v * v * p0 + 3.0f * v * v * u * s.control1 + 3.0f * v * u * u * s.control2 + u * u * u * s.end;
}

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_LT(glm::distance(actual, expected), tolerance)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

// A card's arc from (0, 0, 0) to (8, 0, 0): up over a raised top at (4, 2, 0) and down.
const std::array<PathSegment, 2> arc{{
    {.end = {4, 2, 0}, .control1 = {0, 2, 0}, .control2 = {-12, 2, 0}},
    {.end = {8, 0, 0}, .control1 = {20, 2, 0}, .control2 = {8, 0, 0}},
}};

TEST(BezierPathTest, MeasuresFivePiecesPerSegmentAndPassesEveryWaypoint) {
    engine::BezierPath path;
    path.SetSegments(arc);
    path.Start({0, 0, 0});

    // Walk the pieces the way the path is measured: each boundary lies at the summed chord
    // lengths before it, the junction of the two segments and the end included.
    float distance = 0.0f;
    glm::vec3 from{0, 0, 0};
    for (std::size_t segment = 0; segment < arc.size(); ++segment) {
        const glm::vec3 segmentStart = from;
        for (int piece = 1; piece <= 5; ++piece) {
            const glm::vec3 to = Bezier(segmentStart, arc[segment], static_cast<float>(piece) / 5.0f);
            distance += glm::distance(from, to);
            from = to;
            ExpectNear(path.PointAtDistance(distance), to);
        }
        ExpectNear(from, arc[segment].end);
    }
    EXPECT_NEAR(path.Length(), distance, 1e-4f);
    EXPECT_EQ(path.PointAt(0.0f), glm::vec3(0, 0, 0));
    EXPECT_EQ(path.PointAt(1.0f), arc[1].end);
    EXPECT_EQ(path.PointAt(1.5f), arc[1].end) << "clamped to the path";
}

using PathTweenTest = TweenFixture;

TEST_F(PathTweenTest, MovesAtNearConstantSpeedWhereTheCurveParameterDoesNot) {
    // A straight run whose control points crowd towards the end: by its own parameter the
    // first frame would cover about eight times the ground of the last.
    const std::array<PathSegment, 1> uneven{
        {{.end = {10, 0, 0}, .control1 = {8, 0, 0}, .control2 = {9, 0, 0}}}};
    tweens.LocalPath(object, uneven, 1.0f).SetEase(Easing::Linear);

    std::vector<float> steps;
    float previous = X();
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        steps.push_back(X() - previous);
        previous = X();
        if (i == 29) {
            EXPECT_NEAR(X(), 5.0f, 0.2f) << "half the time, half the length";
        }
    }
    const auto [slowest, fastest] = std::minmax_element(steps.begin(), steps.end());
    EXPECT_GT(*slowest, 0.0f);
    EXPECT_LT(*fastest / *slowest, 1.6f) << "the 5-piece measure leaves only a small ripple";
    EXPECT_EQ(X(), 10.0f);
}

TEST_F(PathTweenTest, AMoveOntoItsOwnSpotRisesAndComesBackDown) {
    // The arc to where the card already is: every point collapses onto the start but the
    // first control point, lifted by 2.
    const std::array<PathSegment, 2> onTheSpot{{
        {.end = {0, 0, 0}, .control1 = {0, 2, 0}, .control2 = {0, 0, 0}},
        {.end = {0, 0, 0}, .control1 = {0, 0, 0}, .control2 = {0, 0, 0}},
    }};
    tweens.LocalPath(object, onTheSpot, 0.4f);
    float highest = 0.0f;
    for (int i = 0; i < 24; ++i) {
        Steps(1);
        highest = std::max(highest, transform.LocalPosition().y);
        EXPECT_LT(std::abs(transform.LocalPosition().x) + std::abs(transform.LocalPosition().z), 1e-6f);
    }
    EXPECT_GT(highest, 0.5f);
    EXPECT_EQ(transform.LocalPosition(), glm::vec3(0, 0, 0));
}

TEST_F(PathTweenTest, StartsFromThePositionWhenItStartsInTheParentsSpaceOrTheWorlds) {
    engine::SceneObject& parent = scene.CreateObject("parent");
    parent.GetTransform().SetLocalPosition({100, 0, 0});
    engine::SceneObject& local = scene.CreateObject("local", &parent.GetTransform());
    engine::SceneObject& world = scene.CreateObject("world", &parent.GetTransform());
    local.GetTransform().SetLocalPosition({1, 0, 0});
    world.GetTransform().SetLocalPosition({1, 0, 0});

    const std::array<PathSegment, 1> up{{{.end = {0, 10, 0}, .control1 = {0, 0, 0}, .control2 = {0, 10, 0}}}};
    tweens.LocalPath(local, up, 0.5f).SetDelay(0.5f);
    tweens.Path(world, up, 0.5f).SetDelay(0.5f);
    Steps(10);
    local.GetTransform().SetLocalPosition({0, -10, 0}); // moved before the delay is over
    world.GetTransform().SetLocalPosition({0, -10, 0});
    Steps(35);
    // At half time, out-quad: three quarters of the 20 units up from (0, -10, 0) in the
    // parent's space...
    ExpectNear(local.GetTransform().LocalPosition(), {0, 5, 0}, 0.3f);
    Steps(15);
    ExpectNear(local.GetTransform().LocalPosition(), {0, 10, 0});
    ExpectNear(local.GetTransform().Position(), {100, 10, 0});
    // ...while the world path ends at the world point.
    ExpectNear(world.GetTransform().Position(), {0, 10, 0});
}

// An authored curve: anything with Evaluate(t).
struct SquareCurve {
    float Evaluate(float t) const { return t * t; }
};

TEST_F(PathTweenTest, AnAuthoredCurveShapesTheFractionOfTheLengthCovered) {
    const std::array<PathSegment, 1> straight{
        {{.end = {10, 0, 0}, .control1 = {10.0f / 3.0f, 0, 0}, .control2 = {20.0f / 3.0f, 0, 0}}}};
    tweens.LocalPath(object, straight, 1.0f).SetEaseCurve(SquareCurve{});
    Steps(30);
    EXPECT_NEAR(X(), 2.5f, 1e-3f) << "a quarter of the way at half time";
    Steps(30);
    EXPECT_EQ(X(), 10.0f);
}

} // namespace
