// The rank tab in the assembled game, visited with the tab buttons as a player does: the
// one-time explanation, one climb per visit after a win, the badge, and the board closing when
// the tab is left.
#include "game/hud/LeaderboardPageManager.h"

#include "app/GamePages.h"
#include "app/HomeExtras.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/RankBoard.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/GameManager.h"
#include "game/ui/ButtonWithText.h"
#include "game/ui/UIPagePopup.h"
#include "game/ui/UIPageSelector.h"
#include "game/ui/UIPageSlide.h"
#include "tests/support/PlaySceneTest.h"

namespace {

class LeaderboardPageManagerTest : public PlaySceneTest {
protected:
    LeaderboardPageManagerTest() {
        engine::Random::Seed(11);
        tab = Game().Pages().rank; // as the game scene built it
        tab.board->Settings().smallestRankStep = 40;
        tab.board->Settings().largestRankStep = 40;
        engine::Storage::SetInt(engine::RankBoard::rankKey, 500);
        Step();
    }

    void Visit(const UIPageSelector* tabButton) {
        Click(tabButton->Object());
        StepSeconds(1.0f);
    }
    void VisitRank() { Visit(Game().Pages().rankTabButton.Get()); }
    void VisitLevels() { Visit(Game().Pages().levelsTabButton.Get()); }
    void GoHome(const engine::SceneObject* button) {
        Click(*button);
        StepSeconds(1.0f);
        ASSERT_EQ(GameManager::CurrentState(), GameState::Home);
    }
    // Return wins the level being played at once; the win is announced a second later.
    void Win() {
        Game().Input().QueueKeyDown(engine::Key::Return);
        Step();
        Game().Input().QueueKeyUp(engine::Key::Return);
        StepSeconds(1.5f);
        ASSERT_EQ(GameManager::CurrentState(), GameState::EndWin);
    }
    int StoredRank() { return engine::Storage::GetInt(engine::RankBoard::rankKey); }

    HomeExtras::RankTab tab;
};

TEST_F(LeaderboardPageManagerTest, TheExplanationShowsOnTheFirstVisitOnly) {
    GoHome(Game().Pages().goHome.Get());
    EXPECT_FALSE(LeaderboardPageManager::DidShowLeaderboardOnboarding());
    VisitRank();
    EXPECT_EQ(engine::Storage::GetInt("DidShowLeaderboardOnboarding"), 1);
    EXPECT_TRUE(tab.onboarding->IsVisible());
    EXPECT_TRUE(tab.board->IsOpen());
    Click(tab.onboarding->closeButton->Object());
    StepSeconds(0.5f);
    EXPECT_FALSE(tab.onboarding->IsVisible());

    VisitLevels();
    EXPECT_FALSE(tab.board->IsOpen()); // leaving the tab closes the board
    VisitRank();
    EXPECT_FALSE(tab.onboarding->IsVisible());
    EXPECT_TRUE(tab.board->IsOpen());
}

TEST_F(LeaderboardPageManagerTest, TheRankClimbsOneStepOnTheFirstVisitAfterWinsAndTheBadgeFollows) {
    engine::Storage::SetInt("DidShowLeaderboardOnboarding", 1);
    EXPECT_FALSE(tab.badge->ActiveSelf());
    Win();
    EXPECT_TRUE(tab.badge->ActiveSelf());
    EXPECT_TRUE(tab.manager->CanProgress());
    GoHome(Game().Pages().winHome.Get());
    VisitRank();
    EXPECT_EQ(StoredRank(), 460);
    EXPECT_FLOAT_EQ(tab.board->Settings().rankCounterAnimationDuration, 1.0f);
    EXPECT_EQ(tab.board->DisplayedRank(), 460);
    EXPECT_FALSE(tab.badge->ActiveSelf());
    EXPECT_FALSE(tab.onboarding->IsVisible()); // shown on an earlier run

    VisitLevels();
    VisitRank(); // no win since: the rank stays, and the counter does not run
    EXPECT_EQ(StoredRank(), 460);
    EXPECT_FLOAT_EQ(tab.board->Settings().rankCounterAnimationDuration, 0.0f);
    EXPECT_EQ(tab.board->DisplayedRank(), 460);

    // Two wins between visits still climb a single step.
    for (int win = 0; win < 2; ++win) {
        VisitLevels();
        Click(Game().Pages().levels.playButton->Object());
        StepSeconds(1.0f);
        Win();
        GoHome(Game().Pages().winHome.Get());
    }
    VisitRank();
    EXPECT_EQ(StoredRank(), 420);
}

} // namespace
