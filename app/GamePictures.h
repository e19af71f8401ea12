// The game's look in the window: every picture and mesh that the game scene's renderers and
// interface images name, made at start-up from the font and simple shapes.
//
// Card faces ("card_ace" ... "card_king") carry a large rank, a suit mark and a colour of their
// own, so that equal cards are found at a glance however the card lies; 6 and 9 are underlined
// because a card may lie upside down. The special cards have a gold rim and an icon: a
// snowflake (Freeze), two arrows chasing each other backwards (Rewind), a lit bomb (Bomb).
//
// The floor of play: the belt ("conveyor", scrolled by the board), the coloured lane stripes,
// the cells' floor tiles, the bar's base with a mark for each slot, and at the limit line a
// yellow and black band with the hole beyond it. The HUD's "life_heart" is a red heart that the
// lives row tints grey once a life is lost.
//
// Sizes are world units: a card is 2.4 wide and 3.2 long, lying on the floor (y = 0), which
// fits lanes 4 apart with room to spare.
#pragma once

#include "game/cards/EntityValue.h"

#include <glm/vec3.hpp>
#include <string>

namespace frontend {
class MeshLibrary;
class PictureLibrary;
} // namespace frontend

// The card's face picture for a value: "card_" and the value's name in lower case.
std::string CardFacePicture(EntityValue value);

// The colour a card value is printed in (the face's panel).
glm::vec3 CardColour(EntityValue value);

// Registers the game's pictures and meshes; call it before the frontend opens so they are all
// made at start-up.
void RegisterGamePictures(frontend::PictureLibrary& pictures, frontend::MeshLibrary& meshes);
