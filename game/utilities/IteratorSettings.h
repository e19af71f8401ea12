// How a timed iteration spreads its callbacks over frames: the time each callback "costs", and
// optional waits before the first and after the last callback. All in seconds of game time.
#pragma once

namespace KV::Utilities {

struct IteratorSettings {
    float WaitTimePerIteration; // seconds of time debt added after each callback
    float DelayBeforeStart;     // seconds before the first callback; 0 or less: no wait
    float DelayOnEnd;           // seconds after the last callback, before the end callback

    explicit IteratorSettings(float waitTimePerIteration)
        : WaitTimePerIteration(waitTimePerIteration), DelayBeforeStart(0.0f), DelayOnEnd(0.0f) {}
    IteratorSettings(float waitTimePerIteration, float delayBeforeStart, float delayOnEnd)
        : WaitTimePerIteration(waitTimePerIteration), DelayBeforeStart(delayBeforeStart),
          DelayOnEnd(delayOnEnd) {}
};

} // namespace KV::Utilities
