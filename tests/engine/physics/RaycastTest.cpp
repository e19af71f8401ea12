// Ray casts: the nearest volume that takes part is hit, with the volume placed by its object.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using engine::BoxCollider;
using engine::PhysicsWorld;
using engine::RaycastHit;
using engine::SceneObject;
using engine::SphereCollider;

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class RaycastTest : public ::testing::Test {
protected:
    SceneObject& Place(const std::string& name, glm::vec3 position) {
        SceneObject& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(position);
        return object;
    }
    // The name of the object hit, or nothing.
    std::optional<std::string> Cast(glm::vec3 origin, glm::vec3 direction,
                                    float maxDistance = PhysicsWorld::unlimited) {
        if (!physics.Raycast(origin, direction, maxDistance, hit)) {
            return std::nullopt;
        }
        return hit.collider->Object().Name();
    }

    engine::LogCapture log;
    engine::Scene scene;
    PhysicsWorld& physics = scene.AddSystem<PhysicsWorld>();
    RaycastHit hit;
};

TEST_F(RaycastTest, HitsTheNearestVolumeThatTakesPart) {
    auto& front = Place("front", {0, 0, 5}).AddComponent<SphereCollider>(physics);
    SceneObject& middle = Place("middle", {0, 0, 10});
    middle.AddComponent<SphereCollider>(physics);
    Place("back", {0, 0, 15}).AddComponent<BoxCollider>(physics);
    // Made last but nearest of all, off the ray's line.
    Place("aside", {3, 0, 1}).AddComponent<SphereCollider>(physics);

    front.SetTrigger(true); // trigger volumes are hit like any other
    EXPECT_EQ(Cast({0, 0, 0}, {0, 0, 2}), "front");
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    ExpectNear(hit.point, {0, 0, 4.5f});
    ExpectNear(hit.normal, {0, 0, -1});

    front.SetEnabled(false);
    EXPECT_EQ(Cast({0, 0, 0}, {0, 0, 1}), "middle");
    middle.SetActive(false);
    EXPECT_EQ(Cast({0, 0, 0}, {0, 0, 1}), "back");
    EXPECT_FLOAT_EQ(hit.distance, 14.5f);
    EXPECT_EQ(Cast({0, 0, 0}, {0, 0, 1}, 14.0f), std::nullopt);
    ExpectNear(hit.point, {0, 0, 14.5f}); // a miss leaves the last hit alone

    // Cast from the far side, the nearest is the other way round.
    front.SetEnabled(true);
    middle.SetActive(true);
    EXPECT_EQ(Cast({0, 0, 30}, {0, 0, -1}), "back");
    EXPECT_EQ(Cast({0, 0, 30}, {0, 0, 1}), std::nullopt);
}

TEST_F(RaycastTest, BoxesAreHitWhereTheirTurnedFacesAre) {
    // A unit box turned 45 degrees about the vertical axis shows a corner to a ray along depth.
    SceneObject& box = Place("box", {0, 0, 10});
    box.AddComponent<BoxCollider>(physics);
    box.GetTransform().SetEulerAngles({0, 45, 0});
    const float halfDiagonal = 0.5f * std::sqrt(2.0f);

    struct Case {
        float x, y;
        std::optional<float> distance;
    };
    const Case cases[] = {
        {0.2f, 0.0f, 10.0f - (halfDiagonal - 0.2f)}, // an unturned box would be met at 9.5
        {0.6f, 0.0f, 10.0f - (halfDiagonal - 0.6f)}, // an unturned box would be missed
        {0.75f, 0.0f, std::nullopt},                 // beyond the side corner
        {0.2f, 0.6f, std::nullopt},                  // above the box
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ray at x " << c.x << ", y " << c.y);
        const auto name = Cast({c.x, c.y, 0}, {0, 0, 1});
        ASSERT_EQ(name.has_value(), c.distance.has_value());
        if (c.distance) {
            EXPECT_NEAR(hit.distance, *c.distance, 1e-4f);
            ExpectNear(hit.normal, {halfDiagonal, 0, -halfDiagonal});
        }
    }
}

TEST_F(RaycastTest, VolumesFollowTheirObjectsPlacementAndScale) {
    SceneObject& parent = Place("parent", {0, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0}); // local depth points along world x
    parent.GetTransform().SetLocalScale(glm::vec3(2.0f));
    SceneObject& child = scene.CreateObject("child", &parent.GetTransform());
    child.AddComponent<SphereCollider>(physics, glm::vec3(0, 0, 1), 0.5f);

    // Centre (0, 0, 1) turned onto x and doubled: (2, 0, 0); radius 1.
    EXPECT_EQ(Cast({2, 0, -5}, {0, 0, 1}), "child");
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    EXPECT_EQ(Cast({0, 0, -5}, {0, 0, 1}), std::nullopt);

    SceneObject& wide = Place("wide", {0, 0, 20});
    wide.GetTransform().SetLocalScale({4, 1, 1});
    wide.AddComponent<BoxCollider>(physics);
    EXPECT_EQ(Cast({-1.9f, 0, 0}, {0, 0, 1}), "wide");
    EXPECT_EQ(Cast({-2.1f, 0, 0}, {0, 0, 1}), std::nullopt);
}

TEST_F(RaycastTest, ARayThatStartsInsideAVolumeMeetsItAtOnce) {
    Place("big", {0, 0, 10}).AddComponent<SphereCollider>(physics, glm::vec3(0.0f), 2.0f);
    Place("inner", {0, 0, 11}).AddComponent<SphereCollider>(physics, glm::vec3(0.0f), 0.25f);
    Place("room", {0, 0, 30}).AddComponent<BoxCollider>(physics, glm::vec3(0.0f), glm::vec3(4.0f));

    EXPECT_EQ(Cast({0, 0, 10}, {0, 0, 1}), "big");
    EXPECT_FLOAT_EQ(hit.distance, 0.0f);
    ExpectNear(hit.point, {0, 0, 10});
    EXPECT_EQ(Cast({0, 1, 31}, {1, 0, 0}), "room");
    EXPECT_FLOAT_EQ(hit.distance, 0.0f);
    // A volume wholly behind the origin is not met.
    EXPECT_EQ(Cast({0, 0, 13}, {0, 0, 1}), "room");
    EXPECT_FLOAT_EQ(hit.distance, 15.0f);
}

TEST_F(RaycastTest, AZeroDirectionHitsNothingAndWarns) {
    Place("ball", {0, 0, 0}).AddComponent<SphereCollider>(physics);
    EXPECT_EQ(Cast({0, 0, 0}, {0, 0, 0}), std::nullopt);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Ray cast with no usable direction (0, 0, 0)."));
}

TEST_F(RaycastTest, DestroyedVolumesLeaveTheWorld) {
    SceneObject& ball = Place("ball", {0, 0, 5});
    ball.AddComponent<SphereCollider>(physics);
    Place("wall", {0, 0, 9}).AddComponent<BoxCollider>(physics);
    scene.Destroy(ball);
    EXPECT_EQ(Cast({0, 0, 0}, {0, 0, 1}), "wall") << "a volume being destroyed is not hit";
    scene.Step(1.0f / 60.0f);
    EXPECT_EQ(physics.Colliders().size(), 1u);
    EXPECT_EQ(Cast({0, 0, 0}, {0, 0, 1}), "wall");
}

} // namespace
