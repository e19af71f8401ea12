// A level played end to end in the assembled game: wins by matches and by a bomb, losses by
// time and by lives, the limit line, the Return shortcut, restarts, and the one outcome a level
// has.
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "game/board/GridCell.h"
#include "game/board/GridManager.h"
#include "game/board/LimitWall.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/Item.h"
#include "game/core/Channels.h"
#include "game/core/GameManager.h"
#include "game/core/Subscriptions.h"
#include "game/levels/LevelData.h"
#include "game/rules/LevelController.h"
#include "game/rules/LifeManager.h"
#include "game/rules/ScoreManager.h"
#include "tests/support/PlaySceneTest.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace {

using engine::LogLevel;

// A board at rest, its bar behind the line: 3 lanes of `rows` rows of Aces up to `highest`, no
// special cards unless a case puts one there.
std::string Resting(std::string_view fields = "", std::string_view highest = "Ace", int rows = 2) {
    // Doubled braces come out as single JSON braces. The spawn limit equals the number of cells, 2
    // rows * 3 = 6 by default, so the first deal uses up the supply. The comma is written only
    // when extra fields follow, as a trailing one would break the JSON.
    return fmt::format(
        R"({{"seed": 5, "scrollGrid": false, "width": 3, "height": {0}, "spawnQuantityLimit": {1},
        "minValue": "Ace", "maxValue": "{2}", "inventoryVerticalOffset": -6,
        "freezeRate": 0, "rewindRate": 0, "bombRate": 0{3}{4}}})",
        rows, rows * 3, highest, fields.empty() ? "" : ", ", fields);
}

// A board that runs toward the line fast from close by.
std::string Running(std::string_view fields = "") {
    // Extra fields are joined as in Resting. The two values and the small spawn offset keep the
    // board simple and its way to the line short.
    return fmt::format(
        R"({{"seed": 9, "scrollGrid": true, "scrollSpeed": 4, "accelerationFactor": 1, "spawnOffset": 0.2,
        "width": 3, "height": 2, "spawnQuantityLimit": 6, "minValue": "Ace", "maxValue": "Two",
        "inventoryVerticalOffset": -6, "freezeRate": 0, "rewindRate": 0, "bombRate": 0{}{}}})",
        fields.empty() ? "" : ", ", fields);
}

// Counts what the level announces through its channels, so a test can tell one outcome from a
// repeated one. Listen must run before the first event, and Stop before the object goes away,
// because the listeners capture it.
struct Outcomes {
    int cleared = 0;
    int failed = 0;
    int outOfBound = 0;
    std::vector<double> outOfBoundTimes;
    // Null until Listen sets it. The out-of-bound listener reads it without a check, which holds
    // because Listen stores the clock before it subscribes.
    const engine::SceneClock* clock = nullptr;

    void Listen(const engine::SceneClock& sceneClock) {
        clock = &sceneClock;
        listening.Add(LevelControllerEvents::LevelCleared, this,
                      [this](const LevelData*, LevelController*) { ++cleared; });
        listening.Add(LevelControllerEvents::LevelFailed, this,
                      [this](const LevelData*, LevelController*) { ++failed; });
        listening.Add(LimitWallEvents::CardOutOfBound, this, [this] {
            ++outOfBound;
            outOfBoundTimes.push_back(clock->time);
        });
    }
    void Stop() { listening.RemoveAll(); }
    Subscriptions listening;
};

class LevelRulesTest : public PlaySceneTest {
protected:
    LevelRulesTest() { heard.Listen(Scene().Clock()); }
    // The listeners point into this fixture, so they are dropped before the base class takes the
    // scene down.
    void TearDown() override {
        heard.Stop();
        PlaySceneTest::TearDown();
    }

    void TapAll(EntityValue value) {
        for (Item* card : BoardCards(value)) {
            Tap(*card);
            WaitForFlights();
        }
    }

    Outcomes heard;
};

