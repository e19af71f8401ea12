/*
 * Ties suspended coroutines to the scheduler that resumes them. The awaitables find the awaiting
 * routine's RoutineState through its promise, which the scheduler fills in before the first
 * resume, and ask its scheduler for a wait, a child or the clock. Until released, a Routine owns
 * its coroutine frame.
 */
#include "engine/scene/Routine.h"

#include "engine/scene/RoutineScheduler.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (coroutine_) {
            coroutine_.destroy();
        }
        coroutine_ = other.coroutine_;
        other.coroutine_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (coroutine_) {
        coroutine_.destroy();
    }
}

bool Routine::ChildAwaiter::await_suspend(Coroutine parent) {
    parentState = parent.promise().state;
    return parentState->scheduler->StartChild(*parentState, child, childState);
}

// parentState stays null when the awaited Routine was empty, because await_ready then skips
// await_suspend.
void Routine::ChildAwaiter::await_resume() {
    // What the child threw goes on up through the routine that awaited it.
    if (parentState != nullptr && parentState->childException) {
        std::exception_ptr exception = parentState->childException;
        parentState->childException = nullptr;
        std::rethrow_exception(exception);
    }
}

void WaitSeconds::await_suspend(Routine::Coroutine routine) const {
    RoutineState& state = *routine.promise().state;
    state.scheduler->WaitTime(state, seconds);
}

void NextFrame::await_suspend(Routine::Coroutine routine) const {
    RoutineState& state = *routine.promise().state;
    state.scheduler->WaitFrame(state);
}

bool CurrentClock::await_suspend(Routine::Coroutine routine) {
    clock = &routine.promise().state->scheduler->Clock();
    // False resumes the routine at once, without a wait.
    return false;
}

} // namespace engine
