/*
 * Turns a letter or digit into its key by its distance from the start of its run: 'c' and 'C' are
 * both 2 steps past A, giving Key::C.
 */
#include "engine/input/Key.h"

namespace engine {

Key KeyForCharacter(char character) {
    const auto offset = [](Key first, int steps) {
        return static_cast<Key>(static_cast<int>(first) + steps);
    };
    if (character >= 'a' && character <= 'z') {
        return offset(Key::A, character - 'a');
    }
    if (character >= 'A' && character <= 'Z') {
        return offset(Key::A, character - 'A');
    }
    if (character >= '0' && character <= '9') {
        return offset(Key::Digit0, character - '0');
    }
    return Key::Unknown;
}

} // namespace engine
