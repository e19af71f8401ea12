// The four directions on a grid, clockwise from up.
#pragma once

#include "engine/scene/EnumNames.h"

#include <array>
#include <cstdint>

namespace KV {

// Neighbouring values are a quarter turn apart, and Left (3) comes back to Up (0) only by wrapping
// modulo 4.
enum class Direction : std::int32_t { Up = 0, Right = 1, Down = 2, Left = 3 };

} // namespace KV

// Enums::AllValues reads this table, so a direction without an entry here would be absent from its
// result.
template <> struct engine::EnumNames<KV::Direction> {
    static constexpr std::array<EnumEntry<KV::Direction>, 4> entries{{{KV::Direction::Up, "Up"},
                                                                      {KV::Direction::Right, "Right"},
                                                                      {KV::Direction::Down, "Down"},
                                                                      {KV::Direction::Left, "Left"}}};
};
