// The page's window onto the game for its browser tests: window.decklineTest.state() gives
// what app/web/PageState.h describes (the page shown, the level, the unlocked levels, the cards
// a tap reaches and the buttons, at their CSS pixels on the canvas, and the bar), read from the
// running game each time it is asked. It can only read: a test plays through the same touch
// and mouse events a player's browser sends. It ships with the page, so the tests test the page
// a player gets.
#pragma once

class GameScene;

namespace frontend::web {
class BrowserInput;
}

namespace web {

class PageTestHook {
public:
    // Installs window.decklineTest; both must outlive the page (the page lives as long as the tab).
    PageTestHook(GameScene& game, const frontend::web::BrowserInput& browser);
};

} // namespace web
