// The camera service in a headless scene: the corner markers placed around each new board and
// framed by the rig, and the camera shake with its noise gains.
#include "game/scene/CameraController.h"

#include "engine/media/Camera.h"
#include "engine/media/CameraRig.h"
#include "engine/records/RecordReader.h"
#include "engine/scene/Bounds.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Channels.h"
#include "game/core/Subscriptions.h"
#include "game/levels/LevelData.h"
#include "game/scene/CameraTargetPoints.h"
#include "tests/support/GameSceneTest.h"

#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using KV::LevelManagement::LevelLoaderEvents;

void ExpectVector(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
}

std::unique_ptr<LevelData> MakeLevel(std::string_view json) {
    auto level = std::make_unique<LevelData>("Level_Camera");
    auto reader = engine::RecordReader::FromText("Level_Camera.json", json);
    level->Read(reader);
    EXPECT_TRUE(reader.Finish()) << ::testing::PrintToString(reader.Errors());
    return level;
}

// The game camera with its rig looking down at the board, the markers, and the controller, set
// up inactive and then woken as the game scene does.
class CameraControllerTest : public GameSceneTest {
protected:
    CameraControllerTest() {
        cameraObject.AddComponent<engine::Camera>();
        rig.SetEulerAngles({50.0f, 0.0f, 0.0f});
        rig.SetFramingEveryFrame(false);
        cameraObject.SetActive(true);

        engine::SceneObject& controllerObject = Scene().CreateObject("CameraController", nullptr, false);
        controller = &controllerObject.AddComponent<CameraController>();
        controller->camera = cameraObject.GetHandle(cameraObject.GetComponent<engine::Camera>());
        controller->cameraTargetPoints = pointsObject.GetHandle(&points);
        controllerObject.SetActive(true);
        Step();
    }

    engine::Camera& SceneCamera() { return *cameraObject.GetComponent<engine::Camera>(); }

    engine::SceneObject& cameraObject = Scene().CreateObject("GameCamera", nullptr, false);
    engine::CameraRig& rig = cameraObject.AddComponent<engine::CameraRig>();
    engine::SceneObject& pointsObject = Scene().CreateObject("CameraTargetPoints");
    CameraTargetPoints& points = pointsObject.AddComponent<CameraTargetPoints>();
    CameraController* controller = nullptr;
};

TEST_F(CameraControllerTest, MarkersFrameTheBoardAndTheBarOfEachLevel) {
    struct Case {
        const char* level;
        // top-left, top-right, bottom-left, bottom-right
        std::array<glm::vec3, 4> points;
    };
    const std::string board = R"("width": 4, "height": 10, "widthSpacing": 1.2, "heightSpacing": 1.5)";
    const Case cases[] = {
        {R"("inventoryVerticalOffset": -2)",
         {{{-0.6f, 0, 14.25f}, {4.2f, 0, 14.25f}, {-0.6f, 0, -0.75f - 2.0f}, {4.2f, 0, -0.75f - 2.0f}}}},
        {R"("inventoryVerticalOffset": 1.7, "invertLevel": true)",
         {{{-0.6f, 0, -14.25f}, {4.2f, 0, -14.25f}, {-0.6f, 0, 0.75f + 1.7f}, {4.2f, 0, 0.75f + 1.7f}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const auto level = MakeLevel("{" + board + ", " + c.level + "}");

        const engine::Bounds box = CameraController::BoardBox(*level);
        ExpectVector(box.min(), {-0.6f, 0.0f, -0.75f});
        ExpectVector(box.max(), {4.2f, 0.0f, 14.25f});

        // Placed before the announcement: a listener already finds the markers in place.
        int placed = 0;
        std::array<glm::vec3, 4> seen{};
        Subscriptions listening;
        listening.Add(CameraController::CameraPlaced, this, [&] {
            ++placed;
            seen = points.Points();
        });
        LevelLoaderEvents::OnLoadLevelData.Raise(level.get());
        listening.RemoveAll();

        EXPECT_EQ(placed, 1);
        for (std::size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            ExpectVector(points.Points()[i], c.points[i]);
            ExpectVector(seen[i], c.points[i]);
        }
        // The rig framed the markers at once: every corner is in front of the camera and inside
        // its picture.
        for (const glm::vec3& point : points.Points()) {
            const glm::vec3 screen = SceneCamera().WorldToScreenPoint(point);
            EXPECT_GT(screen.z, 0.0f);
            EXPECT_GE(screen.x, 0.0f);
            EXPECT_LE(screen.x, static_cast<float>(SceneCamera().PixelWidth()));
            EXPECT_GE(screen.y, 0.0f);
            EXPECT_LE(screen.y, static_cast<float>(SceneCamera().PixelHeight()));
        }
    }
}

TEST_F(CameraControllerTest, FirstShakeToRunOutStopsTheNoiseAndPutsTheRigBack) {
    const glm::vec3 saved{1.0f, 6.0f, -4.0f};
    rig.SetPosition(saved);
    const glm::quat savedRotation = rig.Rotation();

    CameraController::CameraShake.Raise(2.0f, 1.0f, 0.1f);
    EXPECT_FLOAT_EQ(rig.AmplitudeGain(), 2.0f);
    EXPECT_FLOAT_EQ(rig.FrequencyGain(), 1.0f);
    Step(3); // 0.05 s later a second shake replaces the gains at once
    CameraController::CameraShake.Raise(3.0f, 2.0f, 0.1f);
    EXPECT_FLOAT_EQ(rig.AmplitudeGain(), 3.0f);
    EXPECT_FLOAT_EQ(rig.FrequencyGain(), 2.0f);

    Step();
    // The camera really shakes: it is off the rig's placement.
    const glm::vec3 shaken = cameraObject.GetTransform().Position();
    EXPECT_NE(shaken, saved);
    // Something else moves the rig during the shake; the end of the shake undoes it.
    rig.SetPosition({5.0f, 5.0f, 5.0f});

    Step(); // 0.0833 s after the first shake
    EXPECT_FLOAT_EQ(rig.AmplitudeGain(), 3.0f);
    Step(); // 0.1 s after the first shake
    EXPECT_EQ(rig.AmplitudeGain(), 0.0f);
    EXPECT_EQ(rig.FrequencyGain(), 0.0f);
    EXPECT_EQ(rig.Position(), saved);
    EXPECT_EQ(cameraObject.GetTransform().Position(), saved);
    EXPECT_LT(1.0f - std::abs(glm::dot(cameraObject.GetTransform().Rotation(), savedRotation)), 1e-6f);

    // The second shake runs out later and changes nothing more.
    Step(6);
    EXPECT_EQ(rig.AmplitudeGain(), 0.0f);
    EXPECT_EQ(cameraObject.GetTransform().Position(), saved);
}

} // namespace
