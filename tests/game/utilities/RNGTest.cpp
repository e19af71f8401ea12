/*
 * Draws many times from a fixed seed and compares the set of values that came up with the full set
 * expected, for the engine's random source and for the game's pickers. The fixture reseeds the
 * engine source before each test, so the draws of one test do not shift those of the next.
 */
#include "game/utilities/RNG.h"

#include "engine/scene/Random.h"
#include "game/utilities/Direction.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

using KV::Direction;
using KV::Utilities::RNG;

// Enough draws that every value of a small set turns up; the seed makes the run repeatable.
constexpr int draws = 400;

class RandomPicks : public ::testing::Test {
protected:
    void SetUp() override { engine::Random::Seed(20240607U); }
};

TEST_F(RandomPicks, EngineRandomReplaysASeedAndStaysInItsRanges) {
    std::vector<float> first;
    for (int i = 0; i < 5; ++i) {
        first.push_back(engine::Random::Value());
    }
    // Seeding again must restart the sequence, so the same five values come back in order,
    // compared exactly.
    engine::Random::Seed(20240607U);
    for (const float value : first) {
        EXPECT_EQ(engine::Random::Value(), value);
    }

    std::set<int> seen;
    for (int i = 0; i < draws; ++i) {
        const float unit = engine::Random::Value();
        EXPECT_GE(unit, 0.0f);
        EXPECT_LT(unit, 1.0f);
        const float ranged = engine::Random::Range(-2.0f, 3.0f);
        EXPECT_GE(ranged, -2.0f);
        EXPECT_LE(ranged, 3.0f);
        // The integer range leaves out its upper bound: (-2, 3) gives -2 to 2, while the float
        // overload above may reach 3.
        seen.insert(engine::Random::Range(-2, 3));
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    // An empty range (5, 5) or a reversed one (6, 2) gives back its first argument.
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
    EXPECT_EQ(engine::Random::Range(6, 2), 6);
    EXPECT_EQ(engine::Random::Range(1.5f, 1.5f), 1.5f);
}

TEST_F(RandomPicks, BoolAndEnumReachEveryValue) {
    std::set<bool> coins;
    std::set<Direction> directions;
    for (int i = 0; i < draws; ++i) {
        coins.insert(RNG::Bool());
        directions.insert(RNG::Enum<Direction>());
    }
    EXPECT_EQ(coins, (std::set<bool>{false, true}));
    EXPECT_EQ(directions,
              (std::set<Direction>{Direction::Up, Direction::Right, Direction::Down, Direction::Left}));
}

TEST_F(RandomPicks, GetRandomPicksFromTheListOrGivesTheDefaultWhenEmpty) {
    const std::vector<int> values{3, 5, 8};
    std::set<int> seen;
    for (int i = 0; i < draws; ++i) {
        seen.insert(RNG::GetRandom(values));
    }
    EXPECT_EQ(seen, (std::set<int>{3, 5, 8}));

    EXPECT_EQ(RNG::GetRandom(std::vector<const int*>{}), nullptr);
    EXPECT_EQ(RNG::GetRandom(std::vector<int>{}), 0);
}

} // namespace
