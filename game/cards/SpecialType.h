// The kinds of special card. Special cards are told apart by their EntityValue (Freeze, Rewind,
// Bomb); nothing in the game holds one of these.
#pragma once

#include "engine/scene/EnumNames.h"

#include <array>
#include <cstdint>

enum class SpecialType : std::int32_t { None = 0, Freeze = 1, Rewind = 2, Bomb = 3 };

template <> struct engine::EnumNames<SpecialType> {
    static constexpr std::array<EnumEntry<SpecialType>, 4> entries{{{SpecialType::None, "None"},
                                                                    {SpecialType::Freeze, "Freeze"},
                                                                    {SpecialType::Rewind, "Rewind"},
                                                                    {SpecialType::Bomb, "Bomb"}}};
};
