// Cameras: where world points show on screen and back, in the world's left-handed axes.
#include "engine/media/Camera.h"

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <functional>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using engine::Camera;
using engine::SceneObject;

// Checks how a Camera converts between world points and screen pixels, what its projection matrix
// does with depth, which settings it refuses and which cameras take the window's size. The
// round-trip test shows that the conversions agree with each other, while the table of worked
// points fixes their absolute results, so a mistake made alike in both directions still fails. The
// tests of conversions and projection build their cameras through MakeCamera, each in a fresh
// scene.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The second member is the vertical field of view in degrees for a perspective lens and half the
// visible height in world units for an orthographic one.
struct Lens {
    bool orthographic;
    float fieldOfViewOrSize;
    glm::vec3 position;
    glm::vec3 euler;
    int width, height;
};

Camera& MakeCamera(engine::Scene& scene, const Lens& lens) {
    SceneObject& object = scene.CreateObject("camera");
    object.GetTransform().SetPosition(lens.position);
    object.GetTransform().SetEulerAngles(lens.euler);
    auto& camera = object.AddComponent<Camera>();
    // EXPECT is used because a fatal ASSERT returns without a value, which a function returning a
    // reference cannot do.
    EXPECT_TRUE(lens.orthographic ? camera.SetOrthographic(lens.fieldOfViewOrSize, 0.3f, 100.0f)
                                  : camera.SetPerspective(lens.fieldOfViewOrSize, 0.3f, 100.0f));
    EXPECT_TRUE(camera.SetViewport(lens.width, lens.height));
    return camera;
}

TEST(CameraTest, APointShownOnScreenLiesOnTheRayBackThroughThatPixel) {
    const Lens lenses[] = {
        {false, 60, {2, 10, -8}, {50, 0, 0}, 1080, 1920},   // looking down at a board, portrait
        {false, 35, {-3, 4, 20}, {15, 160, 5}, 1920, 1080}, // turned round, rolled, landscape
        {true, 6, {2, 10, -8}, {50, 0, 0}, 1080, 1920},
        {true, 3, {5, -2, 3}, {-20, 250, 30}, 800, 800},
    };
    const glm::vec3 points[] = {{0, 0, 0}, {4, 0, 14}, {1.5f, 0.3f, 6}, {-1, 2, 3}, {3, -1, 9}};
    for (const Lens& lens : lenses) {
        SCOPED_TRACE(testing::Message()
                     << (lens.orthographic ? "orthographic " : "perspective ") << lens.fieldOfViewOrSize
                     << " at " << lens.position.x << "," << lens.position.y << "," << lens.position.z);
        engine::Scene scene;
        const Camera& camera = MakeCamera(scene, lens);
        int inFront = 0;
        for (const glm::vec3& point : points) {
            // The z of a screen point is the depth along the view direction in world units, which
            // is what lets ScreenToWorldPoint undo the projection.
            const glm::vec3 screen = camera.WorldToScreenPoint(point);
            if (screen.z <= camera.NearClip()) {
                continue; // behind the camera: not on any ray through a pixel
            }
            // Counted so that the check after the loop fails if a lens skips so many points that
            // little was tested.
            ++inFront;
            ExpectNear(camera.ScreenToWorldPoint(screen), point);
            const engine::Ray ray = camera.ScreenPointToRay(glm::vec2(screen));
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
            // The ray starts on the near plane, not at the camera's position.
            EXPECT_NEAR(camera.WorldToScreenPoint(ray.origin).z, camera.NearClip(), 1e-4f);
            // With a unit direction this dot product is the distance along the ray to the spot
            // nearest the point. Stepping that far lands on the point only if the point really
            // lies on the ray.
            const float along = glm::dot(point - ray.origin, ray.direction);
            EXPECT_GT(along, 0.0f);
            ExpectNear(ray.At(along), point);
        }
        EXPECT_GE(inFront, 3);
    }
}

TEST(CameraTest, PointsShowWhereTheLeftHandedAxesPutThem) {
    struct Case {
        const char* name;
        Lens lens;
        glm::vec3 world;
        // Pixels count from the bottom-left corner with y going up; z is the depth.
        glm::vec3 screen;
    };
    // 200 x 100 pixels: half a height of 10 at depth 10 with a 90 degree view, half a width of 20.
    const Case cases[] = {
        {"straight ahead", {false, 90, {}, {}, 200, 100}, {0, 0, 10}, {100, 50, 10}},
        {"right is +x", {false, 90, {}, {}, 200, 100}, {5, 0, 10}, {125, 50, 10}},
        {"top edge", {false, 90, {}, {}, 200, 100}, {0, 10, 10}, {100, 100, 10}},
        {"bottom-left corner", {false, 90, {}, {}, 200, 100}, {-20, -10, 10}, {0, 0, 10}},
        {"turned to +x, -z is on the right",
         {false, 90, {}, {0, 90, 0}, 200, 100},
         {10, 0, -5},
         {125, 50, 10}},
        {"looking down, +z is up the screen",
         {false, 90, {0, 10, 0}, {90, 0, 0}, 200, 100},
         {0, 0, 5},
         {100, 75, 10}},
        {"orthographic, depth plays no part",
         {true, 5, {1, 0, -2}, {}, 200, 100},
         {6, 2.5f, 40},
         {150, 75, 42}},
    };
    // At depth 10 the 90 degree view shows 5 pixels per unit, so x 5 lands at 100 + 5 * 5 = 125.
    // The orthographic view of size 5 shows 10 pixels per unit at every depth: the point is 5
    // right and 2.5 above the camera, giving 100 + 50 = 150 and 50 + 25 = 75.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene scene;
        const Camera& camera = MakeCamera(scene, c.lens);
        ExpectNear(camera.WorldToScreenPoint(c.world), c.screen);
    }
}

