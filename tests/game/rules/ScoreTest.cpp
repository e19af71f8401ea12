// The result of a won level: stars, percentage and the stored star count.
#include "engine/scene/SceneObject.h"
#include "game/core/Channels.h"
#include "game/levels/LevelData.h"
#include "game/rules/ScoreManager.h"
#include "tests/support/GameSceneTest.h"

#include <gtest/gtest.h>

namespace {

// Wins are announced by raising LevelControllerEvents::SetFinalScore with the lives left and the
// level won. Each test then looks for the result in two places: the score object, which holds the
// latest result, and the star count, which is stored per level.
class ScoreTest : public GameSceneTest {
protected:
    ScoreManager& score = Scene().CreateObject("Score").AddComponent<ScoreManager>();
    const LevelData level{"Level_07"};
};

TEST_F(ScoreTest, TheLivesLeftAreTheStarsAndThePercentage) {
    // Three lives make 100 percent and the fraction is dropped: 2 of 3 is 66.67 and gives 66. Four
    // lives give 133, so there is no cap at 100.
    const struct { int lives, percentage; } cases[] = {{3, 100}, {2, 66}, {1, 33}, {0, 0}, {4, 133}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lives);
        LevelControllerEvents::SetFinalScore.Raise(c.lives, &level);
        EXPECT_EQ(score.Score(), c.lives);
        EXPECT_EQ(score.ScorePercentage(), c.percentage);
        // The fallback of -1 tells a stored 0 from a missing entry.
        EXPECT_EQ(store.GetInt("ProgressionData_Level_07__StarCount", -1), c.lives);
    }
}

TEST_F(ScoreTest, EachWinReplacesTheStoredStarsAlsoWithFewer) {
    const LevelData other("Level_08");
    LevelControllerEvents::SetFinalScore.Raise(3, &level);
    LevelControllerEvents::SetFinalScore.Raise(2, &other);
    LevelControllerEvents::SetFinalScore.Raise(1, &level);
    EXPECT_EQ(level.StarCount(), 1);
    EXPECT_EQ(other.StarCount(), 2);
    EXPECT_EQ(score.Score(), 1);

    score.ResetScore();
    EXPECT_EQ(score.Score(), 0);
    EXPECT_EQ(score.ScorePercentage(), 0);
    // Resetting clears the current result but leaves the stored stars.
    EXPECT_EQ(level.StarCount(), 1);
}

TEST_F(ScoreTest, AScoreWithoutItsLevelStoresNothing) {
    LevelControllerEvents::SetFinalScore.Raise(2, nullptr);
    EXPECT_EQ(score.Score(), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "A final score of 2 came without its level; no stars are stored."));
}

} // namespace
