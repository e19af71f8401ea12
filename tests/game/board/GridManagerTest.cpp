// The board on the game scene as the program assembles it: what a build deals and in which order
// it draws from the level random source, the completion into whole groups, the front card,
// gravity, the row and lane queries and the board's own messages.
#include "game/board/GridManager.h"

#include "engine/scene/SceneObject.h"
#include "game/board/GridCell.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/Item.h"
#include "game/core/Channels.h"
#include "game/core/Subscriptions.h"
#include "game/core/SubtractiveRandom.h"
#include "game/levels/LevelData.h"
#include "tests/support/PlaySceneTest.h"

#include <array>
#include <fmt/core.h>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::LogLevel;
using KV::Grid::GridCell;
using KV::Grid::GridManager;

// A level record of a board at rest at the origin, with the fields of a case.
std::string Record(std::string_view fields) {
    // Doubled braces are fmt's escape for literal ones, and the last {} takes the fields. They
    // follow a comma, so a caller passes at least one field and ends without a comma of its own.
    return fmt::format(R"({{"scrollGrid": false, "inventoryVerticalOffset": -6, {}}})", fields);
}

// The helpers work on the board that is currently built, so a test loads a level before it calls
// them. ExpectWholeBoard judges a deal as it came out; Arrange throws the dealt cards away and
// lays out a small position by hand, keeping the cells and the board's size.
class GridManagerTest : public PlaySceneTest {
protected:
    GridManager& Grid() { return Game().Grid(); }

    // What every build promises: a whole rectangle in row-major order whose cells know their
    // place, each made cell counted, every normal value in whole groups of the bar's size, and
    // blank cells only in the last row, which has at least one.
    void ExpectWholeBoard(const LevelData& level) {
        const std::vector<DealtCell> board = DealtBoard();
        const int width = Grid().Width();
        const int height = Grid().Height();
        // A failed ASSERT returns from this helper only; the calling test runs on.
        ASSERT_EQ(static_cast<int>(board.size()), width * height);
        EXPECT_EQ(Grid().ObjectSpawnedCount(), width * height);
        // The deal ends with a row that has a blank cell, so the board outgrows the level's own
        // height even when the random cards fill it exactly: 4 lanes and 4 rows with 16 cards come
        // out 5 rows high.
        EXPECT_GT(height, level.Height());
        std::map<EntityValue, int> counts;
        int lastRowBlanks = 0;
        for (std::size_t i = 0; i < board.size(); ++i) {
            const auto index = static_cast<int>(i);
            // Row-major order: with 4 lanes, index 17 is lane 17 % 4 = 1 in row 17 / 4 = 4.
            EXPECT_EQ(board[i].position, glm::ivec2(index % width, index / width)) << "cell " << i;
            if (board[i].value) {
                ++counts[*board[i].value];
            } else {
                EXPECT_EQ(board[i].position.y, height - 1) << "a blank cell before the last row, cell " << i;
                ++lastRowBlanks;
            }
        }
        EXPECT_GE(lastRowBlanks, 1);
        for (const auto& [value, count] : counts) {
            // Special cards are counted above as well, but they need not come in whole groups.
            if (IsNormalValue(value)) {
                EXPECT_EQ(count % level.InventorySize(), 0) << engine::NameOf(value) << " occurs " << count;
            }
        }
    }

    // Empties every board cell and puts each back at its resting place; then deals the cards of
    // `lanes` (lane 0 first, each one row 0 up): '.' none, 'A' or '2'..'9' a value, 'F', 'R', 'B'
    // the special cards.
    void Arrange(const std::vector<std::string>& lanes) {
        const LevelData& level = *Grid().GetLevelData();
        for (GridCell* cell : Grid().Cells()) {
            // Every cell is emptied before any card is dealt, so cells that `lanes` does not
            // mention end up empty as well.
            cell->ClearEntity(true);
            const glm::ivec2 place = cell->GridPosition();
            // Gravity moves cells away from their rows, so the place is worked out again from the
            // grid position. With a height spacing of 2, row 5 rests at z = 10, or at -10 on an
            // inverted level.
            cell->GetTransform().SetLocalPosition(
                {static_cast<float>(place.x) * level.WidthSpacing(), 0.0f,
                 static_cast<float>(place.y) * level.HeightSpacing() * (level.InvertLevel() ? -1.0f : 1.0f)});
        }
        // Lanes and strings may be shorter than the board; the cells beyond their ends stay empty.
        for (std::size_t x = 0; x < lanes.size(); ++x) {
            for (std::size_t y = 0; y < lanes[x].size(); ++y) {
                if (const std::optional<EntityValue> value = Parse(lanes[x][y])) {
                    PutCard(static_cast<int>(x), static_cast<int>(y), value);
                }
            }
        }
    }

