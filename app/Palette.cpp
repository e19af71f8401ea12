/*
 * Holds the table of card colours and looks up the colour for a card value: normal values index
 * the table, special ones get fixed colours of their own.
 */
#include "app/Palette.h"

namespace {

// Takes 0xRRGGBB apart: 0xD55E00 gives 213, 94 and 0, divided by 255 about 0.84, 0.37 and 0.
constexpr glm::vec3 Hex(unsigned int rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFFu) / 255.0f, static_cast<float>((rgb >> 8) & 0xFFu) / 255.0f,
            static_cast<float>(rgb & 0xFFu) / 255.0f};
}

} // namespace

const std::array<NamedColour, 13>& CardPalette() {
    static const std::array<NamedColour, 13> colours{{
        {"Vermillion", Hex(0xD55E00)}, // Ace
        {"Sky", Hex(0x56B4E9)},
        {"Bluish green", Hex(0x009E73)},
        {"Yellow", Hex(0xF0E442)},
        {"Blue", Hex(0x0072B2)}, // Five
        {"Orange", Hex(0xE69F00)},
        {"Reddish purple", Hex(0xCC79A7)},
        {"Black", Hex(0x1A1A1A)},
        {"Violet", Hex(0x7F00FF)},
        {"Ice", Hex(0xDFFFFF)}, // Ten
        {"Brown", Hex(0x602000)},
        {"Navy", Hex(0x002080)},
        {"Plum", Hex(0x604060)}, // King
    }};
    return colours;
}

glm::vec3 CardColour(EntityValue value) {
    if (IsNormalValue(value)) {
        // Values count from 1 and the table from 0: Five is 5 and reads entry 4, Blue.
        return CardPalette()[static_cast<std::size_t>(static_cast<int>(value) - 1)].rgb;
    }
    switch (value) {
    case EntityValue::Freeze:
        return {0.10f, 0.36f, 0.78f};
    case EntityValue::Rewind:
        return {0.40f, 0.18f, 0.66f};
    default:
        return {0.90f, 0.26f, 0.16f}; // Bomb
    }
}
