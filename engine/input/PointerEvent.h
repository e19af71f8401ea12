// What a pointer did, as the input system hands it on: a finger (or the mouse, finger 0) going
// down, moving or going up, or the mouse wheel turning. Positions are screen pixels with the
// origin at the bottom-left corner of the window, x to the right and y up.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

enum class PointerPhase { Down, Move, Up, Wheel };

struct PointerEvent {
    PointerPhase phase = PointerPhase::Move;
    int finger = 0;            // 0 is the mouse
    glm::vec2 position{0.0f};  // pixels, origin bottom-left
    float wheelNotches = 0.0f; // Wheel only: positive turns away from the player (towards the start)
};

// A finger that went down, as its listeners hear of it at the end of the input step of the frame
// in which it touched: where it is now, where it went down, and whether the interface covered
// it at each of those moments.
struct Finger {
    int index = 0;                  // 0 is the mouse
    glm::vec2 screenPosition{0.0f}; // pixels, where it is now
    glm::vec2 startPosition{0.0f};  // pixels, where it went down
    bool startedOverInterface = false;
    bool isOverInterface = false;
};

} // namespace engine
