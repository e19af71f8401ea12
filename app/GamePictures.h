// The game's look in the window: every picture and mesh that the game scene's renderers and
// interface images name, made at start-up from the font and simple shapes.
//
// Card faces ("card_ace" ... "card_king") carry their index (a large rank over its suit) in two
// opposite corners, one turned half a turn, as printed cards do, so that a card reads the same
// however it lies; 6 and 9 are underlined and the J has a bar on its top, so that none of them
// reads as another figure upside down. Each value has a colour of its own (Palette.h), which
// only helps: the value is always written. The special cards have a gold rim and an icon: a
// snowflake (Freeze), two arrows chasing each other backwards (Rewind), a lit bomb (Bomb).
//
// The floor of play: the belt ("conveyor", scrolled by the board), the coloured lane stripes,
// the cells' floor tiles, the bar's base with a mark for each slot, and at the limit line a
// yellow and black band with the hole beyond it. The HUD's "life_heart" is a red heart that the
// lives row tints grey once a life is lost.
//
// The interface, by the names the page builders give their images: round buttons with an icon
// ("button_home" a house, "button_restart" a circular arrow, "button_pause" two bars, and the
// pause page's large round "button_resume" with a triangle pointing on; "button_previous" and
// "button_next" plain, their arrow is written over them), the green pill "button_wide", the
// stretchable "panel", "tutorial_panel", "bar_back" and "bar_fill", "rank_row" and
// "rank_row_player", the level list's "level_cell" and "level_cell_selected", "star_on",
// "star_off", "lock", "coin", "badge", the date picker's "calendar_day" and
// "calendar_day_selected", the daily puzzle's "calendar", the tab icons "tab_levels" and
// "tab_rank" (white, for the tab bar to tint), a sheet of "confetti", the recordings' pointing
// "hand" (its fingertip at 36% across, 4% down), the words "praise_nice", "praise_great" and
// "praise_perfect", and the tutorial's glowing "highlight_ring". Stretchable pictures keep
// their rounded ends at their size (a nine-slice border).
//
// Sizes are world units: a card is 2.4 wide and 3.2 long, lying on the floor (y = 0), which
// fits lanes 4 apart with room to spare.
#pragma once

#include "app/Palette.h"
#include "game/cards/EntityValue.h"

#include <glm/vec3.hpp>
#include <string>

namespace frontend {
class MeshLibrary;
class PictureLibrary;
} // namespace frontend

// Registers the game's pictures and meshes; call it before the frontend opens so they are all
// made at start-up.
void RegisterGamePictures(frontend::PictureLibrary& pictures, frontend::MeshLibrary& meshes);

// The pictures of the feedback during play (RegisterGamePictures registers them too): the
// "line_flash" that lights a lane at the limit line when a card costs a life, white for its
// renderer to tint, brightest along its bottom edge.
void RegisterFeedbackPictures(frontend::PictureLibrary& pictures);
