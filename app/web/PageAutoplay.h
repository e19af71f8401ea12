// The page's ?autoplay: with that query in its address (index.html?autoplay), the greedy bot
// plays, as the desktop's --autoplay lets it play in the window: it looks at the board through
// the game camera and taps through the game's own input, before every frame. Without the query
// the player plays.
#pragma once

#include <memory>

class Bot;
class GameScene;

namespace web {

// The bot the address asks for, or none.
std::unique_ptr<Bot> AutoplayFromAddress(GameScene& game);

} // namespace web
