/*
 * Tests Grid's conversions between integer cells and world positions, in both directions. The
 * Front functions use the x and y axes and the Top functions x and z, with the remaining axis at
 * zero on output and ignored on input.
 */
#include "game/utilities/Grid.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

using KV::Utilities::Grid;

// The offset is added to both cell coordinates: -3 + 0.25 is -2.75. The Center forms use 0.5.
TEST(Grid, WorldPositionsLieOnTheUprightPlaneOrTheFloor) {
    const glm::ivec2 cell{2, -3};
    EXPECT_EQ(Grid::ToWorldPositionFront(cell, 0.25f), glm::vec3(2.25f, -2.75f, 0.0f));
    EXPECT_EQ(Grid::ToWorldPositionFrontCenter(cell), glm::vec3(2.5f, -2.5f, 0.0f));
    EXPECT_EQ(Grid::ToWorldPositionTop(cell, 0.25f), glm::vec3(2.25f, 0.0f, -2.75f));
    EXPECT_EQ(Grid::ToWorldPositionTopCenter(cell), glm::vec3(2.5f, 0.0f, -2.5f));
}

TEST(Grid, GridPositionsRoundTowardNegativeInfinity) {
    struct Case {
        float coordinate;
        std::int32_t expected;
    };
    constexpr auto largest = std::numeric_limits<std::int32_t>::max();
    constexpr auto smallest = std::numeric_limits<std::int32_t>::min();
    constexpr float infinity = std::numeric_limits<float>::infinity();
    // Truncation would turn -0.1 into 0, where rounding down gives -1. Converting a float that
    // does not fit the integer is undefined in C++, so large values, infinities and NaN need
    // handling before the cast.
    const std::vector<Case> cases{
        {2.9f, 2},
        {-0.1f, -1},
        {-0.5f, -1},
        {-1.0f, -1},
        {0.0f, 0},
        {-2147483648.0f, smallest}, // exactly the lowest integer
        {1e10f, largest},           // beyond the range: clamped
        {-1e10f, smallest},
        {2147483648.0f, largest}, // 2^31, one past the largest integer
        {infinity, largest},
        {-infinity, smallest},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        // Front reads (x, y) and Top reads (x, z): the unused axis holds a distinct value.
        EXPECT_EQ(Grid::ToGridPositionFront({c.coordinate, c.coordinate, 7.5f}),
                  glm::ivec2(c.expected, c.expected))
            << c.coordinate;
        EXPECT_EQ(Grid::ToGridPositionTop({c.coordinate, 7.5f, c.coordinate}),
                  glm::ivec2(c.expected, c.expected))
            << c.coordinate;
    }
    // Different x and z values show that they are not swapped.
    EXPECT_EQ(Grid::ToGridPositionTop({2.9f, 5.0f, -0.1f}), glm::ivec2(2, -1));
}

} // namespace