    static std::optional<EntityValue> Parse(char c) {
        switch (c) {
        case 'A':
            return EntityValue::Ace;
        case 'F':
            return EntityValue::Freeze;
        case 'R':
            return EntityValue::Rewind;
        case 'B':
            return EntityValue::Bomb;
        case '.':
            return std::nullopt;
        default:
            // The digit's number is the enumerator's value, so '5' becomes the card with value 5.
            // Nothing here checks the character: layouts keep to the ones listed above Arrange.
            return static_cast<EntityValue>(c - '0');
        }
    }
};

TEST_F(GridManagerTest, ShippedLevelsDealTheSameBoardEveryTimeInWholeGroups) {
    for (const char* name : {"Level_01", "Level_02", "Level_03"}) {
        SCOPED_TRACE(name);
        const LevelData& level = LoadLevel(name);
        const std::vector<DealtCell> first = DealtBoard();
        ExpectWholeBoard(level);

        LoadLevel(name);
        // Raised on the channel itself, so the reload goes through the game's own listener and not
        // through LoadLevel.
        EXPECT_EQ(DealtBoard(), first);
        // The in-game restart button reloads the level with the same seed.
        KV::Scripts::UI::Buttons::InGameRestartButtonEvents::Clicked.Raise();
        EXPECT_EQ(DealtBoard(), first);
    }
    // Every value the shipped card settings deal has a model that fits the tap volume.
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "No collider found on item... Creating default collider"));
    // Checked after the loop, so it covers all three levels, each with its first load, its second
    // load and its restart.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(GridManagerTest, DrawsFromTheLevelSourceInDealOrder) {
    struct Case {
        const char* name;
        int freeze, rewind, bomb; // percent
    };
    // Each random card costs its rolls, a value draw if no roll hit, and three placement draws.
    // With rates of 0 that is 3 + 1 + 3 = 7 draws, with a sure freeze 1 + 3 = 4, and a rewind that
    // hits on the second roll makes 2 + 3 = 5. One draw too many or too few shifts everything
    // dealt after it.
    const Case cases[] = {
        {"rates of 0 still spend three rolls on every random card", 0, 0, 0},
        {"a roll that hits ends the rolls of its card", 30, 30, 30},
        {"a sure freeze rolls once", 100, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadRecord(Record(fmt::format(R"("seed": 0, "width": 3, "height": 2, "spawnQuantityLimit": 6,
            "inventorySize": 3, "minValue": "Ace", "maxValue": "Four", "posOffset": 0.7, "rotOffset": 180,
            "freezeRate": {}, "rewindRate": {}, "bombRate": {})",
                                      c.freeze, c.rewind, c.bomb)));

        // The same seed, drawn again in the order the deal promises.
        SubtractiveRandom rng(0);
        // The span is taken in float and the scaling done in double, narrowed once at the end. The
        // offsets below are compared for exact equality, so another order of rounding could fail
        // on the last bit.
        const auto nextFloat = [&rng](float min, float max) {
            const double unit = rng.NextUnit();
            return static_cast<float>(unit * static_cast<double>(max - min) + static_cast<double>(min));
        };
        // The upper bound is exclusive, so a roll is 1 to 100: a rate of 0 never hits and a rate
        // of 100 always does.
        const auto roll = [&rng](int rate) { return rate >= rng.NextInRange(1, 101); };
        const std::vector<DealtCell> board = DealtBoard();
        for (std::size_t i = 0; i < board.size(); ++i) {
            SCOPED_TRACE(i);
            if (!board[i].value) {
                continue; // a blank cell draws nothing
            }
            // Cells from index 6 on are fill cards. Their value follows from the completion, so
            // they cost no rolls and no value draw, only the three placement draws below.
            if (i < 6) { // the random cells
                EntityValue expected = EntityValue::Ace;
                // The chain stops at the first hit, and the later rolls are then not drawn at all.
                // Rolling all three up front would put the replay out of step with the board.
                if (roll(c.freeze)) {
                    expected = EntityValue::Freeze;
                } else if (roll(c.rewind)) {
                    expected = EntityValue::Rewind;
                } else if (roll(c.bomb)) {
                    expected = EntityValue::Bomb;
                } else {
                    // The bound is exclusive here too: 1 to 4, Ace to Four.
                    expected = static_cast<EntityValue>(rng.NextInRange(1, 5));
                }
                EXPECT_EQ(board[i].value, expected);
            }
            // Separate statements fix the order of the draws: sideways, depth, then yaw. As
            // arguments of one call they could be evaluated in any order.
            const float x = nextFloat(-0.7f, 0.7f);
            const float z = nextFloat(-0.7f, 0.7f);
            const float yaw = nextFloat(-180.0f, 180.0f);
            EXPECT_EQ(board[i].offset, glm::vec3(x, 0.0f, z));
            EXPECT_EQ(board[i].yaw, yaw);
        }
        if (c.freeze == 100) {
            // Seed 0 draws 0.7262432699679598 (a roll of 73) and then 0.8173253595909687: the
            // first card is a Freeze whose sideways offset comes from the second draw.
            EXPECT_EQ(board[0].value, EntityValue::Freeze);
            EXPECT_EQ(board[0].offset.x, static_cast<float>(0.8173253595909687 * static_cast<double>(1.4f) +
                                                            static_cast<double>(-0.7f)));
        }
    }
}

