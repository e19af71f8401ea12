// The top-level state of the game: which screen the player is on.
#pragma once

#include "engine/scene/EnumNames.h"

#include <array>
#include <cstdint>

// The underlying type and the numbers are fixed explicitly, so reordering the names does not
// change their values.
enum class GameState : std::int32_t { None = 0, Home = 1, InGame = 2, EndWin = 3, EndLose = 4 };

// A new state needs its own pair here and a larger array size; with the size left at 5, a sixth
// pair does not compile.
template <> struct engine::EnumNames<GameState> {
    static constexpr std::array<EnumEntry<GameState>, 5> entries{{{GameState::None, "None"},
                                                                  {GameState::Home, "Home"},
                                                                  {GameState::InGame, "InGame"},
                                                                  {GameState::EndWin, "EndWin"},
                                                                  {GameState::EndLose, "EndLose"}}};
};
