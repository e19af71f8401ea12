// The win page's score: the number and its bar reset, count up together with an in-quadratic
// ease, and the bar stays within its range.
#include "game/hud/EndGameScoreController.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Text.h"
#include "tests/support/GameSceneTest.h"

#include <string>
#include <vector>

namespace {

// Members initialise in the order they are declared, so the tween system exists before the object,
// the object before its components, and all of them before the constructor body wires the handles.
// Keep that order when adding members.
class EndGameScoreControllerTest : public GameSceneTest {
protected:
    EndGameScoreControllerTest() {
        score.scoreSlider = object.GetHandle(&bar);
        score.scoreText = object.GetHandle(&text);
        object.SetActive(true); // wakes wired
    }

    engine::TweenSystem& tweens = Scene().AddSystem<engine::TweenSystem>(Scene());
    engine::SceneObject& object = Scene().CreateObject("Score", nullptr, false);
    engine::Bar& bar = object.AddComponent<engine::Bar>();
    engine::Text& text = object.AddComponent<engine::Text>();
    EndGameScoreController& score = object.AddComponent<EndGameScoreController>();
};

TEST_F(EndGameScoreControllerTest, TheNumberCountsUpSlowlyFirstWithTheBarFollowing) {
    // Puts a non-zero score on the page first, so that Reset has something to clear.
    score.UpdateView(40, 100);
    score.Reset();
    EXPECT_EQ(text.GetText(), "0");
    EXPECT_FLOAT_EQ(bar.Value(), 0.0f);

    score.ShowScore(66, 100);
    std::vector<int> shown;
    for (int i = 0; i < 120; ++i) { // the two seconds of showTime
        Step();
        const int number = std::stoi(text.GetText());
        // The bar is worked out from the whole number shown, not from the tween's own fraction:
        // when the text says 17 the bar is at 0.17.
        EXPECT_FLOAT_EQ(bar.Value(), static_cast<float>(number) / 100.0f) << "the bar follows the number";
        shown.push_back(number);
    }
    EXPECT_EQ(text.GetText(), "66");
    EXPECT_FLOAT_EQ(bar.Value(), 0.66f);
    for (std::size_t i = 1; i < shown.size(); ++i) {
        // Equal neighbours are allowed, because the slow start shows the same whole number for
        // several frames.
        EXPECT_GE(shown[i], shown[i - 1]);
    }
    // In-quadratic: a quarter of the way at half the time.
    EXPECT_NEAR(shown[59], 66.0 / 4, 1);
    // The finished count leaves no tween running.
    EXPECT_EQ(tweens.LiveCount(), 0u);
}

TEST_F(EndGameScoreControllerTest, TheBarIsTheScoreOverTheTargetWithinItsRange) {
    const struct {
        int score;
        int target;
        float value;
    } cases[] = {{33, 100, 0.33f}, {100, 100, 1.0f}, {133, 100, 1.0f}, {3, 4, 0.75f}, {0, 100, 0.0f}};
    // The bar stops at 1 while the text keeps the real score: 133 of 100 shows a full bar and
    // "133". The 3 of 4 case shows that the division keeps its fraction and uses the given target.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.score);
        score.UpdateView(each.score, each.target);
        EXPECT_FLOAT_EQ(bar.Value(), each.value);
        EXPECT_EQ(text.GetText(), std::to_string(each.score));
    }
}

} // namespace