TEST(CameraTest, TheProjectionMapsTheClipPlanesToOpenGLDepth) {
    for (const bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        engine::Scene scene;
        const Camera& camera =
            MakeCamera(scene, {orthographic, orthographic ? 5.0f : 60.0f, {}, {}, 640, 480});
        const glm::mat4 projection = camera.ProjectionMatrix();
        const auto depth = [&](float z) {
            // The camera has no offset or rotation, so z is directly the distance in front of it.
            // The matrix therefore takes positive z as forward.
            const glm::vec4 clip = projection * glm::vec4(0.5f, -0.25f, z, 1.0f);
            // The divide below gives a usable depth only for a positive w, which also marks the
            // point as in front of the camera.
            EXPECT_GT(clip.w, 0.0f);
            return clip.z / clip.w;
        };
        EXPECT_NEAR(depth(camera.NearClip()), -1.0f, 1e-4f);
        EXPECT_NEAR(depth(camera.FarClip()), 1.0f, 1e-4f);
        EXPECT_LT(depth(10.0f), depth(20.0f)); // farther is deeper
    }
}

TEST(CameraTest, UnusableSettingsAreRefusedAndTheOldOnesKept) {
    engine::LogCapture log;
    engine::Scene scene;
    auto& camera = scene.CreateObject("camera").AddComponent<Camera>();
    // The later checks look for these values, so they must be accepted before any refusal is
    // tried.
    ASSERT_TRUE(camera.SetPerspective(50, 0.5f, 200));
    // Covers both ends of the field of view, 0 and 180, which are themselves refused, and a far
    // plane that is nearer than the near plane or equal to it.
    const std::function<bool()> refused[] = {
        [&] { return camera.SetViewport(0, 600); }, // a window shrunk to nothing
        [&] { return camera.SetViewport(800, -1); },
        [&] { return camera.SetPerspective(0, 0.5f, 200); },
        [&] { return camera.SetPerspective(180, 0.5f, 200); },
        [&] { return camera.SetPerspective(50, 0.0f, 200); },
        [&] { return camera.SetPerspective(50, 10.0f, 5.0f); },
        [&] { return camera.SetOrthographic(0, 0.5f, 200); },
        [&] { return camera.SetOrthographic(5, 3.0f, 3.0f); },
    };
    for (const auto& attempt : refused) {
        EXPECT_FALSE(attempt());
    }
    // One warning for each of the eight refused calls, none silent and none reported twice.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 8);
    // No viewport has been accepted yet, so the size kept is the camera's default.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Camera on camera: viewport 0 x 600 ignored, it keeps 1080 x 1920."));
    // The last two attempts asked for an orthographic lens, so a refused call must not switch the
    // projection before its numbers are checked.
    EXPECT_EQ(camera.Projection(), engine::CameraProjection::Perspective);
    EXPECT_EQ(camera.FieldOfView(), 50.0f);
    EXPECT_EQ(camera.NearClip(), 0.5f);
    EXPECT_EQ(camera.PixelWidth(), 1080);
}

} // namespace

namespace {

// The window hands its size to the cameras of the scene it shows, every frame: those of active
// objects take it, others keep theirs, and so do cameras of another scene; one made or woken
// later takes it at the next frame, and a camera gone is no longer asked.
TEST(CameraTest, TheWindowsSizeGoesToTheActiveCamerasOfItsSceneOnly) {
    engine::Scene scene;
    engine::Scene other;
    auto& shown = scene.CreateObject("Shown").AddComponent<Camera>();
    SceneObject& sleeping = scene.CreateObject("Asleep", nullptr, false);
    auto& asleep = sleeping.AddComponent<Camera>();
    auto& elsewhere = other.CreateObject("Elsewhere").AddComponent<Camera>();
    // The size is applied during this call, with no scene step needed before the cameras report
    // it.
    engine::SetCameraViewports(scene, {540, 960});
    EXPECT_EQ(shown.PixelWidth(), 540);
    EXPECT_EQ(shown.PixelHeight(), 960);
    EXPECT_EQ(asleep.PixelWidth(), 1080) << "an inactive object's camera keeps its viewport";
    EXPECT_EQ(elsewhere.PixelWidth(), 1080) << "another scene's camera keeps its viewport";

    sleeping.SetActive(true);
    auto& later = scene.CreateObject("Later").AddComponent<Camera>();
    SceneObject& gone = scene.CreateObject("Gone");
    gone.AddComponent<Camera>();
    // Destroyed and flushed before the next size is handed out, so the call must cope with a
    // camera that has just left the scene.
    scene.Destroy(gone);
    scene.FlushDestroyed();
    engine::SetCameraViewports(scene, {1920, 1080});
    EXPECT_EQ(shown.PixelWidth(), 1920);
    EXPECT_EQ(asleep.PixelWidth(), 1920) << "woken, it takes the size";
    // The height is the telling value here: the default is 1080 x 1920, so a width of 1920 or a
    // height of 1080 shows that the new size arrived.
    EXPECT_EQ(later.PixelHeight(), 1080) << "made later, it takes the size";
    EXPECT_EQ(elsewhere.PixelWidth(), 1080);
}

} // namespace
