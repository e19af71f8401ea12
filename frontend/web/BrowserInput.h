// Turns the browser's input events, as the page receives them, into the engine's input queue,
// as the desktop window does with SDL's: the left mouse button is finger 0, each touch gets a
// finger number of its own from 1 up (freed again when it lifts or is cancelled), the wheel turns
// in notches and keys become engine keys. Positions change from the canvas's CSS pixels (top-left
// origin) to its drawing buffer's pixels with the origin at the bottom-left, so that a phone's
// dense screen reports the pixel under the finger.
//
// This part knows nothing of Emscripten: Html5Events hands it the fields of each event, and the
// tests call it directly.
#pragma once

#include "engine/input/Key.h"

#include <glm/vec2.hpp>
#include <map>
#include <optional>
#include <span>
#include <string_view>

namespace engine {
class InputSystem;
}

namespace frontend::web {

// The canvas's size on the page in CSS pixels, and its drawing buffer's in device pixels (larger
// on a dense screen: CSS size times devicePixelRatio).
struct CanvasMetrics {
    glm::vec2 cssSize{1.0f, 1.0f};
    glm::ivec2 drawableSize{1, 1};
};

// The engine key for a KeyboardEvent.key ("a", "A", "7", "Enter", "ArrowUp"...); Unknown for
// keys the game has no use for.
engine::Key KeyFromDom(std::string_view key);

// A point in CSS pixels from the canvas's top-left corner (whole numbers name a pixel's corner)
// as drawing-buffer pixels with a bottom-left origin, at the centre of the CSS pixel.
glm::vec2 CanvasToScreen(glm::vec2 cssPoint, const CanvasMetrics& metrics);

// WheelEvent.deltaMode: how deltaY is counted.
enum class WheelUnit { Pixels = 0, Lines = 1, Pages = 2 };

// One changed touch of a touch event: Touch.identifier and its position on the canvas.
struct TouchPoint {
    long identifier = 0;
    glm::vec2 cssPoint{0.0f};
};

class BrowserInput {
public:
    explicit BrowserInput(engine::InputSystem& input) : input_(input) {}

    void SetMetrics(const CanvasMetrics& metrics) { metrics_ = metrics; }
    const CanvasMetrics& Metrics() const { return metrics_; }

    // MouseEvent.button: 0 is the main (left) button; the others are not fingers.
    void MouseDown(int button, glm::vec2 cssPoint);
    void MouseUp(int button, glm::vec2 cssPoint);
    void MouseMove(glm::vec2 cssPoint);
    // WheelEvent.deltaY: positive scrolls down the page, which turns the wheel towards the player.
    void Wheel(glm::vec2 cssPoint, double deltaY, WheelUnit unit);

    // The changed touches of touchstart, touchmove, touchend and touchcancel. A cancelled touch
    // lifts as an ended one does, where it was last seen.
    void TouchesStarted(std::span<const TouchPoint> touches);
    void TouchesMoved(std::span<const TouchPoint> touches);
    void TouchesEnded(std::span<const TouchPoint> touches);

    // True when the key is one the game knows (the page then keeps the browser from acting on
    // it too). A held key's auto-repeat is not a new press.
    bool KeyDown(std::string_view key, bool repeat);
    bool KeyUp(std::string_view key);

private:
    std::optional<int> FingerFor(long identifier, bool starting);

    engine::InputSystem& input_;
    CanvasMetrics metrics_;
    glm::vec2 mouse_{0.0f}; // last mouse position, drawing-buffer pixels, bottom-left origin
    std::map<long, int> fingers_;
};

} // namespace frontend::web
