// Interface tweens: each drives its widget value to the end in the frame its time is up, and
// goes with the widget's object.
#include "engine/ui/UiTweens.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Bar.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace {

// Runs tweens on widgets and reads the widget values back at chosen frames. The fixture holds the
// scene, its tween system and one panel; each test adds widgets to the panel, starts tweens on
// them and advances the scene by fixed steps. Time moves only through those steps, so a duration
// is a frame count: 0.5 seconds is 30 frames.
constexpr float frame = 1.0f / 60.0f;

class UiTweensTest : public ::testing::Test {
protected:
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            scene.Step(frame);
        }
    }
    // Must stay the first member: the two below are created from it as the fixture is built.
    engine::Scene scene;
    engine::TweenSystem& tweens = scene.AddSystem<engine::TweenSystem>(scene);
    engine::SceneObject& panel = scene.CreateObject("panel");
};

TEST_F(UiTweensTest, EachWidgetValueReachesItsEndWhenItsTimeIsUp) {
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    auto& rect = panel.AddComponent<engine::RectTransform>();
    auto& image = panel.AddComponent<engine::Image>();
    group.SetOpacity(0.0f);
    engine::TweenOpacity(tweens, group, 1.0f, 0.5f);
    engine::TweenAnchoredPosition(tweens, rect, {100.0f, -50.0f}, 0.5f);
    engine::TweenSizeOffset(tweens, rect, {300.0f, 120.0f}, 0.5f);
    engine::TweenAlpha(tweens, image, 0.25f, 0.5f);

    // At 29 of 30 frames an out-quadratic curve stands at 1 - (1/30)^2, about 0.999, so both
    // bounds hold.
    Steps(29);
    EXPECT_GT(group.Opacity(), 0.9f) << "out-quadratic: most of the way there near the end";
    EXPECT_LT(group.Opacity(), 1.0f);
    Steps(1);
    EXPECT_FLOAT_EQ(group.Opacity(), 1.0f);
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(100.0f, -50.0f));
    EXPECT_EQ(rect.SizeOffset(), glm::vec2(300.0f, 120.0f));
    EXPECT_FLOAT_EQ(image.Color().a, 0.25f);
    EXPECT_FLOAT_EQ(image.Color().r, 1.0f) << "only the opacity moves";
}

TEST_F(UiTweensTest, ABarTweenStaysInTheBarsRangeAndCanStartFromAGivenValue) {
    auto& bar = panel.AddComponent<engine::Bar>();
    bar.SetMin(0.0f);
    bar.SetMax(10.0f);
    bar.SetValue(4.0f);
    engine::TweenBarValue(tweens, bar, 25.0f, 0.25f);
    Steps(15);
    EXPECT_FLOAT_EQ(bar.Value(), 10.0f);

    // The bar stands at 10, so reading about 2.27 after one of 15 frames shows that the given
    // start of 2 was used. Linear easing makes the expected share exactly 1/15.
    engine::TweenBarValue(tweens, bar, 2.0f, 6.0f, 0.25f).SetEase(engine::Easing::Linear);
    Steps(1);
    EXPECT_NEAR(bar.Value(), 2.0f + 4.0f * (frame / 0.25f), 1e-4f);
}

TEST_F(UiTweensTest, ATweenGoesWithItsWidget) {
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    bool completed = false;
    engine::TweenOpacity(tweens, group, 0.0f, 0.5f).OnComplete([&] { completed = true; });
    Steps(5);
    scene.Destroy(panel);
    // Together with the 5 frames before, this outlasts the tween's 30, so a surviving tween would
    // have completed.
    Steps(40);
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens.LiveCount(), 0u);
}

} // namespace
