// The page's events, heard through Emscripten's html5.h: mouse, wheel and touch on the canvas,
// keys on the window, handed to BrowserInput; and what the main loop acts on itself, gathered
// until it asks: the window resized, and the game's focus, lost when the tab is hidden or the
// window loses focus and back when both return (as the desktop window reports focus).
//
// Touch events are claimed (their default prevented), so the browser neither scrolls nor zooms
// the page under the player's fingers and sends no made-up mouse events after them; the touch
// events carry every finger. Keys are claimed only when the game knows them.
#pragma once

#include "frontend/web/BrowserInput.h"

#include <optional>
#include <string>

namespace frontend::web {

class Html5Events {
public:
    struct Changes {
        std::optional<bool> focus; // set when the game's focus changed since the last call
        bool resized = false;
    };

    // Listens on the canvas named by a CSS selector ("#canvas") and on the window.
    Html5Events(BrowserInput& input, std::string canvas);
    // Stops listening.
    ~Html5Events();
    Html5Events(const Html5Events&) = delete;
    Html5Events& operator=(const Html5Events&) = delete;

    Changes TakeChanges();

    // Called from the callbacks.
    BrowserInput& Input() { return input_; }
    void NoteResized() { resized_ = true; }
    void NoteVisible(bool visible) { visible_ = visible; }
    void NoteWindowFocus(bool focused) { windowFocused_ = focused; }

private:
    BrowserInput& input_;
    std::string canvas_;
    bool resized_ = false;
    bool visible_ = true;
    bool windowFocused_ = true;
    bool reportedFocus_ = true;
};

} // namespace frontend::web
