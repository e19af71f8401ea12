// A sequence: tweens and callbacks placed on one timeline and played as one tween. A tween
// placed in a sequence is driven by it: it starts (and records its start values) when the
// sequence reaches it, and it is controlled through the sequence (pause, kill, restart...).
// Steps are placed while the sequence has not started; after that the timeline is fixed.
// The sequence as a whole runs on linear time unless an easing is set on it. A restart loop
// puts the values back to their recorded starts and plays every step and callback again; a
// back-and-forth loop plays the values backwards without calling the callbacks.
#pragma once

#include "engine/tween/Tween.h"

#include <cstdint>
#include <functional>

namespace engine {

class Sequence : public TweenOptions<Sequence> {
public:
    Sequence() = default;

    // Places the tween at the current end of the sequence.
    Sequence& Append(const TweenRef& tween);
    // Places the tween at the start of the step placed last, to run alongside it.
    Sequence& Join(const TweenRef& tween);
    // Places the tween at a time (seconds from the sequence's beginning).
    Sequence& Insert(float atSeconds, const TweenRef& tween);
    // A wait at the end.
    Sequence& AppendInterval(float seconds);
    // A wait at the beginning: every step placed so far moves later by `seconds`.
    Sequence& PrependInterval(float seconds);
    // A call at the current end.
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

private:
    friend class TweenSystem;
    Sequence(TweenSystem* system, std::uint32_t index, std::uint32_t generation)
        : TweenOptions(system, index, generation) {}
};

} // namespace engine
