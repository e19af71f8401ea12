// The small behaviours that decorate the scene: the lane stripes, the random animation start,
// the spinning and the drifting camera.
#include "engine/media/Animator.h"
#include "engine/media/Renderer.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Random.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Channels.h"
#include "game/scene/AnimationOffset.h"
#include "game/scene/AutoRotate.h"
#include "game/scene/CameraMovement.h"
#include "game/scene/ColoredLines.h"
#include "tests/support/GameSceneTest.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <vector>

namespace {

using engine::SceneObject;

// Runs small decorating behaviours in a headless scene and checks the transforms, colours and
// animator values they leave behind. Their objects are created inactive, given their fields and
// only then activated. The stripe tests follow pooled objects from one level to the next and back
// to the pool. Random values are checked by seeding the generator again and repeating the same
// draws. Time is counted in frames, 60 to a second.
constexpr glm::vec4 red{1, 0, 0, 1};
constexpr glm::vec4 green{0, 1, 0, 1};
constexpr glm::vec4 blue{0, 0, 1, 1};
constexpr glm::vec4 yellow{1, 1, 0, 1};
constexpr glm::vec4 white{1, 1, 1, 1};

// A pool with a stripe template (long and thin, just below the floor) and the stripes' owner,
// away from the origin so that world and local positions differ.
class ColoredLinesTest : public GameSceneTest {
protected:
    ColoredLinesTest() {
        pool.RegisterTemplate("Stripe", [](engine::Scene& scene) -> SceneObject& {
            SceneObject& stripe = scene.CreateObject("Stripe", nullptr, false);
            // The small drop in y and the 10 in z are there to be found again: added to the
            // owner's 0.5 and 1.0 they give the world values 0.49 and 11 that the first test
            // expects.
            stripe.GetTransform().SetLocalPosition({0.0f, -0.01f, 10.0f});
            stripe.GetTransform().SetLocalScale({1.0f, 1.0f, 30.0f});
            stripe.AddComponent<engine::Renderer>();
            return stripe;
        });
        // With the owner at x = -2 the first lane is still expected at world x = 0, so stripes
        // placed by local x would land two units to the left and fail the test.
        owner.GetTransform().SetPosition({-2.0f, 0.5f, 1.0f});
        lines.LineTemplate = "Stripe";
        lines.Colors = {red, green, blue, yellow, white};
        // Activated last, once the template name and the colours are set.
        owner.SetActive(true);
    }

    // A stripe is either free or in use, so the sum is the number the pool holds. If it stays at 5
    // over a second level, the stripes were reused.
    std::size_t Built() const { return pool.CountFree("Stripe") + pool.CountInUse("Stripe"); }

    engine::ObjectPool& pool = Scene().AddSystem<engine::ObjectPool>(Scene());
    // Must stay declared before the lines, which are added to this object while the members are
    // being initialised.
    SceneObject& owner = Scene().CreateObject("Lanes", nullptr, false);
    ColoredLines& lines = owner.AddComponent<ColoredLines>();
};

TEST_F(ColoredLinesTest, OneStripePerLaneAndTheNextLevelReusesThem) {
    lines.Initialize(5, 1.2f);
    ASSERT_EQ(lines.Lines().size(), 5u);
    const float lanesX[] = {0.0f, 1.2f, 2.4f, 3.6f, 4.8f};
    const glm::vec4 colours[] = {red, green, blue, yellow, white};
    // Keeps the addresses of the first level's stripes, so that reuse can be proved by identity
    // and not just by count.
    std::vector<SceneObject*> first;
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        SceneObject* stripe = lines.Lines()[i].Get();
        ASSERT_NE(stripe, nullptr);
        first.push_back(stripe);
        const engine::Transform& transform = stripe->GetTransform();
        EXPECT_EQ(transform.Parent(), &owner.GetTransform());
        // The template's width of 1 shared by five lanes is 0.2; the length of 30 is left as the
        // template has it.
        EXPECT_FLOAT_EQ(transform.LocalScale().x, 0.2f);
        EXPECT_FLOAT_EQ(transform.LocalScale().z, 30.0f);
        // Lane i lies at i times the spacing in world space: lane 3 at 3 * 1.2 = 3.6.
        EXPECT_FLOAT_EQ(transform.Position().x, lanesX[i]);
        EXPECT_FLOAT_EQ(transform.Position().y, 0.49f); // the owner's height plus the template's
        EXPECT_FLOAT_EQ(transform.Position().z, 11.0f);
        EXPECT_EQ(stripe->GetComponent<engine::Renderer>()->Color(), colours[i]);
    }

