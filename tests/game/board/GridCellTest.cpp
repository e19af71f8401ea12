// Board cells in the game scene: what a cell draws when it makes a card, what it releases when it
// is used again, its own error message, and the fall into the hole that deals the fallen card's
// value again at the far end of the board.
#include "game/board/GridCell.h"

#include "engine/pool/ObjectPool.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "game/board/CellSetting.h"
#include "game/board/GridManager.h"
#include "game/cards/Item.h"
#include "game/core/Channels.h"
#include "game/core/RandomManager.h"
#include "game/core/Subscriptions.h"
#include "game/core/SubtractiveRandom.h"
#include "game/levels/LevelData.h"
#include "tests/support/PlaySceneTest.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using engine::LogLevel;
using KV::Grid::CellState;
using KV::Grid::GridCell;

constexpr const char* level = R"({"seed": 21, "scrollGrid": false, "width": 3, "height": 3,
    "spawnQuantityLimit": 9, "inventorySize": 3, "minValue": "Ace", "maxValue": "Five", "freezeRate": 0,
    "rewindRate": 0, "bombRate": 0, "inventoryVerticalOffset": -6})";

// How many draws the level random source made since `before` was copied from it.
int DrawsSince(const SubtractiveRandom& before) {
    const SubtractiveRandom* now = KV::RandomManager::RNG();
    SubtractiveRandom replay = before;
    for (int draws = 0; draws < 100; ++draws) {
        SubtractiveRandom probe = replay;
        SubtractiveRandom current = *now;
        if (probe.NextRaw() == current.NextRaw() && probe.NextRaw() == current.NextRaw()) {
            return draws;
        }
        replay.NextRaw();
    }
    return -1;
}

class GridCellTest : public PlaySceneTest {
protected:
    GridCellTest() {
        LoadRecord(level);
        WaitForFlights();
    }

    const CardSetting& Setting() { return *Game().Grid().ItemSetting(); }
};

TEST_F(GridCellTest, MakingACardDrawsItsValueOnlyWhenAskedTo) {
    struct Case {
        const char* name;
        bool occupied;
        EntityValue preset;
        int draws;
        int events; // GridCell.EntitySpawned
    };
    const Case cases[] = {
        {"a preset value: only the three placement draws", false, EntityValue::Five, 3, 1},
        {"a value to choose: one draw more", false, AnyEntityValue, 4, 1},
        {"an occupied cell: nothing at all", true, AnyEntityValue, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridCell& cell = *Cell(1, 1);
        PutCard(1, 1,
                c.occupied ? std::optional<EntityValue>(EntityValue::Two) : std::optional<EntityValue>());
        Item* before = CardAt(1, 1);
        const SubtractiveRandom rng = *KV::RandomManager::RNG();
        int events = 0;
        Subscriptions listening;
        listening.Add(GridCell::EntitySpawned, this, [&events] { ++events; });
        cell.SpawnRandomCard(Setting(), c.preset, false);
        listening.RemoveAll();

        EXPECT_EQ(DrawsSince(rng), c.draws);
        EXPECT_EQ(events, c.events);
        ASSERT_NE(CardAt(1, 1), nullptr);
        if (c.occupied) {
            EXPECT_EQ(CardAt(1, 1), before);
        } else if (c.preset != AnyEntityValue) {
            EXPECT_EQ(CardAt(1, 1)->Value(), c.preset);
        } else {
            // Ace to Five, both ends included.
            EXPECT_TRUE(CardAt(1, 1)->Value() >= EntityValue::Ace &&
                        CardAt(1, 1)->Value() <= EntityValue::Five);
        }
    }
}

TEST_F(GridCellTest, SettingNoCardIsRefusedWithTheCellsMessage) {
    GridCell& cell = *Cell(0, 0);
    Item* card = CardAt(0, 0);
    ASSERT_NE(card, nullptr);
    cell.SetCard(nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot set null as new entity to Cell '{name}'"));
    Item* held = nullptr;
    EXPECT_TRUE(cell.GetEntity(held));
    EXPECT_EQ(held, card);
}

TEST_F(GridCellTest, AUsedCellReleasesTheCardOfItsLastUse) {
    engine::ObjectPool& pool = Game().Pool();
    GridCell& cell = *Cell(0, 0);
    Item* card = CardAt(0, 0);
    ASSERT_NE(card, nullptr);
    const std::size_t cardsOut = pool.CountInUse("Card");

    // Hide(false) forgets the card without returning it (a card the bar still holds).
    cell.Hide(false);
    EXPECT_EQ(cell.State(), CellState::Empty);
    EXPECT_EQ(cell.GetTransform().Position(), glm::vec3(1000.0f));
    EXPECT_TRUE(pool.IsInUse(card->Object()));

    // A cell going back to the pool takes its card along; its next use releases it first.
    cell.SetCard(card);
    cell.DespawnSelf();
    EXPECT_TRUE(pool.IsInUse(card->Object()));
    cell.Initialize({2, 5}, {1.0f, 2.0f}, *Game().Grid().GetLevelData());
    EXPECT_FALSE(pool.IsInUse(card->Object()));
    EXPECT_EQ(pool.CountInUse("Card"), cardsOut - 1);
    EXPECT_EQ(card->GridPosition(), glm::ivec2(-1, -1));
    EXPECT_EQ(cell.State(), CellState::Empty);
    EXPECT_EQ(cell.GridPosition(), glm::ivec2(2, 5));
    EXPECT_EQ(cell.GetTransform().LocalPosition(), glm::vec3(2.0f, 0.0f, 10.0f));
}

TEST_F(GridCellTest, ASlideToWhereTheCellIsStartsNoTween) {
    GridCell& cell = *Cell(0, 0);
    const std::size_t tweens = Game().Tweens().LiveCount();
    cell.MoveTo(cell.GetTransform().LocalPosition());
    EXPECT_EQ(Game().Tweens().LiveCount(), tweens);
    cell.MoveTo(cell.GetTransform().LocalPosition() + glm::vec3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(Game().Tweens().LiveCount(), tweens + 1);
}

TEST_F(GridCellTest, ACellBackInThePoolTakesNoneOfItsLastMotionsToTheNextBoard) {
    // Two Aces and two fill Aces push both lanes one row back: cell (0, 0) slides away...
    constexpr const char* pushed = R"({"seed": 1, "scrollGrid": false, "width": 2, "height": 1,
        "spawnQuantityLimit": 2, "inventorySize": 4, "minValue": "Ace", "maxValue": "Ace", "freezeRate": 0,
        "rewindRate": 0, "bombRate": 0})";
    // ...but the next board, dealt at once from the same cells, keeps lane 0 where it rests.
    constexpr const char* resting = R"({"seed": 1, "scrollGrid": false, "width": 2, "height": 1,
        "spawnQuantityLimit": 2, "inventorySize": 3, "minValue": "Ace", "maxValue": "Ace", "freezeRate": 0,
        "rewindRate": 0, "bombRate": 0})";
    LoadRecord(pushed);
    LoadRecord(resting);
    WaitForFlights();
    EXPECT_EQ(Cell(0, 0)->GetTransform().LocalPosition(), glm::vec3(0.0f));

    // A fall cut short by a new, smaller board (the falling cell stays in the pool) never deals
    // its card into that board.
    LoadRecord(level);
    int spawned = 0;
    Subscriptions listening;
    listening.Add(KV::Grid::GridManagerEvents::SpawnItem, this, [&spawned](Item*) { ++spawned; });
    Cell(1, 2)->FallInHole();
    StepSeconds(0.5f);
    LoadRecord(resting);
    const std::vector<DealtCell> dealt = DealtBoard();
    StepSeconds(3.0f);
    listening.RemoveAll();
    EXPECT_EQ(spawned, 0);
    EXPECT_EQ(DealtBoard(), dealt);
}

