// The colour a card could carry. No card is ever given one, so every card keeps the value 0,
// which has no name; only the bar's colour rule reads it.
#pragma once

#include "engine/scene/EnumNames.h"

#include <array>
#include <cstdint>

enum class EntityColor : std::int32_t { Red = 1, Blue = 2, Yellow = 3, Green = 4 };

template <> struct engine::EnumNames<EntityColor> {
    static constexpr std::array<EnumEntry<EntityColor>, 4> entries{{{EntityColor::Red, "Red"},
                                                                    {EntityColor::Blue, "Blue"},
                                                                    {EntityColor::Yellow, "Yellow"},
                                                                    {EntityColor::Green, "Green"}}};
};
