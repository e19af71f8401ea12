// Whether a cell (a board cell or a bar slot) holds a card.
#pragma once

#include "engine/scene/EnumNames.h"

#include <array>
#include <cstdint>

namespace KV::Grid {

enum class CellState : std::int32_t { Empty = 0, Entity = 1 };

} // namespace KV::Grid

template <> struct engine::EnumNames<KV::Grid::CellState> {
    static constexpr std::array<EnumEntry<KV::Grid::CellState>, 2> entries{
        {{KV::Grid::CellState::Empty, "Empty"}, {KV::Grid::CellState::Entity, "Entity"}}};
};
