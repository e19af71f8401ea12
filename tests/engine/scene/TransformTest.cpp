// Placement of scene objects: parenting, world and local space, Euler angles.
#include "engine/scene/Rotation.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

namespace {

using engine::Scene;
using engine::SceneObject;

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(TransformTest, ChildPlacementFollowsTheParent) {
    Scene scene;
    SceneObject& board = scene.CreateObject("board");
    SceneObject& cell = scene.CreateObject("cell", &board.GetTransform());
    board.GetTransform().SetPosition({0, 0, 10});
    board.GetTransform().SetLocalEulerAngles({0, 90, 0});
    board.GetTransform().SetLocalScale(glm::vec3(2.0f));
    cell.GetTransform().SetLocalPosition({0, 0, 1});
    // Turning 90 degrees about y takes depth to x; the scale doubles the distance.
    ExpectNear(cell.GetTransform().Position(), {2, 0, 10});
    ExpectNear(cell.GetTransform().LossyScale(), glm::vec3(2.0f));

    cell.GetTransform().SetPosition({0, 0, 10});
    ExpectNear(cell.GetTransform().LocalPosition(), {0, 0, 0});
}

TEST(TransformTest, ReparentingKeepsWorldPlacementUnlessAsked) {
    Scene scene;
    SceneObject& slot = scene.CreateObject("slot");
    slot.GetTransform().SetPosition({5, 1, 0});
    SceneObject& card = scene.CreateObject("card");
    card.GetTransform().SetPosition({1, 0, 8});

    card.GetTransform().SetParent(&slot.GetTransform());
    ExpectNear(card.GetTransform().Position(), {1, 0, 8});
    ExpectNear(card.GetTransform().LocalPosition(), {-4, -1, 8});

    card.GetTransform().SetParent(nullptr, false);
    ExpectNear(card.GetTransform().Position(), {-4, -1, 8});
}

TEST(TransformTest, WorldPlacementFollowsAncestorsMovedAfterAReading) {
    Scene scene;
    SceneObject& board = scene.CreateObject("board");
    SceneObject& lane = scene.CreateObject("lane", &board.GetTransform());
    SceneObject& card = scene.CreateObject("card", &lane.GetTransform());
    lane.GetTransform().SetLocalPosition({1, 0, 0});
    card.GetTransform().SetLocalPosition({0, 0, 2});
    ExpectNear(card.GetTransform().Position(), {1, 0, 2});

    // The lane moves and is read on its own, leaving the card unread; then the board moves.
    lane.GetTransform().SetLocalPosition({3, 0, 0});
    ExpectNear(lane.GetTransform().Position(), {3, 0, 0});
    board.GetTransform().SetPosition({0, 5, 0});
    ExpectNear(card.GetTransform().Position(), {3, 5, 2});
    ExpectNear(card.GetTransform().InverseTransformPoint({3, 5, 2}), {0, 0, 0});

    // Turning and scaling the board reaches the card's rotation, scale and matrix too.
    board.GetTransform().SetLocalEulerAngles({0, 90, 0});
    board.GetTransform().SetLocalScale(glm::vec3(2.0f));
    ExpectNear(card.GetTransform().Position(), {4, 5, -6});
    ExpectNear(card.GetTransform().Forward(), {1, 0, 0});
    ExpectNear(card.GetTransform().LossyScale(), glm::vec3(2.0f));
    ExpectNear(card.GetTransform().TransformPoint({0, 0, 1}), {6, 5, -6});
    ExpectNear(card.GetTransform().InverseTransformPoint({6, 5, -6}), {0, 0, 1});
}

TEST(TransformTest, ReparentedObjectAndItsChildrenTakeTheNewParentsPlacement) {
    Scene scene;
    SceneObject& board = scene.CreateObject("board");
    board.GetTransform().SetPosition({0, 0, 10});
    SceneObject& bar = scene.CreateObject("bar");
    bar.GetTransform().SetPosition({0, -4, 0});
    SceneObject& card = scene.CreateObject("card", &board.GetTransform());
    SceneObject& glow = scene.CreateObject("glow", &card.GetTransform());
    card.GetTransform().SetLocalPosition({2, 0, 0});
    glow.GetTransform().SetLocalPosition({0, 1, 0});
    ExpectNear(glow.GetTransform().Position(), {2, 1, 10});

    // Keeping only the local placement: the card and what hangs under it land under the bar.
    card.GetTransform().SetParent(&bar.GetTransform(), false);
    ExpectNear(card.GetTransform().Position(), {2, -4, 0});
    ExpectNear(glow.GetTransform().Position(), {2, -3, 0});

    // Then the new parent moves, and the old one no longer drags the card.
    bar.GetTransform().SetPosition({0, -6, 0});
    board.GetTransform().SetPosition({9, 9, 9});
    ExpectNear(glow.GetTransform().Position(), {2, -5, 0});

    // Back to the root keeping the world placement, then the bar moves away without it.
    card.GetTransform().SetParent(nullptr);
    bar.GetTransform().SetPosition({0, 0, 0});
    ExpectNear(card.GetTransform().Position(), {2, -6, 0});
    ExpectNear(glow.GetTransform().Position(), {2, -5, 0});
}

TEST(TransformTest, AnObjectCannotBecomeItsOwnDescendant) {
    Scene scene;
    SceneObject& a = scene.CreateObject("a");
    SceneObject& b = scene.CreateObject("b", &a.GetTransform());
    a.GetTransform().SetParent(&b.GetTransform());
    EXPECT_EQ(a.GetTransform().Parent(), nullptr);
    EXPECT_EQ(b.GetTransform().Parent(), &a.GetTransform());
}

TEST(RotationTest, EulerAnglesApplyZThenXThenY) {
    // (1, 0, 0): z turns it up to (0, 1, 0); x then turns that to depth (0, 0, 1). Applied in
    // another order the result would differ.
    ExpectNear(engine::EulerToQuat({90, 0, 90}) * glm::vec3(1, 0, 0), {0, 0, 1});
    ExpectNear(engine::EulerToQuat({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
    ExpectNear(engine::EulerToQuat({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
}

TEST(RotationTest, AnglesReadBackNormalised) {
    struct Case {
        glm::vec3 written;
        glm::vec3 read;
    };
    const Case cases[] = {
        {{0, 180, 0}, {0, 180, 0}},        {{0, -90, 0}, {0, 270, 0}}, {{10, 20, 30}, {10, 20, 30}},
        {{-30, 400, -10}, {330, 40, 350}}, {{0, 0, 0}, {0, 0, 0}},     {{45, 0, 720}, {45, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.written.x << "," << c.written.y << "," << c.written.z);
        ExpectNear(engine::QuatToEuler(engine::EulerToQuat(c.written)), c.read);
    }
    EXPECT_EQ(engine::NormaliseAngle(-0.0f), 0.0f);
    EXPECT_EQ(engine::NormaliseAngle(360.0f), 0.0f);
}

} // namespace
