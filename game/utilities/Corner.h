// The four corners of a rectangle seen from above (or of a box face): Top is the far side,
// Bottom the near side, Left and Right the lower and higher x.
#pragma once

#include "engine/scene/EnumNames.h"

#include <array>
#include <cstdint>

namespace KV {

enum class Corner : std::int32_t { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

} // namespace KV

template <> struct engine::EnumNames<KV::Corner> {
    static constexpr std::array<EnumEntry<KV::Corner>, 4> entries{{{KV::Corner::TopLeft, "TopLeft"},
                                                                   {KV::Corner::TopRight, "TopRight"},
                                                                   {KV::Corner::BottomLeft, "BottomLeft"},
                                                                   {KV::Corner::BottomRight, "BottomRight"}}};
};