TEST_F(GridManagerTest, CompletionFillsWholeGroupsAfterTheRandomCells) {
    struct Case {
        const char* name;
        const char* fields;
        int randomCells;
        int height; // 0: whatever the deal needs
    };
    const Case cases[] = {
        {"4 lanes, 10 rows, limit 40: the completion starts in row 10",
         R"("seed": 404, "width": 4, "height": 10, "spawnQuantityLimit": 40, "inventorySize": 3,
            "minValue": "Ace", "maxValue": "Five")",
         40, 0},
        {"fill cards ending at the last lane open a wholly blank row",
         R"("seed": 5, "width": 2, "height": 1, "spawnQuantityLimit": 2, "inventorySize": 4,
            "minValue": "Ace", "maxValue": "Ace")",
         2, 3},
        {"extra whole rows and part of a last row before the completion",
         R"("seed": 9, "width": 3, "height": 2, "spawnQuantityLimit": 10, "inventorySize": 3,
            "minValue": "Two", "maxValue": "Four")",
         10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelData& level = LoadRecord(Record(c.fields));
        ExpectWholeBoard(level);
        const std::vector<DealtCell> board = DealtBoard();
        const int width = Grid().Width();
        // In the two-lane case the 2 random Aces fill row 0 and the 2 fill Aces that complete the
        // group of 4 fill row 1. No blank is left there, so a third row is opened.
        if (c.height != 0) {
            EXPECT_EQ(Grid().Height(), c.height);
        }
        // The random cells all hold cards; then come the fill cards in value order, then blanks.
        for (int i = 0; i < c.randomCells; ++i) {
            EXPECT_TRUE(board[static_cast<std::size_t>(i)].value.has_value()) << "random cell " << i;
        }
        // Guards the index on the next line: the completion must have added at least one cell.
        ASSERT_GT(static_cast<int>(board.size()), c.randomCells);
        // The completion goes on right after the last random cell, even in the middle of a row. In
        // the third case 10 cards on 3 lanes end at (0, 3), so cell 10 is (1 , 3).
        EXPECT_EQ(board[static_cast<std::size_t>(c.randomCells)].position,
                  glm::ivec2(c.randomCells % width, c.randomCells / width));
        std::optional<EntityValue> previous;
        bool blanks = false;
        // One pass checks the shape of the tail. Values may repeat but never fall, since a group
        // can lack several cards of one value, and after the first blank no card may follow.
        for (std::size_t i = static_cast<std::size_t>(c.randomCells); i < board.size(); ++i) {
            if (!board[i].value) {
                blanks = true;
                continue;
            }
            EXPECT_FALSE(blanks) << "a fill card after a blank cell, cell " << i;
            EXPECT_TRUE(!previous || *previous <= *board[i].value) << "fill cards out of value order";
            previous = board[i].value;
        }
    }
}

