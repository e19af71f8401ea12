// The rank board: the rank it keeps in the store, the climb of a show with progress, the popup
// that opens a frame later with its counter running, and the rows of made-up players around it.
#include "engine/services/RankBoard.h"

#include "engine/scene/Random.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"
#include "engine/tween/TweenSystem.h"
#include "tests/engine/ui/UiScene.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine {
namespace {

// Gives each test a fresh memory store and one board whose climbs are exact. The tests put a rank
// in the store, call a show, step frames so that the popup opens and its counter runs, then
// compare the board with the store.
class RankBoardTest : public UiScene {
protected:
    RankBoardTest() {
        // Installed before the board wakes, so the board finds this store from its first moment.
        Storage::Use(&store);
        // A fixed seed makes the random draws the same on every run.
        Random::Seed(7);
        // Created inactive, so the size and the settings are in place before SetActive wakes the
        // board.
        SceneObject& object = scene.CreateObject("RankBoard", &root.GetTransform(), false);
        object.AddComponent<RectTransform>().SetSizeOffset({920.0f, 1000.0f});
        board = &object.AddComponent<RankBoard>();
        // With equal smallest and largest steps the climb is exactly 40, as in 500 to 460 or 200
        // to 160.
        board->Settings().smallestRankStep = 40;
        board->Settings().largestRankStep = 40;
        object.SetActive(true);
    }
    // The store is a member and is destroyed right after this body, before the scene in the base
    // class, so the slot must not point at it any longer.
    ~RankBoardTest() override { Storage::Use(nullptr); }

    void StepSeconds(float seconds) {
        // Rounded to the nearest frame, since a float quotient just below a whole number would
        // otherwise lose one.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / frame)); ++i) {
            scene.Step(frame);
        }
    }

    MemoryStore store;
    // Member initialisers run before the constructor body, so the tween system exists before the
    // board is created.
    TweenSystem& tweens = scene.AddSystem<TweenSystem>(scene);
    RankBoard* board = nullptr;
};

TEST_F(RankBoardTest, AFirstRankIsDrawnBetweenTheStartingRanksAndKept) {
    EXPECT_EQ(RankBoard::Instance(), board);
    // Drawn twenty times, because a single draw could fall inside the range by luck.
    for (int i = 0; i < 20; ++i) {
        board->ResetRank();
        const int rank = store.GetInt(RankBoard::rankKey, 0);
        EXPECT_GE(rank, board->Settings().lowestStartingRank);
        EXPECT_LE(rank, board->Settings().highestStartingRank);
    }
    // Without a stored rank, StoredRank draws one and writes it; the second call must return that
    // rank and not draw again.
    store.DeleteKey(RankBoard::rankKey);
    const int first = board->StoredRank();
    EXPECT_EQ(store.GetInt(RankBoard::rankKey, 0), first);
    EXPECT_EQ(board->StoredRank(), first);
}

TEST_F(RankBoardTest, AShowWithProgressStoresTheClimbAtOnceAndOpensNextFrameWithTheCounterRunning) {
    store.SetInt(RankBoard::rankKey, 500);
    board->Settings().rankCounterAnimationDuration = 1.0f;
    board->ShowWithProgress();
    // 500 - 40 is already in the store while the popup is still closed, so the climb does not
    // depend on the animation finishing.
    EXPECT_EQ(store.GetInt(RankBoard::rankKey, 0), 460);
    EXPECT_FALSE(board->IsOpen());

    scene.Step(frame);
    ASSERT_TRUE(board->IsOpen());
    EXPECT_EQ(board->DisplayedRank(), 500);
    StepSeconds(0.5f);
    EXPECT_LT(board->DisplayedRank(), 500);
    EXPECT_GT(board->DisplayedRank(), 460);
    // 1.1 seconds in all, past the one second the counter runs.
    StepSeconds(0.6f);
    EXPECT_EQ(board->DisplayedRank(), 460);

    // The player's row in the middle, the made-up players around it, each under its own rank.
    const std::vector<RankBoard::Row>& rows = board->Rows();
    ASSERT_EQ(rows.size(), 5u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Five rows centred on rank 460 run from 458 to 462, which puts the player at index 2.
        EXPECT_EQ(rows[i].rank, 458 + static_cast<int>(i));
        EXPECT_EQ(rows[i].player, i == 2);
        EXPECT_EQ(rows[i].name, i == 2 ? "You" : RankBoard::NameForRank(rows[i].rank));
    }
}

TEST_F(RankBoardTest, AShowWithoutProgressKeepsTheRankAndTheRankNeverGoesBelowOne) {
    store.SetInt(RankBoard::rankKey, 300);
    board->Settings().rankCounterAnimationDuration = 0.0f;
    board->ShowWithoutProgress();
    scene.Step(frame);
    EXPECT_EQ(store.GetInt(RankBoard::rankKey, 0), 300);
    EXPECT_EQ(board->DisplayedRank(), 300);

    // 3 - 40 would be -37, so the rank is held at 1.
    store.SetInt(RankBoard::rankKey, 3);
    board->ShowWithProgress();
    scene.Step(frame);
    EXPECT_EQ(store.GetInt(RankBoard::rankKey, 0), 1);
    EXPECT_EQ(board->DisplayedRank(), 1);
    ASSERT_EQ(board->Rows().size(), 3u); // nobody above the first
    EXPECT_EQ(board->Rows()[0].rank, 1);
    EXPECT_TRUE(board->Rows()[0].player);
}

TEST_F(RankBoardTest, HideClosesThePopupAndDropsAnOpeningStillWaiting) {
    store.SetInt(RankBoard::rankKey, 200);
    board->ShowWithoutProgress();
    scene.Step(frame);
    ASSERT_TRUE(board->IsOpen());
    board->Hide();
    EXPECT_FALSE(board->IsOpen());

    board->ShowWithProgress();
    board->Hide();
    // Several frames pass, so an opening that Hide had failed to drop would show.
    StepSeconds(0.1f);
    EXPECT_FALSE(board->IsOpen());
    EXPECT_EQ(store.GetInt(RankBoard::rankKey, 0), 160); // the climb was stored all the same
}

TEST_F(RankBoardTest, ASecondBoardStaysOutOfTheSlot) {
    SceneObject& other = scene.CreateObject("OtherBoard", &root.GetTransform(), false);
    other.AddComponent<RectTransform>();
    other.AddComponent<RankBoard>();
    other.SetActive(true);
    EXPECT_EQ(RankBoard::Instance(), board);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "A second rank board woke on OtherBoard; the one on RankBoard stays in use."));
    // Destruction waits for FlushDestroyed. Afterwards the slot is empty: the second board does
    // not move up into it, and board must not be used any more.
    scene.Destroy(board->Object());
    scene.FlushDestroyed();
    EXPECT_EQ(RankBoard::Instance(), nullptr);
}

} // namespace
} // namespace engine
