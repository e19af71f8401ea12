/*
 * Exercises level records in three ways: how their progress reaches the key-value store, how a
 * list of records is indexed, and which fields a generated level overwrites. The store-backed
 * tests run inside a fixture that installs an in-memory store before the body and withdraws it
 * afterwards. They then compare what a record reports with what lies under its key in that store.
 * The UpdateValues tests read no progress, so they run without a store.
 */
#include "game/levels/LevelData.h"

#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"
#include "game/levels/LevelDataContainer.h"

#include <gtest/gtest.h>

namespace {

// Installs a fresh in-memory store for the length of a test.
class WithStore : public ::testing::Test {
protected:
    // The storage front receives the address of a fixture member, so TearDown has to withdraw it
    // before the fixture and its store are destroyed.
    void SetUp() override { engine::Storage::Use(&store); }
    void TearDown() override { engine::Storage::Use(nullptr); }

    engine::MemoryStore store;
};

using StoredProgress = WithStore;

TEST_F(StoredProgress, KeysAreBuiltFromTheRecordName) {
    const LevelData level("Level_07");
    EXPECT_EQ(level.ProgressKeyPrefix(), "ProgressionData_Level_07_");
    EXPECT_EQ(level.UnlockedKey(), "ProgressionData_Level_07__Unlocked");
    EXPECT_EQ(level.StarCountKey(), "ProgressionData_Level_07__StarCount");
}

TEST_F(StoredProgress, FreshLevelIsLockedWithNoStars) {
    const LevelData level("Level_07");
    EXPECT_FALSE(level.Unlocked());
    EXPECT_EQ(level.StarCount(), 0);
}

TEST_F(StoredProgress, OnlyTheStoredValueOneUnlocks) {
    const LevelData level("Level_07");
    // The values 2 and -1 are non-zero yet must stay locked, which a plain conversion to bool
    // would get wrong. Only the first element spells std::pair, since the element type is deduced
    // from it and the other braces convert to it.
    for (const auto& [stored, unlocked] : {std::pair{1, true}, {0, false}, {2, false}, {-1, false}}) {
        store.SetInt("ProgressionData_Level_07__Unlocked", stored);
        EXPECT_EQ(level.Unlocked(), unlocked) << "stored " << stored;
    }
}

TEST_F(StoredProgress, WritesGoStraightToTheStore) {
    const LevelData level("Level_07");
    level.SetUnlocked(true);
    // The fallback of -5 differs from both values the setter can write, so a missing key cannot
    // pass for a stored one.
    EXPECT_EQ(store.GetInt("ProgressionData_Level_07__Unlocked", -5), 1);
    level.SetUnlocked(false);
    EXPECT_EQ(store.GetInt("ProgressionData_Level_07__Unlocked", -5), 0);

    level.SetStarCount(3);
    level.SetStarCount(1); // a later, lower count replaces the earlier one
    EXPECT_EQ(store.GetInt("ProgressionData_Level_07__StarCount", -5), 1);
    EXPECT_EQ(level.StarCount(), 1);

    // Another record keeps its own progress.
    EXPECT_FALSE(LevelData("Level_08").Unlocked());
}

using Container = WithStore;

TEST_F(Container, EmptyListHasNoLevels) {
    const LevelDataContainer empty;
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(empty.GetLastIndex(), -1);
    EXPECT_EQ(empty.GetLastUnlockedIndex(), -1);
    EXPECT_EQ(empty.GetLevelData(0), nullptr);
    EXPECT_TRUE(empty.LevelDatas().empty());
}

TEST_F(Container, IndexesStayInsideTheList) {
    LevelData a("A"), b("B"), c("C");
    const LevelDataContainer levels({&a, &b, &c});
    EXPECT_EQ(levels.Count(), 3);
    EXPECT_EQ(levels.GetLastIndex(), 2);
    EXPECT_EQ(levels.GetLevelData(0), &a);
    EXPECT_EQ(levels.GetLevelData(2), &c);
    EXPECT_EQ(levels.GetLevelData(-1), nullptr);
    EXPECT_EQ(levels.GetLevelData(3), nullptr);
    ASSERT_EQ(levels.LevelDatas().size(), 3u);
    EXPECT_EQ(levels.LevelDatas()[1], &b);
}

TEST_F(Container, RecordListedTwiceHasItsFirstIndex) {
    LevelData a("A"), b("B"), stranger("Stranger");
    const LevelDataContainer levels({&b, &a, &b});
    EXPECT_EQ(levels.GetIndex(&b), 0);
    EXPECT_EQ(levels.GetIndex(&a), 1);
    EXPECT_EQ(levels.GetIndex(&stranger), -1);
    EXPECT_EQ(levels.GetIndex(nullptr), -1);
}

TEST_F(Container, LastUnlockedIndexIsTheHighestUnlocked) {
    LevelData a("A"), b("B"), c("C");
    const LevelDataContainer levels({&a, &b, &c});
    EXPECT_EQ(levels.GetLastUnlockedIndex(), -1);
    a.SetUnlocked(true);
    // Leaving b locked between two unlocked records shows that the search does not stop at the
    // first locked one.
    c.SetUnlocked(true);
    EXPECT_EQ(levels.GetLastUnlockedIndex(), 2);
    c.SetUnlocked(false);
    EXPECT_EQ(levels.GetLastUnlockedIndex(), 0);
}

TEST(UpdateValues, OverwritesOnlyTheGeneratedFields) {
    LevelData level("Generated");
    // The arguments are seed, width, inventory size, highest value, bomb rate, freeze rate and
    // spawn limit. The lowest value, the height and the scroll speed are not passed, yet the call
    // sets them too.
    level.UpdateValues(987, 4, 5, 7, 8, 9, 150);
    EXPECT_EQ(level.Seed(), 987);
    EXPECT_EQ(level.Width(), 4);
    EXPECT_EQ(level.Height(), 13);
    EXPECT_EQ(level.InventorySize(), 5);
    EXPECT_EQ(level.MinValue(), EntityValue::Ace);
    EXPECT_EQ(level.MaxValue(), EntityValue::Seven);
    EXPECT_EQ(level.BombRate(), 8.0f);
    EXPECT_EQ(level.FreezeRate(), 9.0f);
    EXPECT_EQ(level.SpawnQuantityLimit(), 150);
    EXPECT_EQ(level.ScrollSpeed(), 0.6f);
    // Untouched: the rewind chance and everything else keep their defaults.
    EXPECT_EQ(level.RewindRate(), 3.0f);
    EXPECT_EQ(level.LifeCount(), 3);
    EXPECT_EQ(level.HeightSpacing(), 8.0f);
}

TEST(UpdateValues, ScrollSpeedIsComputedInSinglePrecision) {
    // Six lanes tell the two apart: in double precision the speed would round to 0.4f.
    for (const auto& [width, speed] : {std::pair{3, 0.7f}, {4, 0.6f}, {5, 0.5f}, {6, 0.39999998f}}) {
        LevelData level("Generated");
        // Each further lane takes a tenth off the speed, as in 1 - width / 10, so 3 lanes give 0.7
        // and 5 give 0.5.
        level.UpdateValues(0, width, 3, 5, 0, 0, 100);
        EXPECT_EQ(level.ScrollSpeed(), speed) << width << " lanes";
    }
}

} // namespace
