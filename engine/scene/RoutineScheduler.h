// Runs the routines of one scene: starts them, resumes their waits at the routine step of each
// frame in the order they were started, and stops them with their owners. A stopped routine is
// never resumed; its coroutine frame is released (running its local destructors) as soon as it
// is not executing.
#pragma once

#include "engine/scene/Routine.h"

#include <memory>
#include <vector>

namespace engine {

class Behaviour;

struct RoutineState {
    enum class Wait { None, Frame, Seconds, Child, Done };

    Routine::Coroutine coroutine;
    RoutineScheduler* scheduler = nullptr;
    Behaviour* owner = nullptr;
    std::uint64_t id = 0;
    Wait wait = Wait::None;
    std::uint64_t readyFrame = 0; // first frame in which the wait may end
    double resumeAt = 0.0;        // game time at which a timed wait ends, seconds
    RoutineState* parent = nullptr;
    RoutineState* child = nullptr;
    std::exception_ptr childException;
    bool running = false;
    bool stopped = false;
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(const SceneClock& clock) : clock_(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Behaviour& owner, Routine routine);
    void Stop(RoutineHandle routine);
    void StopAllOf(const Behaviour& owner);
    bool IsRunning(RoutineHandle routine) const;
    std::size_t RunningCount() const;

    // The routine step of a frame.
    void Tick();

    const SceneClock& Clock() const { return clock_; }

    // Used by the awaitables.
    void WaitFrame(RoutineState& state);
    void WaitTime(RoutineState& state, float seconds);
    // Starts a child routine inside `parent`; false when it already finished.
    bool StartChild(RoutineState& parent, Routine::Coroutine child, RoutineState*& childState);

private:
    RoutineState& Add(Behaviour* owner, Routine::Coroutine coroutine, RoutineState* parent);
    void Resume(RoutineState& state);
    void Finish(RoutineState& state);
    void StopState(RoutineState& state);
    void Release(RoutineState& state);

    const SceneClock& clock_;
    std::vector<std::unique_ptr<RoutineState>> states_;
    std::uint64_t nextId_ = 1;
    bool ticking_ = false;
};

} // namespace engine
