// What the page's tests read of the game, as one JSON text: the page shown (the game state),
// the level in play, the levels unlocked in the stored progress and the home list's cells as
// they are drawn (padlock or number), the board cards a tap reaches now and the buttons that
// answer one, each at its place on the canvas in CSS pixels (top-left origin, as a touch event
// gives it), and the bar's cards in slot order.
//
// Card places are the game camera's projection of the cards' own tap volumes, kept only where a
// ray through that point meets the card first, so a test that taps there taps what a player
// would. A tutorial over the board is named, since it takes every touch until it is tapped
// away. Reading it changes nothing in the game.
//
// Plain C++ with no browser in it: the page hands it the canvas's size, and the tests of the
// desktop build read it from a game scene of their own.
#pragma once

#include "frontend/web/BrowserInput.h"

#include <glm/vec2.hpp>
#include <string>

class GameScene;

namespace web {

// A point in drawing-buffer pixels (bottom-left origin) as CSS pixels from the canvas's top-left
// corner: the inverse of frontend::web::CanvasToScreen.
glm::vec2 ScreenToCanvas(glm::vec2 screen, const frontend::web::CanvasMetrics& metrics);

// The state described above, as a JSON object's text. It only reads the scene.
std::string DescribePage(GameScene& game, const frontend::web::CanvasMetrics& metrics);

} // namespace web
