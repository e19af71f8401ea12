/*
 * Turns one SDL event at a time into queued engine input and an Outcome for the frame loop.
 * Translate converts positions with the metrics last set, so those must be current before events
 * are fed in. Between calls it remembers the last mouse position, which touches hold which finger
 * number, and whether a focus loss was already reported. Without an input system nothing is queued
 * and only outcomes come back.
 */
#include "frontend/sdl/EventTranslator.h"

#include "engine/input/InputSystem.h"

#include <SDL_mouse.h>
#include <SDL_touch.h>
#include <SDL_version.h>
#include <glm/common.hpp>
#include <set>

namespace frontend {

namespace {

// Relies on the engine's keys standing in the same unbroken order as SDL's: SDLK_c is 2 past
// SDLK_a, so it gives the key 2 past A.
engine::Key Offset(engine::Key first, int steps) {
    return static_cast<engine::Key>(static_cast<int>(first) + steps);
}

glm::vec2 Scale(const WindowMetrics& metrics) {
    // At least 1 on each side, so a window size of zero cannot cause a division by zero.
    const glm::vec2 window(glm::max(metrics.windowSize, glm::ivec2(1)));
    return glm::vec2(metrics.drawableSize) / window;
}

} // namespace

engine::Key KeyFromSdl(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        return Offset(engine::Key::A, key - SDLK_a);
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return Offset(engine::Key::Digit0, key - SDLK_0);
    }
    // SDL numbers keypad 0 after keypad 9, so it cannot share this offset and has its own case
    // below.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
        return Offset(engine::Key::Digit1, key - SDLK_KP_1);
    }
    switch (key) {
    case SDLK_KP_0:
        return engine::Key::Digit0;
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
        return engine::Key::Return;
    case SDLK_ESCAPE:
        return engine::Key::Escape;
    case SDLK_SPACE:
        return engine::Key::Space;
    case SDLK_TAB:
        return engine::Key::Tab;
    case SDLK_BACKSPACE:
        return engine::Key::Backspace;
    case SDLK_UP:
        return engine::Key::Up;
    case SDLK_DOWN:
        return engine::Key::Down;
    case SDLK_LEFT:
        return engine::Key::Left;
    case SDLK_RIGHT:
        return engine::Key::Right;
    default:
        return engine::Key::Unknown;
    }
}

glm::vec2 WindowToScreen(glm::vec2 windowPoint, const WindowMetrics& metrics) {
    // The pixel's centre, flipped so that y counts up from the bottom edge.
    const glm::vec2 scale = Scale(metrics);
    // With an 800 x 600 window on a 1600 x 1200 drawable, the point (0, 0) has its centre at (0.5,
    // 0.5) and becomes (1, 1199).
    const glm::vec2 centre = windowPoint + 0.5f;
    return {centre.x * scale.x, (static_cast<float>(metrics.windowSize.y) - centre.y) * scale.y};
}

glm::vec2 TouchToScreen(glm::vec2 normalized, const WindowMetrics& metrics) {
    const glm::vec2 drawable(metrics.drawableSize);
    // Touches come as fractions of the window, so the drawable size alone is enough: y 0.25 on
    // 1200 pixels gives 900.
    return {normalized.x * drawable.x, (1.0f - normalized.y) * drawable.y};
}

// A known touch keeps its number for as long as it is down; only a touch-down may add a new one,
// and other events of unknown touches give nothing.
std::optional<int> EventTranslator::FingerFor(SDL_FingerID id, bool down) {
    if (const auto found = fingers_.find(id); found != fingers_.end()) {
        return found->second;
    }
    if (!down) {
        return std::nullopt; // a touch that began before the window saw it
    }
    std::set<int> taken;
    for (const auto& [sdlId, finger] : fingers_) {
        taken.insert(finger);
    }
    // Takes the lowest free number: with 1 and 3 held, the next touch gets 2.
    int finger = 1; // 0 is the mouse
    while (taken.contains(finger)) {
        ++finger;
    }
    fingers_.emplace(id, finger);
    return finger;
}