    // The next level, three lanes: the five old stripes go back before any is taken, so the
    // three new ones are old ones and no stripe is built.
    lines.Initialize(3, 2.0f);
    ASSERT_EQ(lines.Lines().size(), 3u);
    EXPECT_EQ(pool.CountInUse("Stripe"), 3u);
    EXPECT_EQ(pool.CountFree("Stripe"), 2u);
    EXPECT_EQ(Built(), 5u);
    for (std::size_t i = 0; i < 3; ++i) {
        SceneObject* stripe = lines.Lines()[i].Get();
        EXPECT_NE(std::find(first.begin(), first.end(), stripe), first.end());
        // One third and not 0.2 / 3 = 0.067: the width of a reused stripe is worked out afresh for
        // the new lane count and does not build on what the last level left.
        EXPECT_FLOAT_EQ(stripe->GetTransform().LocalScale().x, 1.0f / 3.0f);
        EXPECT_FLOAT_EQ(stripe->GetTransform().Position().x, 2.0f * static_cast<float>(i));
        // A reused stripe may have had another colour before, so the colour has to be set again
        // for its new lane.
        EXPECT_EQ(stripe->GetComponent<engine::Renderer>()->Color(), colours[i]);
    }

    // Clearing the level away takes every stripe back.
    LevelControllerEvents::DestroyLevel.Raise();
    EXPECT_TRUE(lines.Lines().empty());
    EXPECT_EQ(pool.CountInUse("Stripe"), 0u);
    EXPECT_EQ(pool.CountFree("Stripe"), 5u);
}

TEST_F(ColoredLinesTest, FewerColoursThanLanesRepeatTheColours) {
    lines.Colors = {red, green};
    lines.Initialize(5, 1.0f);
    ASSERT_EQ(lines.Lines().size(), 5u);
    // The colour index wraps round at the end of the list: with two colours, lane 4 takes 4 % 2 =
    // 0, which is red again.
    const glm::vec4 expected[] = {red, green, red, green, red};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(lines.Lines()[i].Get()->GetComponent<engine::Renderer>()->Color(), expected[i]) << i;
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "ColoredLines on Lanes has 2 colours for 5 lanes; the colours repeat."));
}

class AmbientTest : public GameSceneTest {};

TEST_F(AmbientTest, AnimationOffsetDrawsOffsetAndSetsIndexOnlyWhenGiven) {
    struct Case {
        std::int32_t animationIndex;
        std::int32_t expectedIndex; // the animator's "Index" starts at 7
    };
    // A negative index means none was given and leaves the 7 alone. 0 is a real index and has to
    // overwrite it.
    const Case cases[] = {{-1, 7}, {0, 0}, {3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animationIndex);
        SceneObject& object = Scene().CreateObject("Coin", nullptr, false);
        auto& animator = object.AddComponent<engine::Animator>();
        animator.SetInteger("Index", 7);
        auto& offset = object.AddComponent<AnimationOffset>();
        offset.animator = object.GetHandle(&animator);
        offset.offsetMin = 0.5f;
        offset.offsetMax = 1.25f;
        offset.animationIndex = c.animationIndex;

        // The same seed gives the same first draw. The behaviour draws between the two seedings,
        // and the draw after the second one repeats it. Another draw from the generator before the
        // behaviour's own would shift the sequence and fail the comparison.
        engine::Random::Seed(11);
        object.SetActive(true);
        Step(); // before its first frame
        engine::Random::Seed(11);
        const float expected = engine::Random::Range(0.5f, 1.25f);

        EXPECT_FLOAT_EQ(animator.GetFloat("Offset"), expected);
        EXPECT_EQ(animator.GetInteger("Index"), c.expectedIndex);
        Scene().Destroy(object);
        Step();
    }
}

