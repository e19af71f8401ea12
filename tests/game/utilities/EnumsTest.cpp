/*
 * Checks that Enums::AllValues returns the values of an enum sorted by number, and pins the
 * numbers and names of Corner and Direction. It works from the EnumNames entries, which the file
 * also supplies for a small enum of its own.
 */
#include "game/utilities/Enums.h"

#include "game/utilities/Corner.h"
#include "game/utilities/Direction.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>

namespace {

// Listed out of order on purpose: the values must still come back ascending.
enum class Suit : std::int8_t { Spades = 3, Hearts = -2, Clubs = 0 };

} // namespace

// Must stand outside the unnamed namespace, because it specialises a template of engine, and
// before the first use of Suit's entries. Sorting has to turn 3, -2, 0 into -2, 0, 3.
template <> struct engine::EnumNames<Suit> {
    static constexpr std::array<EnumEntry<Suit>, 3> entries{
        {{Suit::Spades, "Spades"}, {Suit::Hearts, "Hearts"}, {Suit::Clubs, "Clubs"}}};
};

namespace {

using KV::Corner;
using KV::Direction;
using KV::Utilities::Enums;

TEST(EnumsAllValues, GivesEveryNamedValueInAscendingOrder) {
    EXPECT_EQ(Enums::AllValues<Corner>(),
              (std::array{Corner::TopLeft, Corner::TopRight, Corner::BottomLeft, Corner::BottomRight}));
    EXPECT_EQ(Enums::AllValues<Direction>(),
              (std::array{Direction::Up, Direction::Right, Direction::Down, Direction::Left}));
    EXPECT_EQ(Enums::AllValues<Suit>(), (std::array{Suit::Hearts, Suit::Clubs, Suit::Spades}));
    static_assert(Enums::AllValues<Suit>()[0] == Suit::Hearts, "usable at compile time");
}

TEST(EnumsAllValues, CornerAndDirectionCarryTheirNumbersAndNames) {
    struct Case {
        std::int32_t number;
        const char* corner;
        const char* direction;
    };
    // Ascending order alone would survive a renumbering; this table fixes the numbers themselves.
    const std::array<Case, 4> cases{{{0, "TopLeft", "Up"},
                                     {1, "TopRight", "Right"},
                                     {2, "BottomLeft", "Down"},
                                     {3, "BottomRight", "Left"}}};
    for (const Case& c : cases) {
        EXPECT_EQ(engine::NameOf(static_cast<Corner>(c.number)), c.corner);
        EXPECT_EQ(engine::NameOf(static_cast<Direction>(c.number)), c.direction);
    }
}

} // namespace
