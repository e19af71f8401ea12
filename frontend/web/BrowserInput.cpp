/*
 * Translates browser mouse, wheel, touch and key events into calls on the engine's input queue.
 * Each position passes through CanvasToScreen with the metrics held at that moment, so SetMetrics
 * has to run before the first event and again after the canvas changes size. Touches also go
 * through FingerFor, which keeps the map from browser identifiers to finger numbers: a start adds
 * an entry, moves look it up and an end removes it.
 */
#include "frontend/web/BrowserInput.h"

#include "engine/input/InputSystem.h"

#include <glm/common.hpp>
#include <set>

namespace frontend::web {

namespace {

struct NamedKey {
    std::string_view name;
    engine::Key key;
};

// Names match exactly, case included. Some keys appear twice because older browsers send "Esc",
// "Spacebar" or "Up" where the standard has "Escape", " " and "ArrowUp".
constexpr NamedKey namedKeys[] = {
    {"Enter", engine::Key::Return},        {"Escape", engine::Key::Escape},
    {"Esc", engine::Key::Escape},          {" ", engine::Key::Space},
    {"Spacebar", engine::Key::Space},      {"Tab", engine::Key::Tab},
    {"Backspace", engine::Key::Backspace}, {"ArrowUp", engine::Key::Up},
    {"ArrowDown", engine::Key::Down},      {"ArrowLeft", engine::Key::Left},
    {"ArrowRight", engine::Key::Right},    {"Up", engine::Key::Up},
    {"Down", engine::Key::Down},           {"Left", engine::Key::Left},
    {"Right", engine::Key::Right},
};

// A wheel notch as browsers count it: 100 pixels (Chromium, Firefox in pixel mode), 3 lines.
constexpr double pixelsPerNotch = 100.0;
constexpr double linesPerNotch = 3.0;

} // namespace

// The table is searched first; other names count only when they are one byte long. So "F1" gives
// Unknown, as does an accented letter, which takes two bytes in UTF-8.
engine::Key KeyFromDom(std::string_view key) {
    for (const NamedKey& named : namedKeys) {
        if (named.name == key) {
            return named.key;
        }
    }
    // Letters of either case and digits, from the main keys or the number pad.
    return key.size() == 1 ? engine::KeyForCharacter(key[0]) : engine::Key::Unknown;
}

// With a 400x800 CSS canvas and an 800x1600 buffer the scale is 2, so the point (10, 20) has its
// centre at (10.5, 20.5) and becomes (21, 1559).
glm::vec2 CanvasToScreen(glm::vec2 cssPoint, const CanvasMetrics& metrics) {
    // At least one pixel each way, so a canvas that has no size yet does not divide by zero.
    const glm::vec2 css = glm::max(metrics.cssSize, glm::vec2(1.0f));
    const glm::vec2 scale = glm::vec2(metrics.drawableSize) / css;
    const glm::vec2 centre = cssPoint + 0.5f;
    return {centre.x * scale.x, (css.y - centre.y) * scale.y};
}

// Gives a known identifier its existing number, even if it starts again. A new one gets the lowest
// free number: with fingers 1 and 2 down, lifting 1 lets the next touch be 1 while 2 keeps its
// number.
std::optional<int> BrowserInput::FingerFor(long identifier, bool starting) {
    if (const auto found = fingers_.find(identifier); found != fingers_.end()) {
        return found->second;
    }
    if (!starting) {
        return std::nullopt; // a touch that began before the page listened
    }
    std::set<int> taken;
    for (const auto& [id, finger] : fingers_) {
        taken.insert(finger);
    }
    int finger = 1; // 0 is the mouse
    while (taken.contains(finger)) {
        ++finger;
    }
    fingers_.emplace(identifier, finger);
    return finger;
}

void BrowserInput::MouseDown(int button, glm::vec2 cssPoint) {
    mouse_ = CanvasToScreen(cssPoint, metrics_);
    if (button == 0) {
        input_.QueuePointerDown(0, mouse_);
    }
}

void BrowserInput::MouseUp(int button, glm::vec2 cssPoint) {
    mouse_ = CanvasToScreen(cssPoint, metrics_);
    if (button == 0) {
        input_.QueuePointerUp(0, mouse_);
    }
}

void BrowserInput::MouseMove(glm::vec2 cssPoint) {
    mouse_ = CanvasToScreen(cssPoint, metrics_);
    input_.QueuePointerMove(0, mouse_);
}

// The sign flips because deltaY grows downwards: 100 pixels down gives -1 notch and 3 lines up
// gives +1. Pages are not divided, so one page is one notch.
void BrowserInput::Wheel(glm::vec2 cssPoint, double deltaY, WheelUnit unit) {
    mouse_ = CanvasToScreen(cssPoint, metrics_);
    double notches = -deltaY;
    if (unit == WheelUnit::Pixels) {
        notches /= pixelsPerNotch;
    } else if (unit == WheelUnit::Lines) {
        notches /= linesPerNotch;
    }
    // A purely sideways scroll has a deltaY of 0 and queues nothing.
    if (notches != 0.0) {
        input_.QueueWheel(mouse_, static_cast<float>(notches));
    }
}

void BrowserInput::TouchesStarted(std::span<const TouchPoint> touches) {
    for (const TouchPoint& touch : touches) {
        if (const std::optional<int> finger = FingerFor(touch.identifier, true)) {
            input_.QueuePointerDown(*finger, CanvasToScreen(touch.cssPoint, metrics_));
        }
    }
}

void BrowserInput::TouchesMoved(std::span<const TouchPoint> touches) {
    for (const TouchPoint& touch : touches) {
        if (const std::optional<int> finger = FingerFor(touch.identifier, false)) {
            input_.QueuePointerMove(*finger, CanvasToScreen(touch.cssPoint, metrics_));
        }
    }
}

void BrowserInput::TouchesEnded(std::span<const TouchPoint> touches) {
    for (const TouchPoint& touch : touches) {
        if (const std::optional<int> finger = FingerFor(touch.identifier, false)) {
            input_.QueuePointerUp(*finger, CanvasToScreen(touch.cssPoint, metrics_));
            // Freed only after the release is queued, since the number is needed for it; a later
            // touch may then take the same number.
            fingers_.erase(touch.identifier);
        }
    }
}

bool BrowserInput::KeyDown(std::string_view key, bool repeat) {
    const engine::Key engineKey = KeyFromDom(key);
    if (engineKey == engine::Key::Unknown) {
        return false;
    }
    // A repeat queues nothing but still returns true, so that holding an arrow key does not scroll
    // the page.
    if (!repeat) {
        input_.QueueKeyDown(engineKey);
    }
    return true;
}

bool BrowserInput::KeyUp(std::string_view key) {
    const engine::Key engineKey = KeyFromDom(key);
    if (engineKey == engine::Key::Unknown) {
        return false;
    }
    input_.QueueKeyUp(engineKey);
    return true;
}

} // namespace frontend::web
