#include "game/utilities/Iterator.h"

namespace KV::Utilities {

engine::Routine Iterator::PayDebt(Debt& debt, float added) {
    const engine::SceneClock& clock = co_await engine::CurrentClock{};
    debt.time += added;
    debt.frame = clock.smoothDeltaTime;
    while (debt.time >= debt.frame) {
        co_await engine::NextFrame{};
        if (debt.frame > 0.0f) {
            debt.time -= debt.frame;
        } else {
            // Before the clock has run no frame has a length to pay with: read it again once
            // frames pass, rather than waiting forever.
            debt.frame = clock.smoothDeltaTime;
        }
    }
}

engine::Routine Iterator::Iterate(int count, IteratorSettings settings, std::function<void(int)> onIteration,
                                  std::function<void()> onEnd) {
    if (!onIteration) {
        engine::Log::Error(missingCallback);
        co_return;
    }
    if (settings.DelayBeforeStart > 0.0f) {
        co_await engine::WaitSeconds{settings.DelayBeforeStart};
    }
    Debt debt;
    for (int i = 0; i < count; ++i) {
        onIteration(i);
        co_await PayDebt(debt, settings.WaitTimePerIteration);
    }
    if (settings.DelayOnEnd > 0.0f) {
        co_await engine::WaitSeconds{settings.DelayOnEnd};
    }
    if (onEnd) {
        onEnd();
    }
}

} // namespace KV::Utilities
