// The level's countdown: what it shows, when it runs out, pausing and adding time.
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/core/Channels.h"
#include "game/core/Subscriptions.h"
#include "game/rules/GameTimer.h"
#include "tests/support/GameSceneTest.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using engine::SceneObject;

// A countdown with its display, counting how often it runs out.
class CountdownTest : public GameSceneTest {
protected:
    // The members below are already built when this body runs. The label is handed over before the
    // clock object is activated, so the timer has its display from its first active moment.
    CountdownTest() {
        timer.countdownText = label.Object().GetHandle(&label);
        clock.SetActive(true);
        listening.Add(GameTimer::TimerOut, this, [this] { ++timeouts; });
    }

    // The listener captures this fixture, so it is removed before the scene is torn down.
    void TearDown() override {
        listening.RemoveAll();
        GameSceneTest::TearDown();
    }

    const std::string& Shown() const { return label.GetText(); }

    // The order of these members matters: the timer is added to the clock object, which must exist
    // first.
    SceneObject& clock = Scene().CreateObject("Countdown", nullptr, false);
    GameTimer& timer = clock.AddComponent<GameTimer>();
    engine::Text& label = Scene().CreateObject("CountdownText").AddComponent<engine::Text>();
    int timeouts = 0;
    Subscriptions listening;
};

TEST_F(CountdownTest, ShowsWholeSecondsAndRunsOutOnceAtZero) {
    GameTimer::StartTimer.Raise(320.0f);
    EXPECT_EQ(Shown(), "320s");

    // Fractions are cut off, not rounded: 10.5 shows as 10s, and after 36 frames the 9.9 left
    // shows as 9s.
    GameTimer::StartTimer.Raise(10.5f);
    EXPECT_EQ(Shown(), "10s");
    Step(36); // 0.6 s
    EXPECT_EQ(Shown(), "9s");
    Step(564); // 10 s in all: the last second reads 0s
    EXPECT_EQ(Shown(), "0s");
    EXPECT_EQ(timeouts, 0);
    EXPECT_TRUE(timer.UpdateTime());

    // Half a second was left, so these 60 frames pass zero. The time stops at exactly 0 and does
    // not go negative.
    Step(60);
    EXPECT_EQ(timeouts, 1);
    EXPECT_EQ(Shown(), "0s");
    EXPECT_FALSE(timer.UpdateTime());
    EXPECT_EQ(timer.CurrentTime(), 0.0f);
    Step(120);
    EXPECT_EQ(timeouts, 1);

    // Only a new start sets it going again.
    GameTimer::StartTimer.Raise(1.0f);
    Step(90);
    EXPECT_EQ(timeouts, 2);
}

TEST_F(CountdownTest, ANoTimeStartRunsOutOnTheFirstFrame) {
    for (const float start : {0.0f, -2.5f}) {
        SCOPED_TRACE(start);
        // The fixture serves both starts, so the count from the first must not leak into the
        // second.
        timeouts = 0;
        GameTimer::StartTimer.Raise(start);
        EXPECT_EQ(timeouts, 0);
        Step();
        EXPECT_EQ(timeouts, 1);
        EXPECT_EQ(Shown(), "0s");
        Step(10);
        EXPECT_EQ(timeouts, 1);
    }
}

TEST_F(CountdownTest, APauseHoldsTimeAndDisplayAndAddedTimeShowsOnResume) {
    GameTimer::StartTimer.Raise(10.0f);
    Step(30);
    EXPECT_EQ(Shown(), "9s");
    const float left = timer.CurrentTime();

    GameTimer::PauseTimer.Raise(true);
    Step(120);
    EXPECT_EQ(timer.CurrentTime(), left);
    // Time added during a pause counts at once, but the text is rewritten only when the timer runs
    // again: 9.5 + 5 = 14.5, shown as 14s after the resume.
    GameTimer::AddTimer.Raise(5.0f);
    Step(60);
    EXPECT_FLOAT_EQ(timer.CurrentTime(), left + 5.0f);
    EXPECT_EQ(Shown(), "9s");

    GameTimer::PauseTimer.Raise(false);
    Step();
    EXPECT_EQ(Shown(), "14s");
    // These 14 seconds leave just under half a second, so the timeout belongs to the next 60
    // frames.
    Step(14 * 60);
    EXPECT_EQ(timeouts, 0);
    Step(60);
    EXPECT_EQ(timeouts, 1);
}

} // namespace
