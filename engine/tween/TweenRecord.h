// The tween system's own bookkeeping for one tween or sequence, kept in a pool and reused.
// Only TweenSystem reads and writes it; the game holds handles (Tween.h).
#pragma once

#include "engine/scene/Handle.h"
#include "engine/tween/BezierPath.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

#include <array>
#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>
#include <vector>

namespace engine {

inline constexpr std::uint32_t noTween = std::numeric_limits<std::uint32_t>::max();
// An entry of an object's chain of tweens: record index * 2 + which of its two objects.
inline constexpr std::uint32_t noObjectEntry = std::numeric_limits<std::uint32_t>::max();
inline constexpr int targetObject = 0;
inline constexpr int linkedObject = 1;

// What a tween changes. Generic values go through a getter and a setter; the others reach the
// target object's transform directly.
enum class TweenKind : std::uint8_t {
    Value,
    LocalPosition,
    LocalPositionAxis,
    Position,
    LocalEuler,
    LocalRotateBy,
    LocalScale,
    PunchScale,
    LocalPath,
    Path,
    Sequence,
};

// One place on a sequence's timeline: a nested tween, or a callback.
struct SequenceStep {
    double start = 0.0; // seconds from the sequence's beginning
    std::uint32_t child = noTween;
    std::function<void()> callback;
    bool finished = false; // done in the current loop
};

struct TweenRecord {
    std::uint32_t generation = 1;
    bool alive = false;
    TweenKind kind = TweenKind::Value;
    // The objects it dies with: [0] the one it changes, [1] one it is linked to. Each object's
    // tweens are chained through `nextOnObject`, so that its destruction finds them at once.
    std::array<ObjectHandle, 2> objects;
    std::array<std::uint32_t, 2> nextOnObject{noObjectEntry, noObjectEntry};
    std::uint32_t parent = noTween;

    // Timing, in seconds.
    float duration = 0.0f;
    float delay = 0.0f;
    int loops = 1; // -1 endless
    LoopType loopType = LoopType::Restart;
    Easing easing = defaultEasing;
    EaseCurve curve;
    bool autoKill = true;
    bool paused = false;
    bool started = false;        // start values recorded
    bool completed = false;      // reached its end (kept when not discarded)
    std::uint64_t holdFrame = 0; // not advanced in this frame or before it
    double elapsed = 0.0;        // a free-standing tween's own time, delay included
    std::uint32_t epoch = 0;     // changes when restarted or completed from outside
    std::function<void()> onStart;
    std::function<void()> onComplete;

    // Values: start and end, as up to four components.
    glm::vec4 from{0.0f};
    glm::vec4 to{0.0f};
    std::function<glm::vec4()> get;
    std::function<void(const glm::vec4&)> set;
    int axis = 0;                 // LocalPositionAxis
    float appliedProgress = 0.0f; // LocalRotateBy: how much of the turn is applied
    int halfSwings = 1;           // PunchScale
    float elasticity = 1.0f;      // PunchScale
    BezierPath path;              // LocalPath, Path

    // Sequence.
    std::vector<SequenceStep> steps; // ordered by start
    double minimumDuration = 0.0;    // raised by intervals
    double lastPlaced = 0.0;         // start of the step placed last, for Join
    std::int64_t pass = 0;           // loop being played
    double lastTime = -1.0;          // timeline position last driven to, within the loop
    bool posedBack = false;          // driven backwards since the last forward drive
};

} // namespace engine