TEST_F(GridManagerTest, SevenFivesAndNineSixesGetTwoFillFives) {
    // Seed 17 deals 7 Fives and 9 Sixes into the 16 random cells of this board.
    LoadRecord(Record(R"("seed": 17, "width": 4, "height": 4, "spawnQuantityLimit": 16, "inventorySize": 3,
        "minValue": "Five", "maxValue": "Six", "freezeRate": 0, "rewindRate": 0, "bombRate": 0)"));
    const std::vector<DealtCell> board = DealtBoard();
    // 16 random cells and 2 fill cards make 18, rounded up to whole rows of 4: 20 cells in 5 rows.
    ASSERT_EQ(board.size(), 20u);
    int fives = 0;
    int sixes = 0;
    for (std::size_t i = 0; i < 16; ++i) {
        fives += board[i].value == EntityValue::Five ? 1 : 0;
        sixes += board[i].value == EntityValue::Six ? 1 : 0;
    }
    // These two check the premise, not the completion: they stop the test if the seed deals
    // another mix. 7 Fives need 2 more to reach 9, while 9 Sixes are already three groups of 3.
    ASSERT_EQ(fives, 7);
    ASSERT_EQ(sixes, 9);
    EXPECT_EQ(board[16].value, EntityValue::Five);
    EXPECT_EQ(board[17].value, EntityValue::Five);
    EXPECT_FALSE(board[18].value.has_value());
    EXPECT_FALSE(board[19].value.has_value());
    EXPECT_EQ(Grid().Height(), 5);
}

TEST_F(GridManagerTest, FrontCardIsTheNearestNormalCardLowestLaneOnATie) {
    struct Case {
        const char* name;
        std::vector<std::string> lanes;
        // At most one cell per lane, in lane order; a lane without a normal card adds no entry.
        std::vector<glm::ivec2> frontCells;
        int frontLane; // -1: none
    };
    // The first character of a string is row 0, the row nearest the line. In the third case lane 0
    // has its Five in row 1 behind a Bomb, lane 1 has one in row 2, and lane 2 has only special
    // cards, so lane 0 leads.
    const Case cases[] = {
        {"a tie of depths goes to the lowest lane", {"5..", "5..", "5.."}, {{0, 0}, {1, 0}, {2, 0}}, 0},
        {"the strictly nearest card wins", {".5.", "5..", "..5"}, {{0, 1}, {1, 0}, {2, 2}}, 1},
        {"special cards are passed over", {"B5.", "..5", "FR."}, {{0, 1}, {1, 2}}, 0},
        {"no normal card, no front card", {"B..", "F..", "R.."}, {}, -1},
    };
    LoadRecord(Record(R"("seed": 3, "width": 3, "height": 3, "spawnQuantityLimit": 9, "inventorySize": 3,
        "minValue": "Ace", "maxValue": "Three", "freezeRate": 0, "rewindRate": 0, "bombRate": 0)"));
    // Cells can still be sliding after a deal. Those motions have to end before Arrange sets the
    // places by hand, because the front card is judged by depth.
    WaitForFlights();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Arrange(c.lanes);
        std::vector<glm::ivec2> front;
        for (const GridCell* cell : Grid().GetFrontCells()) {
            front.push_back(cell->GridPosition());
        }
        EXPECT_EQ(front, c.frontCells);
        const GridCell* nearest = Grid().GetFrontCell();
        // A null front cell is mapped to -1 to match the table.
        EXPECT_EQ(nearest != nullptr ? nearest->GridPosition().x : -1, c.frontLane);
        // Cleared means that no normal card is left: in the last case a Bomb, a Freeze and a
        // Rewind still lie on the board.
        EXPECT_EQ(Grid().BoardCleared(), c.frontLane < 0);
    }
}

TEST_F(GridManagerTest, GravityPacksALaneAgainstTheFarEnd) {
    for (const bool inverted : {false, true}) {
        SCOPED_TRACE(inverted ? "inverted level" : "normal level");
        // 15 Aces fill five rows; the completion adds one blank row: 6 rows.
        LoadRecord(Record(fmt::format(R"("seed": 2, "width": 3, "height": 5, "spawnQuantityLimit": 15,
            "inventorySize": 3, "minValue": "Ace", "maxValue": "Ace", "freezeRate": 0, "rewindRate": 0,
            "bombRate": 0, "heightSpacing": 2, "invertLevel": {})",
                                      inverted)));
        // 15 Aces are already five groups of 3, so the sixth row comes from the blank cells alone.
        // The six-character lane below needs exactly this height.
        ASSERT_EQ(Grid().Height(), 6);
        // Right after the build the cells rest at their own rows, the far end away from the line.
        const float side = inverted ? -1.0f : 1.0f;
        // Depths are local to the board's root and must be read before WaitForFlights, since the
        // slides that follow the deal change them.
        for (int y = 0; y < 6; ++y) {
            EXPECT_EQ(Cell(0, y)->GetTransform().LocalPosition().z, side * 2.0f * static_cast<float>(y));
        }
        WaitForFlights();
        Arrange({"A.A..A"});
        // Taken after Arrange, so it holds the resting depths, and the empty cells can be compared
        // with where they stood just before gravity.
        std::array<float, 6> before{};
        for (int y = 0; y < 6; ++y) {
            before[static_cast<std::size_t>(y)] = Cell(0, y)->GetTransform().LocalPosition().z;
        }

        Grid().LineGravity(EntityValue::Ace);
        WaitForFlights();

        // Rows 5, 2 and 0 end at the depths of rows 5, 4 and 3.
        EXPECT_EQ(Cell(0, 5)->GetTransform().LocalPosition(), glm::vec3(0.0f, 0.0f, side * 10.0f));
        // Gravity slides the cells and leaves their grid positions alone, so Cell(0, 2) still
        // finds the card that now lies at the depth of row 4. The cards keep their order along the
        // lane.
        EXPECT_EQ(Cell(0, 2)->GetTransform().LocalPosition(), glm::vec3(0.0f, 0.0f, side * 8.0f));
        EXPECT_EQ(Cell(0, 0)->GetTransform().LocalPosition(), glm::vec3(0.0f, 0.0f, side * 6.0f));
        // An empty cell stays put even when a card slides onto its depth: the cell of row 4 rests
        // at 8, where the cell of row 2 has just arrived.
        for (const int empty : {1, 3, 4}) {
            EXPECT_EQ(Cell(0, empty)->GetTransform().LocalPosition().z,
                      before[static_cast<std::size_t>(empty)])
                << "the empty cell of row " << empty << " moved";
        }
    }
}

