// Animator parameters as the animation driver reads them: triggers consumed once, parameters by
// kind, and a state's speed and starting point taken from parameters.
#include "engine/media/Animator.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

using engine::Animator;

namespace {

// Checks the parameters that an Animator stores and the speed and starting point its states draw
// from them. Each test builds its own AnimatorScene, so no trigger, parameter or state carries
// over between tests. The scene member has to stay ahead of the animator reference, because the
// reference's initializer creates the object through that scene.
struct AnimatorScene {
    engine::Scene scene;
    Animator& animator = scene.CreateObject("praise").AddComponent<Animator>("praise");
};

TEST(AnimatorTest, ATriggerStaysSetUntilConsumedOnce) {
    AnimatorScene as;
    Animator& animator = as.animator;
    EXPECT_FALSE(animator.ConsumeTrigger("Play"));

    animator.SetTrigger("Play");
    animator.SetTrigger("Play"); // fired twice before the driver looks: still one start
    // A frame passing must not clear the trigger: only consuming or resetting it does so here.
    as.scene.Step(1.0f / 60.0f);
    EXPECT_TRUE(animator.IsTriggerSet("Play"));
    EXPECT_FALSE(animator.IsTriggerSet("Hide"));
    EXPECT_TRUE(animator.ConsumeTrigger("Play"));
    // A trigger is a flag, not a count, so the two SetTrigger calls above allow one successful
    // consume.
    EXPECT_FALSE(animator.ConsumeTrigger("Play"));
    EXPECT_FALSE(animator.IsTriggerSet("Play"));

    animator.SetTrigger("Play");
    animator.ResetTrigger("Play");
    EXPECT_FALSE(animator.ConsumeTrigger("Play"));
}

TEST(AnimatorTest, ParametersKeepTheirKindAndReadZeroUntilSet) {
    AnimatorScene as;
    Animator& animator = as.animator;
    EXPECT_EQ(animator.GetInteger("Index"), 0);
    EXPECT_FLOAT_EQ(animator.GetFloat("Offset"), 0.0f);
    EXPECT_FALSE(animator.GetBool("Open"));

    animator.SetInteger("Index", 3);
    animator.SetFloat("Offset", 1.25f);
    animator.SetBool("Open", true);
    animator.SetInteger("Index", 2);
    EXPECT_EQ(animator.GetInteger("Index"), 2);
    EXPECT_FLOAT_EQ(animator.GetFloat("Offset"), 1.25f);
    EXPECT_TRUE(animator.GetBool("Open"));
    // Each kind has its own names.
    EXPECT_FLOAT_EQ(animator.GetFloat("Index"), 0.0f);
    // The float 1.25 set under this name is not converted to the integer 1; the integer of that
    // name is still unset.
    EXPECT_EQ(animator.GetInteger("Offset"), 0);
    EXPECT_FALSE(animator.IsTriggerSet("Open"));
}

TEST(AnimatorTest, AStateTakesItsSpeedAndStartFromParametersOnceTheyAreSet) {
    AnimatorScene as;
    Animator& animator = as.animator;
    animator.AddState({.name = "Idle",
                       .speed = 2.0f,
                       .speedParameter = "Pace",
                       .cycleOffset = 0.1f,
                       .cycleOffsetParameter = "Offset"});
    animator.AddState({.name = "Fixed",
                       .speed = 0.5f,
                       .speedParameter = {},
                       .cycleOffset = 0.3f,
                       .cycleOffsetParameter = {}});

    EXPECT_FLOAT_EQ(animator.StateSpeed("Idle"), 2.0f); // parameters not set yet
    EXPECT_FLOAT_EQ(animator.StateCycleOffset("Idle"), 0.1f);
    animator.SetFloat("Pace", 0.25f);
    animator.SetFloat("Offset", 1.4f);
    // The parameter multiplies the state's own speed: 2.0 * 0.25 = 0.5.
    EXPECT_FLOAT_EQ(animator.StateSpeed("Idle"), 0.5f);
    // The offset parameter replaces the state's own 0.1. It is neither added to it, which would
    // give 1.5, nor wrapped to 0.4.
    EXPECT_FLOAT_EQ(animator.StateCycleOffset("Idle"), 1.4f);
    EXPECT_FLOAT_EQ(animator.StateSpeed("Fixed"), 0.5f);
    EXPECT_FLOAT_EQ(animator.StateCycleOffset("Fixed"), 0.3f);
    // A state that was never added reads as neutral values, normal speed and no offset.
    EXPECT_FLOAT_EQ(animator.StateSpeed("Unknown"), 1.0f);
    EXPECT_FLOAT_EQ(animator.StateCycleOffset("Unknown"), 0.0f);

    // Only the name and speed are filled in, so the old offset of 0.3 must give way to the default
    // 0 instead of being merged in.
    engine::AnimatorState again;
    again.name = "Fixed";
    again.speed = 3.0f;
    animator.AddState(again); // described again: replaced
    EXPECT_FLOAT_EQ(animator.StateSpeed("Fixed"), 3.0f);
    EXPECT_FLOAT_EQ(animator.StateCycleOffset("Fixed"), 0.0f);
}

} // namespace
