// The completion bar: its goal follows the cards dealt since the last reset, and every clear
// fills it over half a second, a second fill starting from what the bar shows.
#include "game/hud/CompletionSlider.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Bar.h"
#include "game/core/Channels.h"
#include "tests/support/GameSceneTest.h"

#include <cmath>

namespace {

// The fixture builds one bar object in a scene with a tween system. The tests act on it only by
// raising channels and stepping frames, then read the goal from the slider and the range and value
// from the bar.
class CompletionSliderTest : public GameSceneTest {
protected:
    CompletionSliderTest() {
        Scene().AddSystem<engine::TweenSystem>(Scene());
        // Created inactive so that the slider already holds its handle to the bar when
        // SetActive(true) wakes the components.
        engine::SceneObject& object = Scene().CreateObject("CompletionBar", nullptr, false);
        bar = &object.AddComponent<engine::Bar>();
        slider = &object.AddComponent<CompletionSlider>();
        slider->slider = object.GetHandle(bar);
        object.SetActive(true);
    }

    static void Spawn(int cards) {
        for (int i = 0; i < cards; ++i) {
            KV::Grid::GridCellEvents::EntitySpawned.Raise();
        }
    }
    // Rounds to the nearest frame count, because the float division can land just under a whole
    // number and a plain cast would then drop a frame.
    void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds / frame))); }

    engine::Bar* bar = nullptr;
    CompletionSlider* slider = nullptr;
};

TEST_F(CompletionSliderTest, TheGoalIsTheCardsDealtSinceTheResetAndTheResetEmptiesTheBar) {
    CompletionSlider::ResetGoal.Raise();
    Spawn(30);
    EXPECT_EQ(slider->Goal(), 30);
    EXPECT_FLOAT_EQ(bar->Max(), 30.0f);

    CompletionSlider::AddCompletion.Raise(3);
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(bar->Value(), 3.0f);
    Spawn(2); // cards added during play raise the goal further
    EXPECT_EQ(slider->Goal(), 32);

    CompletionSlider::ResetGoal.Raise();
    EXPECT_EQ(slider->Goal(), 0);
    // With no cards dealt the range itself is zero, and the next card opens it to 1 while the
    // value stays at 0.
    EXPECT_FLOAT_EQ(bar->Max(), 0.0f);
    EXPECT_FLOAT_EQ(bar->Value(), 0.0f) << "the next level starts with an empty bar";
    Spawn(1);
    EXPECT_FLOAT_EQ(bar->Max(), 1.0f);
    EXPECT_FLOAT_EQ(bar->Value(), 0.0f);
}

TEST_F(CompletionSliderTest, AClearFillsTheBarOverHalfASecondWithoutSnapping) {
    CompletionSlider::ResetGoal.Raise();
    Spawn(30);
    CompletionSlider::AddCompletion.Raise(3);
    StepSeconds(0.25f);
    // OutQuad at half the time is 1 - 0.5 * 0.5 = 0.75, so the bar should show about 2.25 of 3.
    const float halfway = 3.0f * engine::Evaluate(engine::Easing::OutQuad, 0.5f);
    EXPECT_NEAR(bar->Value(), halfway, 0.05f) << "eased out, not a whole number";
    StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(bar->Value(), 3.0f);
}

TEST_F(CompletionSliderTest, ASecondClearWithinHalfASecondStartsFromTheValueShown) {
    CompletionSlider::ResetGoal.Raise();
    Spawn(30);
    CompletionSlider::AddCompletion.Raise(3);
    StepSeconds(0.25f);
    const float shown = bar->Value();
    // These two bounds make sure the first fill is really under way. At 0 or at 3 the last check
    // could not tell a start from the shown value apart from other starts.
    ASSERT_GT(shown, 0.0f);
    ASSERT_LT(shown, 3.0f);
    CompletionSlider::AddCompletion.Raise(3);
    StepSeconds(1.0f);
    // If about 2.25 is shown when the second clear arrives, the fill ends near 5.25, since the 3
    // is added to the shown value and not to the first fill's end.
    EXPECT_FLOAT_EQ(bar->Value(), shown + 3.0f) << "short of 6 by what the first fill had not shown";
}

} // namespace
