// The board's motion in the game scene: advancing toward the limit line with the belt's texture,
// the acceleration by the front card's distance, and how freezes and rewinds change the motion.
#include "game/board/GridScrolling.h"

#include "engine/media/ParticleEffect.h"
#include "engine/media/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "game/board/GridCell.h"
#include "game/board/GridManager.h"
#include "game/core/Channels.h"
#include "tests/support/PlaySceneTest.h"

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr float near = 1e-3f; // world units: sums of many float frame steps

// A 3 x 3 board of normal cards, 8 units a row (24 a board length), moving 1 unit a second with
// a multiplier of 1 throughout (an acceleration factor below 1 never changes the speed).
std::string Level(std::string_view fields) {
    return fmt::format(R"({{"seed": 8, "width": 3, "height": 3, "spawnQuantityLimit": 9, "inventorySize": 3,
        "minValue": "Ace", "maxValue": "Three", "freezeRate": 0, "rewindRate": 0, "bombRate": 0,
        "heightSpacing": 8, "spawnOffset": 1, "scrollSpeed": 1, "accelerationFactor": 0.5,
        "freezeTime": 1, "rewindTime": 0.5, "rewindSpeed": 2{}{}}})",
                       fields.empty() ? "" : ", ", fields);
}

class GridScrollingTest : public PlaySceneTest {
protected:
    GridScrolling& Scrolling() { return Game().Scrolling(); }
    float Depth() { return Scrolling().GetTransform().Position().z; }
    float BeltOffset() { return Game().Conveyor().TextureOffset().y; }
};

TEST_F(GridScrollingTest, TheBoardAdvancesTowardTheLineAndTheBeltFollows) {
    for (const bool inverted : {false, true}) {
        SCOPED_TRACE(inverted ? "inverted level" : "normal level");
        LoadRecord(Level(inverted ? R"("invertLevel": true)" : ""));
        const float toward = inverted ? 1.0f : -1.0f; // the limit line's side
        // One board length away from the line.
        EXPECT_FLOAT_EQ(Depth(), -toward * 24.0f);
        const float start = Depth();
        const float belt = BeltOffset();
        StepSeconds(1.0f);
        EXPECT_NEAR(Depth(), start + toward * 1.0f, near);
        EXPECT_NEAR(BeltOffset(), belt + 0.8f, near);
    }
}

TEST_F(GridScrollingTest, TheFirstFreezeToEndStartsTheBoardAgain) {
    LoadRecord(Level(""));
    engine::ParticleEffect& frost = Game().Frost();
    const float start = Depth();
    GridScrolling::SetFreeze.Raise(-1.0f); // the level's 1 second
    EXPECT_TRUE(frost.IsPlaying());
    StepSeconds(0.5f);
    GridScrolling::SetFreeze.Raise(2.0f);
    StepSeconds(0.4f);
    EXPECT_EQ(Depth(), start);
    EXPECT_FALSE(Scrolling().Scrolling());

    StepSeconds(0.2f); // the first freeze has ended, the second still waits
    EXPECT_TRUE(Scrolling().Scrolling());
    EXPECT_FALSE(frost.IsPlaying());
    const float resumed = Depth();
    StepSeconds(0.5f);
    EXPECT_NEAR(Depth(), resumed - 0.5f, near);
}

TEST_F(GridScrollingTest, ARewindDrivesTheBoardBackAtTheLatestSpeedUntilTheFirstRewindEnds) {
    LoadRecord(Level(""));
    const float start = Depth();
    const float belt = BeltOffset();
    GridScrolling::SetRewind.Raise(-1.0f, -1.0f); // the level's 0.5 seconds at 2 units a second
    StepSeconds(0.25f);
    EXPECT_NEAR(Depth(), start + 0.5f, near);
    // A lost life's rewind: the speed changes at once; the first wait still ends the drive.
    GridScrolling::SetRewind.Raise(2.0f, 3.0f);
    EXPECT_EQ(Scrolling().RewindSpeed(), 3.0f);
    StepSeconds(0.25f);
    EXPECT_NEAR(Depth(), start + 0.5f + 0.75f, near);
    EXPECT_NEAR(BeltOffset(), belt - 1.25f * 0.8f, near);
    EXPECT_FALSE(Scrolling().Rewinding());
    StepSeconds(0.5f);
    EXPECT_NEAR(Depth(), start + 1.25f - 0.5f, near);
}

TEST_F(GridScrollingTest, AStandingLevelStartsMovingWhenAFreezeEnds) {
    LoadRecord(Level(R"("scrollGrid": false)"));
    EXPECT_EQ(Depth(), 0.0f); // not moved away from the line
    StepSeconds(1.0f);
    EXPECT_EQ(Depth(), 0.0f);
    GridScrolling::SetFreeze.Raise(0.5f);
    StepSeconds(0.6f);
    EXPECT_TRUE(Scrolling().Scrolling());
    StepSeconds(0.5f);
    EXPECT_LT(Depth(), -0.4f);
}

TEST_F(GridScrollingTest, WithoutANormalCardTheBoardStands) {
    LoadRecord(Level(R"("freezeRate": 100)"));
    ASSERT_TRUE(Game().Grid().BoardCleared()); // Freeze cards only
    EXPECT_EQ(Scrolling().GetAcceleration(), 0.0f);
    const float start = Depth();
    StepSeconds(1.0f);
    EXPECT_EQ(Depth(), start);
}

TEST_F(GridScrollingTest, AccelerationFollowsTheCurveByTheFrontCardsDistance) {
    struct Case {
        const char* name;
        float factor;
        float frontDepth; // world depth of the front card, in board lengths (24 units)
        float expected;
    };
    // The shipped curve is 0 up to 0.3 of the way to the line and 1 from 0.8 of the way on.
    const Case cases[] = {
        {"a board length away: the whole factor", 2.0f, 1.0f, 2.0f},
        {"beyond the curve's keys it holds its first value", 2.0f, 2.0f, 2.0f},
        {"at the line: a factor of 0 means the plain speed", 2.0f, 0.0f, 1.0f},
        {"a factor below 1 never changes the speed", 0.5f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadRecord(Level(fmt::format(R"("scrollGrid": false, "accelerationFactor": {})", c.factor)));
        WaitForFlights();
        const KV::Grid::GridCell* front = Game().Grid().GetFrontCell();
        ASSERT_NE(front, nullptr);
        engine::Transform& root = Scrolling().GetTransform();
        root.SetPosition(root.Position() +
                         glm::vec3(0.0f, 0.0f, c.frontDepth * 24.0f - front->GetTransform().Position().z));
        EXPECT_FLOAT_EQ(Scrolling().GetAcceleration(), c.expected);
    }
}

} // namespace
