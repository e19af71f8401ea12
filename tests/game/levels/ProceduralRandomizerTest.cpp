// The procedural level tool: which band a level index takes, the order of its draws, and what
// it refuses.
#include "game/levels/ProceduralRandomizer.h"

#include "engine/scene/Log.h"
#include "game/core/SubtractiveRandom.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelDataRandomizer.h"

#include <gtest/gtest.h>

namespace {

using Difficulty = DifficultySetting::Difficulty;

// Lanes get a range of one value, so a test knows the width whatever the generator gives. Each
// rate, colour and spawn range has its own bounds, which makes two swapped draws likely to show up
// as a wrong value.
DifficultySetting Band(const char* name, Difficulty difficulty, int lanes) {
    DifficultySetting band(name);
    band.difficulty = difficulty;
    band.minLanes = band.maxLanes = lanes;
    band.minInventory = 3;
    band.maxInventory = 3;
    band.minColors = 3;
    band.maxColors = 6;
    band.minBomb = 0;
    band.maxBomb = 4;
    band.minFreeze = 1;
    band.maxFreeze = 2;
    band.minSpawn = 40;
    band.maxSpawn = 90;
    return band;
}

class ProceduralRandomizerTest : public ::testing::Test {
protected:
    DifficultySetting easy = Band("Easy", Difficulty::Easy, 3);
    DifficultySetting medium = Band("Medium", Difficulty::Medium, 4);
    DifficultySetting hard = Band("Hard", Difficulty::Hard, 5);
    ProceduralRandomizer randomizer;
    LevelData level{"Level_09"};
    engine::LogCapture log;
};

TEST_F(ProceduralRandomizerTest, TheFlowRepeatsAndAMissingBandFallsBackToTheFirst) {
    // Medium stands first in the list while the flow starts with Easy, so a lookup that used the
    // list position in place of the difficulty would return the wrong band. Index 7 wraps to 7 mod
    // 4 = 3, the Hard entry.
    randomizer.difficultySettings = {&medium, &easy, &hard};
    randomizer.difficultyFlow = {Difficulty::Easy, Difficulty::Easy, Difficulty::Medium, Difficulty::Hard};
    EXPECT_EQ(randomizer.BandFor(5), &easy) << "5 mod 4 = 1";
    EXPECT_EQ(randomizer.BandFor(2), &medium);
    EXPECT_EQ(randomizer.BandFor(7), &hard);

    // The flow is kept, so index 0 still asks for Easy, which the list no longer holds.
    randomizer.difficultySettings = {&medium, &hard};
    EXPECT_EQ(randomizer.BandFor(0), &medium) << "no Easy band: the first of the list";
}

TEST_F(ProceduralRandomizerTest, DrawsInOrderWithTheSlotsCappedByTheLanes) {
    DifficultySetting wide = Band("Wide", Difficulty::Easy, 4);
    wide.minInventory = wide.maxInventory = 5; // more slots than lanes: the cap gives the range 5..5
    randomizer.difficultySettings = {&wide};
    randomizer.difficultyFlow = {Difficulty::Easy};

    SubtractiveRandom random(2024);
    // The copy has to be taken before Randomize draws. It starts from the same state and can then
    // repeat the draws one by one.
    SubtractiveRandom replay = random;
    ASSERT_TRUE(randomizer.Randomize(level, 0, random));

    // These calls must stay in the order Randomize uses, since each one moves the generator on.
    // Upper bounds are the band's maximum plus one, so colours 3 to 6 are asked for as 3 and 7.
    const int seed = replay.NextRaw();
    const int width = replay.NextInRange(4, 5);
    const int inventory = replay.NextInRange(5, 5); // still one step of the generator
    const int colors = replay.NextInRange(3, 7);
    const int bomb = replay.NextInRange(0, 5);
    const int freeze = replay.NextInRange(1, 3);
    const int spawn = replay.NextInRange(40, 91);
    EXPECT_EQ(level.Seed(), seed);
    EXPECT_EQ(level.Width(), width);
    EXPECT_EQ(level.InventorySize(), 5) << "one slot more than lanes";
    EXPECT_EQ(inventory, 5);
    EXPECT_EQ(level.MaxValue(), static_cast<EntityValue>(colors));
    EXPECT_EQ(level.BombRate(), static_cast<float>(bomb));
    EXPECT_EQ(level.FreezeRate(), static_cast<float>(freeze));
    EXPECT_EQ(level.SpawnQuantityLimit(), spawn);
    // The height takes no draw of its own but follows from the width: 4 lanes give 13 rows.
    EXPECT_EQ(level.Height(), width + 9);
    EXPECT_EQ(level.MinValue(), EntityValue::Ace);
    // Both generators agree on the next number only if they have taken the same number of steps,
    // so an extra or a skipped draw fails here.
    EXPECT_EQ(random.NextRaw(), replay.NextRaw()) << "exactly seven draws";
}

TEST_F(ProceduralRandomizerTest, RefusesWithoutWritingAnything) {
    // This level is not handed to Randomize, so its fields show what a freshly made level holds.
    const LevelData untouched{"Level_09"};
    struct Case {
        const char* what;
        std::vector<const DifficultySetting*> bands;
        std::vector<Difficulty> flow;
        int index;
    };
    DifficultySetting empty = Band("Empty", Difficulty::Easy, 3);
    // The smallest colour lies above the largest, 8 against 6, so the range is empty.
    empty.minColors = 8;
    empty.maxColors = 6;
    const Case cases[] = {
        {"no band", {}, {Difficulty::Easy}, 0},
        {"no flow", {&easy}, {}, 0},
        {"a negative index", {&easy}, {Difficulty::Easy}, -1},
        {"a band whose colours hold no value", {&empty}, {Difficulty::Easy}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        randomizer.difficultySettings = c.bands;
        randomizer.difficultyFlow = c.flow;
        // The log is shared by the cases. Without clearing it the second case would already count
        // two errors.
        log.Clear();
        EXPECT_FALSE(randomizer.Randomize(level, c.index));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_EQ(level.Width(), untouched.Width());
        EXPECT_EQ(level.Seed(), untouched.Seed());
        EXPECT_EQ(level.MaxValue(), untouched.MaxValue());
    }
}

// The span 20 - 10 scales the sample and the lower end is added: 10 * 0.72624 + 10 is about
// 17.2624.
TEST(LevelDataRandomizerTest, RangeIsAScaledUniformDraw) {
    SubtractiveRandom random(0);
    EXPECT_DOUBLE_EQ(KV::Scripts::LevelManagement::LevelDataRandomizer::GetRandomRange(random, 10.0, 20.0),
                     10.0 * 0.7262432699679598 + 10.0);
}

} // namespace
