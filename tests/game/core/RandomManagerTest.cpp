// The level random source: re-seeded from the level at every load, so a restart deals again.
#include "game/core/RandomManager.h"

#include "engine/scene/SceneObject.h"
#include "game/levels/LevelData.h"
#include "tests/support/GameSceneTest.h"

namespace {

// A new manager is made for each test, while the draws go through static functions that find the
// current source themselves.
class RandomManagerTest : public GameSceneTest {
protected:
    KV::RandomManager& manager = Scene().CreateObject("RandomManager").AddComponent<KV::RandomManager>();
    LevelData level{"Level_01"};
};

TEST_F(RandomManagerTest, NextFloatDrawsFromTheLevelSeed) {
    level.SetSeed(0);
    manager.Initialize(level);
    // The first unit draw of seed 0 is about 0.72624327; over a width of 1.4 from -0.7 that gives
    // 1.01674058 - 0.7 = 0.31674058.
    EXPECT_EQ(KV::RandomManager::NextFloat(-0.7f, 0.7f), 0.31674057f);
}

TEST_F(RandomManagerTest, ReloadingALevelStartsItsSequenceAgain) {
    level.SetSeed(12345);
    manager.Initialize(level);
    std::vector<int> first;
    for (int i = 0; i < 5; ++i) {
        first.push_back(KV::RandomManager::RNG()->NextInRange(1, 101));
    }
    EXPECT_EQ(first, (std::vector<int>{7, 8, 78, 52, 80}));
    // Without a fresh seed the next value would be the sixth of the sequence; 7 is the first
    // again.
    manager.Initialize(level);
    EXPECT_EQ(KV::RandomManager::RNG()->NextInRange(1, 101), 7);
}

TEST_F(RandomManagerTest, BeforeAnyLevelThereIsNoSourceAndDrawsSaySo) {
    EXPECT_EQ(KV::RandomManager::RNG(), nullptr);
    // Without a source the draw falls back to the lower bound.
    EXPECT_EQ(KV::RandomManager::NextFloat(2.0f, 3.0f), 2.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "The level random source is used before any level was loaded."));
}

} // namespace
