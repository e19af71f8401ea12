// The play invariants: quiet through taps, a mismatch, a match, a bomb and the win that follows;
// each kind of broken state named when a test breaks the game on purpose.
#include "app/PlayInvariants.h"

#include "game/board/GridCell.h"
#include "game/board/GridManager.h"
#include "game/cards/Item.h"
#include "game/core/Channels.h"
#include "game/core/GameManager.h"
#include "game/core/Subscriptions.h"
#include "tests/support/PlaySceneTest.h"

#include <functional>
#include <gmock/gmock.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;
constexpr auto Ace = EntityValue::Ace;
constexpr auto Two = EntityValue::Two;
constexpr auto Bomb = EntityValue::Bomb;

// Three lanes that stay where they are; the board is then laid out by hand.
constexpr std::string_view restingBoard =
    R"({"seed": 5, "scrollGrid": false, "width": 3, "height": 3, "spawnQuantityLimit": 9,
        "minValue": "Ace", "maxValue": "Ace", "freezeRate": 0, "rewindRate": 0, "bombRate": 0})";

class PlayInvariantsTest : public PlaySceneTest {
protected:
    PlayInvariantsTest() {
        LoadRecord(restingBoard);
        // Rows from the line outward; every other cell of the board is emptied.
        const std::vector<std::vector<std::optional<EntityValue>>> rows{
            {Ace, Ace, Two}, {Ace, Two, Two}, {Bomb, std::nullopt, std::nullopt}};
        for (const KV::Grid::GridCell* cell : Game().Grid().Cells()) {
            const glm::ivec2 at = cell->GridPosition();
            const bool laid = at.y < static_cast<int>(rows.size());
            PutCard(at.x, at.y,
                    laid ? rows[static_cast<std::size_t>(at.y)][static_cast<std::size_t>(at.x)]
                         : std::nullopt);
        }
    }

    // Plays `seconds` frame by frame; the first problem found after a frame, empty for none.
    std::string Checked(float seconds) {
        const auto frames = static_cast<int>(seconds / frame);
        for (int i = 0; i < frames; ++i) {
            Step();
            if (std::string problem = PlayInvariants::Check(Game()); !problem.empty()) {
                return problem;
            }
        }
        return {};
    }
};

TEST_F(PlayInvariantsTest, StaySoundThroughAMismatchAMatchABombAndTheWin) {
    int matches = 0;
    Subscriptions listening;
    listening.Add(LevelControllerEvents::MatchCompleted, this, [&matches](EntityValue) { ++matches; });
    ASSERT_EQ(PlayInvariants::Check(Game()), "");
    EXPECT_EQ(Checked(1.0f), "");

    Tap(FindCard(Ace));
    Tap(FindCard(Two)); // both fly home when the first lands
    EXPECT_EQ(Checked(1.5f), "");
    EXPECT_TRUE(BarCards().empty());

    for (int i = 0; i < 3; ++i) {
        Tap(FindCard(Ace));
        EXPECT_EQ(Checked(0.6f), "");
    }
    EXPECT_EQ(matches, 1);

    Tap(FindCard(Two)); // one Two waits in the bar while the bomb takes them all
    EXPECT_EQ(Checked(0.6f), "");
    Tap(FindCard(Bomb));
    EXPECT_EQ(Checked(2.5f), ""); // the flights, then the win clears the level away
    EXPECT_EQ(GameManager::CurrentState(), GameState::EndWin);
    listening.RemoveAll();
}

class BrokenPlayTest;

struct Breakage {
    const char* name;
    std::function<void(BrokenPlayTest&)> breakIt;
    const char* report;
};

class BrokenPlayTest : public PlayInvariantsTest, public ::testing::WithParamInterface<Breakage> {
public:
    // What the cases break the game with.
    using PlaySceneTest::CardAt;
    using PlaySceneTest::Cell;
    using PlaySceneTest::PutCard;
    using PlaySceneTest::Tap;
    using PlaySceneTest::WaitForFlights;
};

TEST_P(BrokenPlayTest, IsReported) {
    WaitForFlights();
    ASSERT_EQ(PlayInvariants::Check(Game()), "");
    GetParam().breakIt(*this);
    EXPECT_THAT(PlayInvariants::Check(Game()), HasSubstr(GetParam().report));
}

INSTANTIATE_TEST_SUITE_P(
    PlayInvariants, BrokenPlayTest,
    ::testing::Values(Breakage{"ACardHeldByTwoCells",
                               [](BrokenPlayTest& test) { test.Cell(1, 2)->SetCard(test.CardAt(0, 0)); },
                               "the Ace of (0, 0) is held by 2 board cells: (0, 0) and (1, 2)"},
                      Breakage{"ACardNobodyHolds",
                               [](BrokenPlayTest& test) { test.Cell(2, 0)->ClearEntity(false); },
                               "the Two of (2, 0) is in play but in no cell, no slot and no flight"},
                      Breakage{"AValueThatNoLongerMakesWholeMatches",
                               [](BrokenPlayTest& test) { test.PutCard(2, 2, Ace); },
                               "4 Ace cards are in play, not a multiple of 3"},
                      Breakage{"ABarCardItsHomeLetGoOf",
                               [](BrokenPlayTest& test) {
                                   test.Tap(*test.CardAt(0, 0));
                                   test.WaitForFlights();
                                   test.Cell(0, 0)->ClearEntity(false);
                               },
                               "the Ace of (0, 0) is in bar slot 0 but its home cell let go of it"},
                      Breakage{"ABarCardBackInThePool",
                               [](BrokenPlayTest& test) {
                                   Item& card = *test.CardAt(0, 0);
                                   test.Tap(card);
                                   test.WaitForFlights();
                                   card.DespawnSelf(); // as if the board had thrown it away
                               },
                               "the Ace of (-1, -1) is held by bar slot 0 but is out of play"}),
    [](const ::testing::TestParamInfo<Breakage>& param) { return std::string(param.param.name); });

} // namespace
