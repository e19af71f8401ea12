// The frame step the window gives the scene: the time the last frame really took, but never
// more than a thirtieth of a second. A stall (the window dragged, the machine busy) then slows
// the game down for a moment instead of making it jump, so nothing moving skips past a line it
// should have touched.
#pragma once

namespace frontend {

inline constexpr float maxFrameStep = 1.0f / 30.0f; // seconds

// The measured seconds, kept within 0..maxFrameStep (a clock that went backwards, or no
// reading at all, gives 0).
float ClampFrameStep(double measuredSeconds);

} // namespace frontend