TEST_F(LevelRulesTest, TheLastMatchWinsOneSecondLaterStoringTheStars) {
    const LevelData& level = LoadRecord(Resting());
    WaitForFlights();
    Game().Lives().OnRemoveLife(); // one life lost along the way
    // Six Aces make two matches of three. The front card is looked up again for each tap, because
    // the previous tap took one off the board.
    for (int match = 0; match < 2; ++match) {
        for (int i = 0; i < 3; ++i) {
            Tap(*BoardCards(EntityValue::Ace).front());
            WaitForFlights();
        }
    }
    EXPECT_EQ(heard.cleared, 0) << "the win waits one second";
    StepSeconds(1.0f);
    EXPECT_EQ(heard.cleared, 1);
    EXPECT_EQ(GameManager::CurrentState(), GameState::EndWin);
    // The score is the number of lives left, 2 of 3, and the percentage is cut to a whole number:
    // 66.67 becomes 66.
    EXPECT_EQ(Game().Score().Score(), 2);
    EXPECT_EQ(Game().Score().ScorePercentage(), 66);
    EXPECT_EQ(level.StarCount(), 2) << "stored before anyone heard the win";
    EXPECT_EQ(Game().Grid().Cells().begin(), Game().Grid().Cells().end())
        << "the board went back to the pool";
    StepSeconds(3.0f);
    EXPECT_EQ(heard.cleared, 1) << "won once";
}

TEST_F(LevelRulesTest, ABombThatTakesTheLastCardsWinsOnceThoughItIsReportedTwice) {
    LoadRecord(Resting());
    WaitForFlights();
    // The bomb replaces one of the six Aces. With one more tapped into the bar, four Aces stay on
    // the board beside the bomb.
    PutCard(1, 1, EntityValue::Bomb);
    Tap(*CardAt(0, 0)); // one Ace waits in the bar: the bar and the board both report the bomb
    WaitForFlights();
    Tap(FindCard(EntityValue::Bomb));
    WaitForFlights();
    // Longer than the one-second delay of a win, so a second win started by the other report would
    // be counted too.
    StepSeconds(2.0f);
    EXPECT_EQ(heard.cleared, 1);
    EXPECT_EQ(heard.failed, 0);
    EXPECT_EQ(GameManager::CurrentState(), GameState::EndWin);
}

TEST_F(LevelRulesTest, TheCountdownRunningOutLosesAndLaterNothingElseHappens) {
    LoadRecord(Resting(R"("gameTime": 2)"));
    StepSeconds(2.1f);
    EXPECT_EQ(heard.failed, 1);
    EXPECT_EQ(heard.cleared, 0);
    EXPECT_EQ(GameManager::CurrentState(), GameState::EndLose);
    // Three losses use up the lives of this level, so the last would fail it if it were still
    // being played.
    Game().Lives().OnRemoveLife();
    Game().Lives().OnRemoveLife();
    Game().Lives().OnRemoveLife();
    StepSeconds(1.0f);
    EXPECT_EQ(heard.failed, 1) << "a death after the end is ignored";
}

TEST_F(LevelRulesTest, GoingHomeEndsTheLevelSoTheCountdownFailsNothing) {
    LoadRecord(Resting(R"("gameTime": 1)"));
    // The level is left before its one second is over. The two seconds that follow would run the
    // countdown out if it still counted for this level.
    GoHomeButtonEvents::Clicked.Raise();
    EXPECT_EQ(GameManager::CurrentState(), GameState::Home);
    StepSeconds(2.0f);
    EXPECT_EQ(heard.failed, 0);
    EXPECT_EQ(GameManager::CurrentState(), GameState::Home);
}

TEST_F(LevelRulesTest, ReturnWinsAtOnceDuringPlayOnly) {
    const LevelData& level = LoadRecord(Resting());
    Game().Input().QueueKeyDown(engine::Key::Return);
    // The key is queued and takes effect in this frame. One step is enough, so the shortcut skips
    // the one-second wait of a win by matches.
    Step();
    EXPECT_EQ(heard.cleared, 1);
    EXPECT_EQ(level.StarCount(), 0) << "the shortcut stores no score";
    EXPECT_NE(Game().Grid().Cells().begin(), Game().Grid().Cells().end()) << "nor clears the board";
    // Releasing the key first makes the next press a new one, so the unchanged count comes from
    // the level being over and not from a key still held.
    Game().Input().QueueKeyUp(engine::Key::Return);
    Step();
    Game().Input().QueueKeyDown(engine::Key::Return); // now on the win screen
    Step();
    EXPECT_EQ(heard.cleared, 1);
}

TEST_F(LevelRulesTest, CardsReachingTheLineCostLivesUntilTheLevelIsLost) {
    LoadRecord(Running(R"("lifeCount": 3, "gameTime": 300)"));
    // The loop gives up after 120 seconds, well before the 300 of the countdown, so a loss seen
    // here comes from the lives.
    for (int second = 0; second < 120 && heard.failed == 0; ++second) {
        StepSeconds(1.0f);
    }
    EXPECT_EQ(heard.failed, 1);
    EXPECT_EQ(heard.outOfBound, 3);
    // Three crossings give two gaps. Each must last at least the pause of the line, with a small
    // tolerance for the rounding of summed frame times.
    for (std::size_t i = 1; i < heard.outOfBoundTimes.size(); ++i) {
        EXPECT_GE(heard.outOfBoundTimes[i] - heard.outOfBoundTimes[i - 1],
                  static_cast<double>(LimitWall::pauseTime) - 1e-4);
    }
    EXPECT_EQ(GameManager::CurrentState(), GameState::EndLose);
}