EventTranslator::Outcome EventTranslator::Translate(const SDL_Event& event) {
    Outcome outcome;
    if (input_ == nullptr) {
        // Nothing to feed: only what the frame loop acts on itself.
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE && escapeQuits_) {
            outcome.quit = true;
        }
        // Only quit and window events pass this point without an input system, so the cases below
        // that queue input can use input_ unchecked.
        if (event.type != SDL_QUIT && event.type != SDL_WINDOWEVENT) {
            return outcome;
        }
    }
    switch (event.type) {
    case SDL_QUIT:
        outcome.quit = true;
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            outcome.focus = true;
            focusLost_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: // minimised or hidden, the window is away: told once
        case SDL_WINDOWEVENT_HIDDEN:
            // Minimising can send several of these events in a row; only the first sets the
            // outcome, and the flag holds back the rest until focus is gained.
            if (!focusLost_) {
                outcome.focus = false;
                focusLost_ = true;
            }
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        // One resize can send both events, so the caller may see resized twice and must cope with
        // that.
        case SDL_WINDOWEVENT_RESIZED:
            outcome.resized = true;
            break;
        case SDL_WINDOWEVENT_CLOSE:
            outcome.quit = true;
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches also arrive as made-up mouse events; the real touch events carry them.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
            break;
        }
        // Kept in mouse_ because a wheel event may have no position of its own and then uses this
        // one.
        mouse_ = WindowToScreen({static_cast<float>(event.button.x), static_cast<float>(event.button.y)},
                                metrics_);
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            input_->QueuePointerDown(0, mouse_);
        } else {
            input_->QueuePointerUp(0, mouse_);
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) {
            break;
        }
        mouse_ = WindowToScreen({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)},
                                metrics_);
        input_->QueuePointerMove(0, mouse_);
        break;
    case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID) {
            break;
        }
#if SDL_VERSION_ATLEAST(2, 26, 0)
        // From SDL 2.26 the wheel event carries the pointer's position; older versions fall back
        // on the last button or motion event.
        mouse_ = WindowToScreen(
            {static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY)}, metrics_);
#endif
        float notches = event.wheel.preciseY;
        // A flipped direction means SDL's values have the opposite sign; negating them gives both
        // settings the same meaning.
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
            notches = -notches;
        }
        // A purely sideways scroll has no vertical part and queues nothing.
        if (notches != 0.0f) {
            input_->QueueWheel(mouse_, notches);
        }
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
            break; // the mouse pretending to be a finger; the mouse events carry it
        }
        const std::optional<int> finger = FingerFor(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
        if (!finger) {
            break;
        }
        const glm::vec2 at = TouchToScreen({event.tfinger.x, event.tfinger.y}, metrics_);
        if (event.type == SDL_FINGERDOWN) {
            input_->QueuePointerDown(*finger, at);
        } else if (event.type == SDL_FINGERMOTION) {
            input_->QueuePointerMove(*finger, at);
        } else {
            input_->QueuePointerUp(*finger, at);
            // Erased only after the release is queued; from here the number is free for the next
            // touch-down.
            fingers_.erase(event.tfinger.fingerId);
        }
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const engine::Key key = KeyFromSdl(event.key.keysym.sym);
        if (event.type == SDL_KEYDOWN) {
            // Does not stop the key from being queued below, so the game still sees Escape in the
            // same event that asks to quit.
            if (key == engine::Key::Escape && escapeQuits_) {
                outcome.quit = true;
            }
            // The system's key repeats are dropped, so a held key queues a single press until it
            // is released.
            if (event.key.repeat == 0 && key != engine::Key::Unknown) {
                input_->QueueKeyDown(key);
            }
        } else if (key != engine::Key::Unknown) {
            input_->QueueKeyUp(key);
        }
        break;
    }
    default:
        break;
    }
    return outcome;
}

} // namespace frontend
