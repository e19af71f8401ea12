// Turns SDL's events into the engine's input queue: the left mouse button is finger 0, each
// real touch gets a finger number of its own from 1 up (freed again when it lifts), the wheel
// turns in notches, and keys become engine keys. Positions change from window coordinates
// (top-left origin, in window points) to the drawable's pixels with the origin at the
// bottom-left, so a high-DPI window reports the pixel under the finger.
//
// It also reports what the frame loop acts on itself: quitting (window close, or Escape when
// Escape leaves the game), focus gained or lost (minimising or hiding the window loses it; a loss is
// reported once until the focus comes back), and a change of size.
#pragma once

#include "engine/input/Key.h"

#include <SDL_events.h>
#include <SDL_keycode.h>
#include <glm/vec2.hpp>
#include <map>
#include <optional>

namespace engine {
class InputSystem;
}

namespace frontend {

// The window's size in points and its drawable's size in pixels (larger on a high-DPI screen).
struct WindowMetrics {
    glm::ivec2 windowSize{1, 1};
    glm::ivec2 drawableSize{1, 1};
};

// The engine key for an SDL key; Unknown for keys the game has no use for.
engine::Key KeyFromSdl(SDL_Keycode key);

// A point in window coordinates (top-left origin, points; whole numbers name a pixel's corner)
// as drawable pixels with a bottom-left origin.
glm::vec2 WindowToScreen(glm::vec2 windowPoint, const WindowMetrics& metrics);
// A touch position (0..1 across the window, top-left origin) as drawable pixels with a
// bottom-left origin.
glm::vec2 TouchToScreen(glm::vec2 normalized, const WindowMetrics& metrics);

class EventTranslator {
public:
    struct Outcome {
        bool quit = false;
        std::optional<bool> focus; // set when the window gained (true) or lost (false) focus
        bool resized = false;
    };

    // Without an input system, only the outcomes are reported.
    explicit EventTranslator(engine::InputSystem* input) : input_(input) {}

    void SetMetrics(const WindowMetrics& metrics) { metrics_ = metrics; }
    const WindowMetrics& Metrics() const { return metrics_; }
    // Whether Escape leaves the game (on by default); the key reaches the game either way.
    void SetEscapeQuits(bool quits) { escapeQuits_ = quits; }

    Outcome Translate(const SDL_Event& event);

private:
    // The finger number of an SDL touch; a new one is given at touch-down.
    std::optional<int> FingerFor(SDL_FingerID id, bool down);

    engine::InputSystem* input_;
    WindowMetrics metrics_;
    bool escapeQuits_ = true;
    bool focusLost_ = false; // a loss was reported and no gain since
    glm::vec2 mouse_{0.0f}; // last mouse position, drawable pixels, bottom-left origin
    std::map<SDL_FingerID, int> fingers_;
};

} // namespace frontend