TEST_F(LevelRulesTest, ARowArrivingTogetherCostsOneLifeAndTheRewindPushesTheBoardBack) {
    LoadRecord(Running(R"("lifeCount": 5)"));
    // Single frames stop the loop right at the first crossing, while the line is still paused. The
    // time limit keeps a board that does not arrive from hanging the test.
    while (heard.outOfBound == 0 && Scene().Clock().time < 30.0) {
        Step();
    }
    ASSERT_EQ(heard.outOfBound, 1);
    Step(); // the rest of the row arrives while the line pauses
    EXPECT_EQ(heard.outOfBound, 1);
    EXPECT_EQ(Game().Lives().ActiveLifeCount(), 4);
    EXPECT_TRUE(Game().Wall().disabled);
    // The line works again once its pause is over, so a later card can cost another life.
    StepSeconds(LimitWall::pauseTime);
    EXPECT_FALSE(Game().Wall().disabled);
}

TEST_F(LevelRulesTest, ASpecialCardFallsIntoTheHoleWithoutCostingALife) {
    LoadRecord(Running(R"("lifeCount": 3)"));
    // The front row is emptied so that no ordinary card reaches the line together with the bomb
    // and costs a life.
    for (int x = 0; x < 3; ++x) {
        PutCard(x, 0, std::nullopt);
    }
    PutCard(1, 0, EntityValue::Bomb);
    const int bombsBefore = static_cast<int>(BoardCards(EntityValue::Bomb).size());
    // The cell is watched, not the card, because its collider going off marks the start of the
    // fall.
    KV::Grid::GridCell& bombCell = *Cell(1, 0);
    while (Scene().Clock().time < 30.0 && bombCell.cellCollider->Enabled()) {
        Step(); // until the bomb's cell reaches the line and starts to fall
    }
    // Tells a fall that began from a loop that merely ran out of time.
    ASSERT_FALSE(bombCell.cellCollider->Enabled());
    EXPECT_EQ(heard.outOfBound, 0);
    EXPECT_EQ(Game().Lives().ActiveLifeCount(), 3);
    StepSeconds(2.5f); // the fall, then the bomb is dealt again at the far end
    EXPECT_EQ(static_cast<int>(BoardCards(EntityValue::Bomb).size()), bombsBefore)
        << "the bomb came back at the far end";
}

TEST_F(LevelRulesTest, ACardInTheBarStaysThereWhenItsHomeCellReachesTheLine) {
    LoadRecord(Running(R"("lifeCount": 3)"));
    Item* card = CardAt(0, 0);
    ASSERT_NE(card, nullptr);
    Tap(*card);
    KV::Grid::GridCell& home = *Cell(0, 0);
    // A cell that has left play is parked at z = 1000. Any limit between the board and that place
    // would do, and 500 lies well clear of both.
    while (Scene().Clock().time < 30.0 && home.GetTransform().Position().z < 500.0f) {
        Step();
    }
    EXPECT_FLOAT_EQ(home.GetTransform().Position().z, 1000.0f) << "the home cell left play";
    // The cell must not claim its card back on leaving, or the card would be in two places.
    EXPECT_FALSE(home.HasEntity());
    const std::vector<Item*> bar = BarCards();
    EXPECT_NE(std::find(bar.begin(), bar.end(), card), bar.end()) << "the card stays in the bar";
}

TEST_F(LevelRulesTest, ARestartDealsTheSameBoardAndKeepsPlaying) {
    // Values up to Three over nine cells make the comparison mean something, as a board of Aces
    // alone would look the same after any deal.
    LoadRecord(Resting("", "Three", 3));
    WaitForFlights();
    // A copy of the deal, taken before the tap changes the board.
    const auto first = DealtBoard();
    Tap(*CardAt(1, 0));
    WaitForFlights();
    KV::Scripts::UI::Buttons::InGameRestartButtonEvents::Clicked.Raise();
    // No frame is stepped in between, so the restart must have dealt the board before Raise
    // returns.
    EXPECT_EQ(DealtBoard(), first);
    EXPECT_EQ(GameManager::CurrentState(), GameState::InGame);
    EXPECT_TRUE(BarCards().empty());
}

} // namespace
