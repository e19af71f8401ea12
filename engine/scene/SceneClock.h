// The scene's own clock. Game code never reads the wall clock: everything timed reads this,
// which the frame loop advances by the frame step it is given (tests give a fixed 1/60 s).
#pragma once

#include <cstdint>

namespace engine {

// Game time is a sum of float frame steps: a wait of t seconds ends in the first frame whose
// time is within this many seconds of its end, so 0.5 s at 1/60 s steps is exactly 30 frames.
inline constexpr double timeTolerance = 1e-5;

struct SceneClock {
    float deltaTime = 0.0f;       // seconds of the current frame
    float smoothDeltaTime = 0.0f; // seconds, the frame step smoothed over recent frames
    double time = 0.0;            // seconds of game time since the scene began
    std::uint64_t frameCount = 0; // frames stepped so far; 0 before the first frame

    void Advance(float step) {
        deltaTime = step;
        smoothDeltaTime = frameCount == 0 ? step : smoothDeltaTime + (step - smoothDeltaTime) * 0.2f;
        time += static_cast<double>(step);
        ++frameCount;
    }
};

} // namespace engine
