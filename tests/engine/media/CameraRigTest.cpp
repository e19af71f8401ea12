// The virtual-camera rig: framing a set of targets and shaking with seeded noise.
#include "engine/media/CameraRig.h"

#include "engine/media/Camera.h"
#include "engine/scene/Log.h"
#include "engine/scene/Rotation.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <limits>
#include <utility>
#include <vector>

namespace {

using engine::Camera;
using engine::CameraRig;
using engine::SceneObject;

// Checks where a CameraRig puts its camera, both when it frames targets and when it adds noise.
// The framing tests project the targets back through the camera and measure where they land on
// screen, so they hold for whatever way the rig finds its position. The noise tests record
// placements frame by frame and compare whole runs. Rig objects are created inactive and woken
// once camera and settings are in place, and Scene::Step with this fixed time step then drives the
// updates.
constexpr float frame = 1.0f / 60.0f;

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// Holds copies, so a placement recorded in one frame is not changed by later steps.
struct Placement {
    glm::vec3 position;
    glm::quat rotation;
};

Placement PlacementOf(const SceneObject& object) {
    return {object.GetTransform().Position(), object.GetTransform().Rotation()};
}

// A camera with a rig on the same object, set up before it wakes.
struct RigScene {
    // The order of these members matters: the object is made from the scene, and the camera and
    // rig from the object.
    engine::Scene scene;
    SceneObject& object = scene.CreateObject("rig", nullptr, false);
    Camera& camera = object.AddComponent<Camera>();
    CameraRig& rig = object.AddComponent<CameraRig>();
};

TEST(CameraRigTest, FramingKeepsEveryTargetInsideTheMargin) {
    // The corners of a board and the bar below it, as a level places them.
    const std::vector<glm::vec3> board = {
        {-0.6f, 0, 14.25f}, {4.2f, 0, 14.25f}, {-0.6f, 0, -2.75f}, {4.2f, 0, -2.75f}};
    // These points differ in depth as well as height, so under perspective the nearest one can set
    // the distance even though it is not at an end.
    const std::vector<glm::vec3> tall = {{0, -5, 0}, {0, 5, 0}, {1, 0, 2}};
    const std::vector<glm::vec3> scattered = {{-3, 1, 4}, {6, -2, 9}, {0, 4, -3}, {2, 0, 20}, {-1, -1, 0}};
    struct Case {
        const std::vector<glm::vec3>* targets;
        glm::vec3 euler;
        int width, height;
        bool orthographic;
    };
    // Portrait, landscape and square views make different sides of the margin the limiting one,
    // and some angles add yaw and roll.
    const Case cases[] = {
        {&board, {55, 0, 0}, 1080, 1920, false},        {&board, {55, 0, 0}, 1920, 1080, false},
        {&board, {30, 20, 0}, 1000, 1000, false},       {&tall, {10, 0, 0}, 1080, 1920, false},
        {&tall, {0, 0, 0}, 1920, 1080, false},          {&scattered, {40, -30, 10}, 1080, 1920, false},
        {&scattered, {40, -30, 10}, 1920, 1080, false}, {&board, {55, 0, 0}, 1080, 1920, true},
        {&scattered, {20, 70, 0}, 1920, 1080, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.targets->size() << " targets, angles " << c.euler.x << ","
                                        << c.euler.y << "," << c.euler.z << ", " << c.width << " x "
                                        << c.height << (c.orthographic ? ", orthographic" : ", perspective"));
        RigScene s;
        // Moving an orthographic camera along its view does not change the size of anything on
        // screen, so for those cases the fit has to come from the view size and not from distance.
        ASSERT_TRUE(c.orthographic ? s.camera.SetOrthographic(5, 0.3f, 500)
                                   : s.camera.SetPerspective(40, 0.3f, 500));
        s.camera.SetViewport(c.width, c.height);
        s.rig.SetEulerAngles(c.euler);
        // The margin is a share of the screen on each side, so targets may lie between 0.1 and 0.9
        // of the width and height.
        ASSERT_TRUE(s.rig.SetMargin(0.1f));
        std::vector<SceneObject*> markers;
        for (const glm::vec3& point : *c.targets) {
            markers.push_back(&s.scene.CreateObject("marker"));
            markers.back()->GetTransform().SetPosition(point);
            s.rig.AddTarget(*markers.back());
        }
        s.object.SetActive(true);

        // Framed each frame: moving the markers moves the camera after them.
        for (const float spread : {1.0f, 2.5f}) {
            // The markers move after they were added as targets, so the rig has to read their
            // current positions. With spread 2.5 the corner (4.2, 0, 14.25) goes to (11.5, 2,
            // 38.625).
            for (std::size_t i = 0; i < markers.size(); ++i) {
                markers[i]->GetTransform().SetPosition((*c.targets)[i] * spread + glm::vec3(1, 2, 3));
            }
            s.scene.Step(frame);
            // Framing may move the camera but not turn it: it still looks along the angles that
            // were set.
            ExpectNear(s.object.GetTransform().Forward(), engine::EulerToQuat(c.euler) * glm::vec3(0, 0, 1));

            // Starts at infinity so that the first edge distance measured replaces it.
            float tightest = std::numeric_limits<float>::infinity();
            for (const SceneObject* marker : markers) {
                const glm::vec3 screen = s.camera.WorldToScreenPoint(marker->GetTransform().Position());
                const glm::vec2 share{screen.x / static_cast<float>(c.width),
                                      screen.y / static_cast<float>(c.height)};
                EXPECT_GE(screen.z, s.rig.MinimumDistance() - 1e-3f);
                // Each value is the distance from one side of the margin, positive inside. A
                // target at 0.85 of the width gives 0.75 from the left side and 0.05 from the
                // right, so 0.05 is the one that counts.
                for (const float edge : {share.x - 0.1f, 0.9f - share.x, share.y - 0.1f, 0.9f - share.y}) {
                    EXPECT_GE(edge, -1e-4f) << "a target outside the margin";
                    tightest = std::min(tightest, edge);
                }
            }
            // As close as it can be: some target sits on the margin's edge.
            EXPECT_NEAR(tightest, 0.0f, 1e-3f);
        }
    }
}

TEST(CameraRigTest, FramingOnDemandOnly) {
    engine::LogCapture log;
    RigScene s;
    s.rig.SetFramingEveryFrame(false);
    s.object.SetActive(true);
    // With nothing to frame the call reports failure and logs a warning that names the rig's
    // object.
    EXPECT_FALSE(s.rig.Frame());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Camera rig on rig has no target to frame."));

    s.rig.AddTarget(glm::vec3(0, 0, 10));
    s.rig.AddTarget(glm::vec3(4, 0, 10));
    s.scene.Step(frame);
    EXPECT_EQ(s.rig.Position(), glm::vec3(0.0f)) << "no framing until asked";
    ASSERT_TRUE(s.rig.Frame());
    const glm::vec3 framed = s.rig.Position();
    // The targets at x 0 and 4 share one depth, so their midpoint x 2 falls in the middle of the
    // 1080 pixel wide view, at 540.
    EXPECT_NEAR(s.camera.WorldToScreenPoint({2, 0, 10}).x, 540.0f, 1e-2f);
    // Frame moves the object at once; no Step runs between the call and this check.
    EXPECT_EQ(PlacementOf(s.object).position, framed);

    // A single target cannot be approached closer than the minimum distance.
    s.rig.ClearTargets();
    s.rig.AddTarget(glm::vec3(7, 7, 7));
    s.rig.SetMinimumDistance(3.0f);
    ASSERT_TRUE(s.rig.Frame());
    // A lone point has no extent to fit, so the minimum distance decides. The camera looks along
    // +z and stops 3 short of the target: 7 - 3 = 4.
    ExpectNear(s.rig.Position(), {7, 7, 4});
}

TEST(CameraRigTest, NoNoiseWhileAGainIsZero) {
    RigScene s;
    s.rig.SetPosition({1, 2, 3});
    s.rig.SetEulerAngles({30, 0, 0});
    s.object.SetActive(true);
    const Placement start = PlacementOf(s.object);
    // Either gain at zero is enough to stop the noise. The last pair matters because a zero
    // frequency must give no offset at all, not an offset frozen at some point of the noise.
    for (const auto& [amplitude, frequency] : {std::pair{0.0f, 0.0f}, {0.0f, 1.0f}, {2.0f, 0.0f}}) {
        s.rig.SetAmplitudeGain(amplitude);
        s.rig.SetFrequencyGain(frequency);
        for (int i = 0; i < 30; ++i) {
            s.scene.Step(frame);
            // Compared exactly, so even a tiny drift building up over the frames would fail.
            ASSERT_EQ(PlacementOf(s.object).position, start.position);
            ASSERT_EQ(PlacementOf(s.object).rotation, start.rotation);
        }
    }
}

// The camera's placement over some frames of noise, on its own object apart from the rig.
std::vector<Placement> Shake(std::uint32_t seed, float amplitude, float frequency, int frames) {
    engine::Scene scene;
    SceneObject& rigObject = scene.CreateObject("rig", nullptr, false);
    SceneObject& cameraObject = scene.CreateObject("camera");
    auto& rig = rigObject.AddComponent<CameraRig>();
    // The rig drives a camera on another object, which lets the loop below tell the shaken camera
    // from the unshaken rig.
    rig.SetCamera(cameraObject.AddComponent<Camera>());
    rig.SetPosition({1, 5, -4});
    rig.SetEulerAngles({45, 10, 0});
    rig.SetNoiseProfile({{0.2f, 0.3f, 0.1f}, {1.0f, 2.0f, 0.5f}, 2.0f});
    rig.SetNoiseSeed(seed);
    rigObject.SetActive(true);
    rig.SetAmplitudeGain(amplitude);
    rig.SetFrequencyGain(frequency);

    std::vector<Placement> placements;
    for (int i = 0; i < frames; ++i) {
        scene.Step(frame);
        placements.push_back(PlacementOf(cameraObject));
        // The rig itself, and its object, never see the noise.
        EXPECT_EQ(rig.Position(), glm::vec3(1, 5, -4));
        EXPECT_EQ(PlacementOf(rigObject).position, glm::vec3(1, 5, -4));
    }
    // One more step with both gains at zero adds a resting placement, so the result holds frames +
    // 1 entries.
    rig.SetAmplitudeGain(0.0f);
    rig.SetFrequencyGain(0.0f);
    scene.Step(frame);
    placements.push_back(PlacementOf(cameraObject));
    return placements;
}

TEST(CameraRigTest, NoiseMovesTheCameraSmoothlyWithinItsAmplitudeAndReplaysForASeed) {
    const std::vector<Placement> shaken = Shake(7, 2.0f, 1.0f, 120);
    const glm::vec3 rest{1, 5, -4};
    const glm::quat restRotation = engine::EulerToQuat({45, 10, 0});
    float farthest = 0.0f;
    float largestStep = 0.0f;
    // The bound leaves out the last entry, which was taken with the gains at zero. Its return to
    // rest may be a jump and must not count as a step of the noise.
    for (std::size_t i = 0; i + 1 < shaken.size(); ++i) {
        // Along the rig's own axes the offset stays within amplitude x gain.
        const glm::vec3 offset = glm::inverse(restRotation) * (shaken[i].position - rest);
        // The limit is the profile's amplitude times the gain: 0.2 * 2 = 0.4 here, and likewise
        // 0.6 and 0.2 for the other axes.
        EXPECT_LE(std::abs(offset.x), 0.4f + 1e-4f);
        EXPECT_LE(std::abs(offset.y), 0.6f + 1e-4f);
        EXPECT_LE(std::abs(offset.z), 0.2f + 1e-4f);
        farthest = std::max(farthest, glm::length(offset));
        if (i > 0) {
            largestStep = std::max(largestStep, glm::length(shaken[i].position - shaken[i - 1].position));
        }
    }
    EXPECT_GT(farthest, 0.1f) << "the camera barely moved";
    EXPECT_LT(largestStep, 0.1f) << "the noise jumps instead of drifting";
    // Gains back to zero: the camera is exactly where the rig is.
    EXPECT_EQ(shaken.back().position, rest);

    const std::vector<Placement> again = Shake(7, 2.0f, 1.0f, 120);
    const std::vector<Placement> other = Shake(8, 2.0f, 1.0f, 120);
    bool differs = false;
    for (std::size_t i = 0; i < shaken.size(); ++i) {
        // Exact equality is meant: the same seed, gains and steps must replay the identical shake.
        EXPECT_EQ(again[i].position, shaken[i].position);
        EXPECT_EQ(again[i].rotation, shaken[i].rotation);
        // One differing position is enough, since the resting entries at the end agree for any
        // seed.
        differs = differs || other[i].position != shaken[i].position;
    }
    EXPECT_TRUE(differs) << "another seed gives another shake";

    // A higher frequency gain runs through the same noise faster.
    const std::vector<Placement> fast = Shake(7, 2.0f, 2.0f, 60);
    // Thirty frames at gain 2 cover as much noise as sixty at gain 1, so index 29 matches index
    // 59. A tolerance is used because the two runs add up their time in different steps.
    ExpectNear(fast[29].position, shaken[59].position);
}

} // namespace
