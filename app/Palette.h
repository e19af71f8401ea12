// The colours cards and lanes are printed in. They are the eight colours of Okabe and Ito's
// palette, made to stay apart for players with any of the common colour-vision deficiencies,
// and five more chosen to stay apart from those and from each other in the same way: a violet,
// a pale ice blue and three deep ones (brown, navy, plum) told apart by lightness.
//
// Colour only helps: a card's value is always written on it (its rank in two opposite corners,
// and its suit), so no one needs the colour to play. Neighbouring values take colours far apart,
// so the few values of an early level never look alike.
#pragma once

#include "game/cards/EntityValue.h"

#include <array>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string_view>
#include <vector>

struct NamedColour {
    std::string_view name;
    glm::vec3 rgb; // sRGB, 0 to 1
};

// The thirteen colours of the normal values, Ace first.
const std::array<NamedColour, 13>& CardPalette();

// The colour a card value is printed in (the face's panel); the special cards have their own.
glm::vec3 CardColour(EntityValue value);