TEST_F(GridCellTest, AFallenCardIsDealtAgainAtTheFarEnd) {
    const CellSetting& fall = *Game().Settings().FindCellSetting("default");
    for (const bool farRowFull : {false, true}) {
        SCOPED_TRACE(farRowFull ? "the farthest row is full: a new row" : "a free cell in the farthest row");
        LoadRecord(level);
        WaitForFlights();
        KV::Grid::GridManager& grid = Game().Grid();
        const int height = grid.Height();
        const int far = height - 1;
        for (int x = 0; farRowFull && x < grid.Width(); ++x) {
            if (CardAt(x, far) == nullptr) {
                PutCard(x, far, EntityValue::Ace);
            }
        }
        GridCell& falling = *Cell(1, 0);
        Item* fallen = CardAt(1, 0);
        ASSERT_NE(fallen, nullptr);
        const EntityValue value = fallen->Value();
        // The first free lane of the farthest row, if any, and where its cell rests now.
        int freeLane = -1;
        for (int x = 0; x < grid.Width() && freeLane < 0; ++x) {
            freeLane = CardAt(x, far) == nullptr ? x : -1;
        }
        ASSERT_EQ(freeLane < 0, farRowFull);
        const glm::vec3 freePlace =
            freeLane >= 0 ? Cell(freeLane, far)->GetTransform().Position() : glm::vec3(0);
        int spawned = 0;
        int events = 0;
        Subscriptions listening;
        listening.Add(KV::Grid::GridManagerEvents::SpawnItem, this,
                      [&spawned, fallen](Item* card) { spawned += card == fallen ? 1 : 0; });
        listening.Add(GridCell::EntitySpawned, this, [&events] { ++events; });

        falling.FallInHole();
        StepSeconds(fall.ThrowTime() + fall.FallTime() + 0.1f);
        listening.RemoveAll();

        EXPECT_EQ(spawned, 1);
        EXPECT_EQ(falling.State(), CellState::Empty);
        EXPECT_EQ(falling.GetTransform().Position(), glm::vec3(1000.0f));
        EXPECT_FALSE(Game().Pool().IsInUse(fallen->Object()));
        if (farRowFull) {
            EXPECT_EQ(grid.Height(), height + 1);
            ASSERT_NE(CardAt(0, height), nullptr);
            EXPECT_EQ(CardAt(0, height)->Value(), value);
            for (int x = 1; x < grid.Width(); ++x) {
                EXPECT_EQ(CardAt(x, height), nullptr);
            }
            EXPECT_EQ(events, 1); // the new card counts toward the goal again
        } else {
            EXPECT_EQ(grid.Height(), height);
            ASSERT_NE(CardAt(freeLane, far), nullptr);
            EXPECT_EQ(CardAt(freeLane, far)->Value(), value);
            // One row further from the line, for the next gravity pass to slide it in.
            EXPECT_EQ(Cell(freeLane, far)->GetTransform().Position(),
                      freePlace + glm::vec3(0.0f, 0.0f, Game().Grid().GetLevelData()->HeightSpacing()));
            EXPECT_EQ(events, 0);
        }
    }
}

} // namespace
