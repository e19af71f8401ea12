// Timed iteration: routines that call a callback once per step of a count, or once per element
// of a sequence, spreading the calls over frames by a time budget. Each callback adds
// WaitTimePerIteration seconds of debt; the routine waits whole frames (of the smoothed frame
// duration read after the callback) while the debt is at least one frame, so a budget below
// one frame makes several calls in the same frame and 0 makes them all at once.
//
// Nothing happens until a behaviour starts the returned routine:
//   StartRoutine(Iterator::Iterate(10, IteratorSettings(0.1f), [](int i) { ... }));
// A sequence is shared with the routine, which walks it in order and lets go of its walk (the
// sequence's iterators) as soon as the walk ends, is abandoned, or a callback throws.
#pragma once

#include "engine/scene/Log.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneClock.h"
#include "game/utilities/IteratorSettings.h"

#include <functional>
#include <iterator>
#include <memory>
#include <ranges>
#include <type_traits>

namespace KV::Utilities {

class Iterator {
public:
    template <typename Range> using Element = std::ranges::range_value_t<Range>;

    // onIteration(i) for i = 0 .. count - 1, then onEnd (which may be empty).
    static engine::Routine Iterate(int count, IteratorSettings settings, std::function<void(int)> onIteration,
                                   std::function<void()> onEnd = {});

    // onIteration(element) for each element in order, then onEnd.
    template <std::ranges::input_range Range>
    static engine::Routine
    IterateOn(std::shared_ptr<Range> enumerable, IteratorSettings settings,
              std::type_identity_t<std::function<void(const Element<Range>&)>> onIteration,
              std::function<void()> onEnd = {});

    // onIteration(element, index), the index counting 0, 1, 2 ...; then onEnd.
    template <std::ranges::input_range Range>
    static engine::Routine
    IterateOn(std::shared_ptr<Range> enumerable, IteratorSettings settings,
              std::type_identity_t<std::function<void(const Element<Range>&, int)>> onIteration,
              std::function<void()> onEnd = {});

private:
    static constexpr const char* missingCallback =
        "onIteration parameter is null. No point of iterating without a callback.";
    static constexpr const char* missingSequence = "Cannot iterate over null IEnumerable";

    // Waits out the time debt left by one callback; gives back what is left of it.
    struct Debt {
        float time = 0.0f;
        float frame = 0.0f; // the smoothed frame duration read after the latest callback
    };
    static engine::Routine PayDebt(Debt& debt, float added);
};

template <std::ranges::input_range Range>
engine::Routine
Iterator::IterateOn(std::shared_ptr<Range> enumerable, IteratorSettings settings,
                    std::type_identity_t<std::function<void(const Element<Range>&)>> onIteration,
                    std::function<void()> onEnd) {
    if (!enumerable) {
        engine::Log::Error(missingSequence);
        co_return;
    }
    if (!onIteration) {
        engine::Log::Error(missingCallback);
        co_return;
    }
    if (settings.DelayBeforeStart > 0.0f) {
        co_await engine::WaitSeconds{settings.DelayBeforeStart};
    }
    {
        // The walk lives in this block only, so it is let go of before the end delay.
        auto walk = std::ranges::begin(*enumerable);
        const auto end = std::ranges::end(*enumerable);
        Debt debt;
        for (; walk != end; ++walk) {
            onIteration(*walk);
            co_await PayDebt(debt, settings.WaitTimePerIteration);
        }
    }
    if (settings.DelayOnEnd > 0.0f) {
        co_await engine::WaitSeconds{settings.DelayOnEnd};
    }
    if (onEnd) {
        onEnd();
    }
}

template <std::ranges::input_range Range>
engine::Routine
Iterator::IterateOn(std::shared_ptr<Range> enumerable, IteratorSettings settings,
                    std::type_identity_t<std::function<void(const Element<Range>&, int)>> onIteration,
                    std::function<void()> onEnd) {
    std::function<void(const Element<Range>&)> counted;
    if (onIteration) {
        counted = [onIteration, index = 0](const Element<Range>& element) mutable {
            onIteration(element, index);
            ++index;
        };
    }
    co_await IterateOn<Range>(std::move(enumerable), settings, std::move(counted), std::move(onEnd));
}

} // namespace KV::Utilities