TEST_F(GridManagerTest, RowAndLaneQueriesRefusePlacesOffTheBoard) {
    LoadRecord(Record(R"("seed": 3, "width": 3, "height": 3, "spawnQuantityLimit": 9, "inventorySize": 3,
        "minValue": "Ace", "maxValue": "Three")"));
    // Read from the built board, because the completion makes it higher than the 3 rows of the
    // record, and the last valid row and the first invalid one depend on it.
    const int height = Grid().Height();
    struct Case {
        bool row; // GetHorizontal, else GetVertical
        int index;
        std::optional<std::string> error;
    };
    const Case cases[] = {
        {true, 0, std::nullopt},
        {true, height - 1, std::nullopt},
        {true, -1, "Y value -1 is not valid."},
        {true, height, fmt::format("Y value {} is not valid.", height)},
        {false, 2, std::nullopt},
        {false, 3, "X value 3 is not valid."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} {}", c.row ? "row" : "lane", c.index));
        // Without this, a message logged by an earlier case could satisfy a later one.
        log.Clear();
        const auto cells = c.row ? Grid().GetHorizontal(c.index) : Grid().GetVertical(c.index);
        if (c.error) {
            EXPECT_FALSE(cells.has_value());
            EXPECT_TRUE(log.Contains(LogLevel::Error, *c.error));
            continue;
        }
        ASSERT_TRUE(cells.has_value());
        ASSERT_EQ(static_cast<int>(cells->size()), c.row ? Grid().Width() : height);
        for (std::size_t i = 0; i < cells->size(); ++i) {
            const auto along = static_cast<int>(i);
            // The cells come in ascending order: row 2 gives (0, 2), (1, 2), (2, 2), and a lane
            // starts at row 0.
            EXPECT_EQ((*cells)[i]->GridPosition(),
                      c.row ? glm::ivec2(along, c.index) : glm::ivec2(c.index, along));
        }
    }
}

TEST_F(GridManagerTest, ABarCardWithoutAHomeCellStaysInTheBar) {
    LoadRecord(Record(R"("seed": 3, "width": 3, "height": 3, "spawnQuantityLimit": 9, "inventorySize": 3,
        "minValue": "Ace", "maxValue": "Three")"));
    WaitForFlights();
    Item& card = *CardAt(0, 0);
    // The first tap takes the card from the board to the bar. The flight has to end before the
    // second tap, which asks for the way back.
    Tap(card);
    WaitForFlights();
    ASSERT_EQ(BarCards(), std::vector<Item*>{&card});

    int gravity = 0;
    Subscriptions listening;
    // Subscribed after the first tap, so only what the second one causes is counted.
    listening.Add(KV::Grid::GridManagerEvents::ApplyGravity, this, [&gravity](EntityValue) { ++gravity; });
    // The card finds its home cell by this position. With 3 lanes, (9, 9) lies off the board, so
    // the lookup fails.
    card.SetGridPosition({9, 9});
    Tap(card);
    listening.RemoveAll();

    EXPECT_TRUE(log.Contains(LogLevel::Error, "OnPlace Couldn't get Cell at position (9, 9)"));
    EXPECT_TRUE(card.inInventory);
    EXPECT_EQ(BarCards(), std::vector<Item*>{&card});
    // The gravity event is raised once even though the card did not go back to the board.
    EXPECT_EQ(gravity, 1);
}

} // namespace
