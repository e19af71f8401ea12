// Keyboard keys as the engine knows them, whatever the frontend's own key codes are. Letters
// A..Z and digits 0..9 are contiguous, in that order, so a frontend can map them by offset or
// with KeyForCharacter.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

enum class Key : std::uint8_t {
    Unknown = 0,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Return,
    Escape,
    Space,
    Tab,
    Backspace,
    Up,
    Down,
    Left,
    Right,
};

inline constexpr std::size_t keyCount = static_cast<std::size_t>(Key::Right) + 1;

// The key of a letter (either case) or a digit; Unknown for any other character.
Key KeyForCharacter(char character);

} // namespace engine
