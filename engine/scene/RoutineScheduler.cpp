/*
 * Drives coroutines through a list of heap-held states, whose addresses stay fixed while the list
 * grows, so promises and parent or child links can point at them. Starting a routine runs it to
 * its first wait; Tick later resumes the waits that are due, and Finish passes a child's end and
 * exception up to its parent. Stopping marks a state and destroys its frame, but a frame that is
 * executing is destroyed only once control is back in Resume. States leave the list at the end of
 * Tick.
 */
#include "engine/scene/RoutineScheduler.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneClock.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace engine {

namespace {

std::string DescribeException(const std::exception_ptr& exception) {
    try {
        // Rethrowing is how the type behind an exception_ptr is reached; the pointer must not be
        // null, which Finish checks.
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown exception";
    }
}
} // namespace

RoutineScheduler::~RoutineScheduler() {
    // A coroutine handle does not own its frame, so deleting the states alone would leak the
    // frames.
    for (auto& state : states_) {
        state->stopped = true;
        Release(*state);
    }
}

RoutineState& RoutineScheduler::Add(Behaviour* owner, Routine::Coroutine coroutine, RoutineState* parent) {
    auto state = std::make_unique<RoutineState>();
    state->coroutine = coroutine;
    state->scheduler = this;
    state->owner = owner;
    state->id = nextId_++;
    state->parent = parent;
    coroutine.promise().state = state.get();
    states_.push_back(std::move(state));
    return *states_.back();
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    if (!routine.Valid()) {
        return {};
    }
    RoutineState& state = Add(&owner, routine.Release(), nullptr);
    const RoutineHandle handle(state.id);
    // The routine may end inside this call; the handle then names a finished routine and IsRunning
    // gives false.
    Resume(state);
    return handle;
}

bool RoutineScheduler::StartChild(RoutineState& parent, Routine::Coroutine child, RoutineState*& childState) {
    RoutineState& state = Add(parent.owner, child, &parent);
    childState = &state;
    parent.child = &state;
    Resume(state);
    if (parent.child == nullptr) {
        return false; // finished without waiting: the parent goes straight on
    }
    // Set only after the child has run: a child that ends at once finds the parent's wait still
    // None, so Finish does not resume the parent while it is still inside its own await_suspend.
    parent.wait = RoutineState::Wait::Child;
    return true;
}

void RoutineScheduler::Resume(RoutineState& state) {
    state.wait = RoutineState::Wait::None;
    state.running = true;
    state.coroutine.resume();
    state.running = false;
    if (state.stopped) {
        Release(state);
    } else if (state.coroutine.done()) {
        Finish(state);
    }
}

void RoutineScheduler::Finish(RoutineState& state) {
    // Copied first, since Release destroys the promise that holds it.
    std::exception_ptr exception = state.coroutine.promise().exception;
    RoutineState* parent = state.parent;
    Release(state);
    if (parent != nullptr) {
        parent->childException = exception;
        if (parent->wait == RoutineState::Wait::Child && !parent->stopped) {
            Resume(*parent);
        }
        return;
    }
    if (exception) {
        const std::string owner = state.owner != nullptr ? state.owner->Object().Name() : "?";
        Log::Error("Routine of {0} ended by an exception: {1}", owner, DescribeException(exception));
    }
}

void RoutineScheduler::Release(RoutineState& state) {
    if (state.parent != nullptr && state.parent->child == &state) {
        state.parent->child = nullptr;
    }
    if (state.child != nullptr) {
        state.child->parent = nullptr;
        state.child = nullptr;
    }
    state.parent = nullptr;
    state.wait = RoutineState::Wait::Done;
    if (state.coroutine) {
        // The handle is cleared before the frame is destroyed, so a local destructor that comes
        // back here finds nothing left to destroy.
        Routine::Coroutine coroutine = state.coroutine;
        state.coroutine = nullptr;
        coroutine.destroy();
    }
}

void RoutineScheduler::StopState(RoutineState& state) {
    if (state.stopped || state.wait == RoutineState::Wait::Done) {
        return;
    }
    state.stopped = true;
    if (state.child != nullptr) {
        // The child goes first, while the link to it exists; Release would cut it.
        StopState(*state.child);
    }
    if (!state.running) {
        Release(state);
    }
}

// Ids begin at 1, so an empty handle, with id 0, matches no state.
void RoutineScheduler::Stop(RoutineHandle routine) {
    for (auto& state : states_) {
        if (state->id == routine.Id()) {
            StopState(*state);
            return;
        }
    }
}

void RoutineScheduler::StopAllOf(const Behaviour& owner) {
    for (auto& state : states_) {
        if (state->owner == &owner) {
            StopState(*state);
        }
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle routine) const {
    for (const auto& state : states_) {
        if (state->id == routine.Id()) {
            return !state->stopped && state->wait != RoutineState::Wait::Done;
        }
    }
    return false;
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(states_.begin(), states_.end(), [](const auto& state) {
        return !state->stopped && state->wait != RoutineState::Wait::Done;
    }));
}

void RoutineScheduler::WaitFrame(RoutineState& state) {
    state.wait = RoutineState::Wait::Frame;
    // A wait begun in Update of frame 10 gets readyFrame 11, so the Tick later in frame 10 passes
    // it over.
    state.readyFrame = clock_.frameCount + 1;
}

void RoutineScheduler::WaitTime(RoutineState& state, float seconds) {
    if (seconds <= 0.0f) {
        WaitFrame(state);
        return;
    }
    state.wait = RoutineState::Wait::Seconds;
    // Without this, a wait shorter than timeTolerance could end in the frame that began it.
    state.readyFrame = clock_.frameCount + 1;
    state.resumeAt = clock_.time + static_cast<double>(seconds);
}

void RoutineScheduler::Tick() {
    // Routines started during this step have already run up to their first wait; the earliest
    // they can resume is the next frame.
    const std::size_t count = states_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState& state = *states_[i];
        if (state.stopped || state.running || clock_.frameCount < state.readyFrame) {
            continue;
        }
        // A state waiting for a child is not due here; Finish resumes it when the child ends.
        const bool due =
            state.wait == RoutineState::Wait::Frame ||
            (state.wait == RoutineState::Wait::Seconds && clock_.time + timeTolerance >= state.resumeAt);
        if (due) {
            Resume(state);
        }
    }
    // Erasing waits until the walk is over, so the indices and references used above hold.
    std::erase_if(states_, [](const auto& state) { return !state->coroutine && !state->running; });
}

} // namespace engine