TEST_F(AmbientTest, AnimationOffsetDrawsAgainAtEveryTakeFromThePool) {
    auto& pool = Scene().AddSystem<engine::ObjectPool>(Scene());
    pool.RegisterTemplate("Coin", [](engine::Scene& scene) -> SceneObject& {
        SceneObject& coin = scene.CreateObject("Coin", nullptr, false);
        auto& animator = coin.AddComponent<engine::Animator>();
        coin.AddComponent<AnimationOffset>().animator = coin.GetHandle(&animator);
        return coin;
    });
    engine::Random::Seed(5);
    SceneObject* coin = pool.Take("Coin");
    ASSERT_NE(coin, nullptr);
    Step(); // its start draws once more
    pool.Return(*coin);
    // Getting the same coin back matters: its earlier take and its start have used up two draws,
    // so this take must hold the third.
    ASSERT_EQ(pool.Take("Coin"), coin);

    engine::Random::Seed(5);
    // Two draws are thrown away, one for the first take and one for the start. The range 0 to 1.5
    // is the behaviour's default, as this test sets no limits.
    engine::Random::Range(0.0f, 1.5f);
    engine::Random::Range(0.0f, 1.5f);
    const float third = engine::Random::Range(0.0f, 1.5f);
    EXPECT_FLOAT_EQ(coin->GetComponent<engine::Animator>()->GetFloat("Offset"), third);
}

TEST_F(AmbientTest, AutoRotateTurnsAboutItsOwnAxisAtItsRate) {
    const glm::quat tilted = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    struct Case {
        const char* name;
        float speed;     // degrees per second
        glm::vec3 axis;  // in the object's own frame
        glm::quat start; // local rotation
        int frames;
        glm::quat expected;
    };
    const glm::quat identity{1, 0, 0, 0};
    // The angle is the speed times frames / 60: 180 * 15 / 60 = 45 degrees. In the second case 90
    // * 30 / 60 = 45 as well, although the axis has length 2; if the length counted, it would be
    // 90. The turn is multiplied on the right of the start rotation, which makes it a turn in the
    // object's own frame. A zero axis cannot be normalised, so that case expects the start
    // rotation unchanged.
    const Case cases[] = {
        {"a quarter second at 180 degrees a second",
         180.0f,
         {0, 1, 0},
         identity,
         15,
         glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0))},
        {"about its own up axis when tilted, any axis length",
         90.0f,
         {0, 2, 0},
         tilted,
         30,
         tilted * glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0))},
        {"backward at a negative rate",
         -90.0f,
         {1, 0, 0},
         identity,
         60,
         glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0))},
        {"no axis, no turn", 90.0f, {0, 0, 0}, tilted, 30, tilted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& object = Scene().CreateObject("Spinner", nullptr, false);
        object.GetTransform().SetLocalRotation(c.start);
        auto& rotate = object.AddComponent<KV::Utilities::AutoRotate>();
        rotate.rotationSpeed = c.speed;
        rotate.rotationAxis = c.axis;
        object.SetActive(true);
        Step(c.frames);
        const glm::quat actual = object.GetTransform().LocalRotation();
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // dropped; a value near 1 means that the two rotations agree.
        EXPECT_NEAR(std::abs(glm::dot(actual, c.expected)), 1.0f, 1e-5f);
        Scene().Destroy(object);
        Step();
    }
}

TEST_F(AmbientTest, CameraMovementDriftsAlongTheWorldDepthAxis) {
    // Under a turned parent, so that the object's own forward axis is not the world's.
    SceneObject& parent = Scene().CreateObject("Rig");
    // Turned by 90 degrees about the up axis, the rig's forward lies along the world's x. A drift
    // along the local axis would therefore change x and leave z at 3.
    parent.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    SceneObject& object = Scene().CreateObject("Camera", &parent.GetTransform(), false);
    object.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    // 3 units a second for 20 of 60 frames is 1 unit, which takes z from 3 to 4.
    object.AddComponent<CameraMovement>().speed = 3.0f;
    object.SetActive(true);
    Step(20); // a third of a second
    const glm::vec3 position = object.GetTransform().Position();
    EXPECT_NEAR(position.x, 1.0f, 1e-5f);
    EXPECT_NEAR(position.y, 2.0f, 1e-5f);
    EXPECT_NEAR(position.z, 4.0f, 1e-5f);
}

} // namespace
